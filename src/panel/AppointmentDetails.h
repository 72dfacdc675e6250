#pragma once

#include <cstdint>
#include <string>

#include "components/DayView.h"
#include "vb/DateTime.h"
#include "vb/DispatchTable.h"
#include "vb/Variant.h"

namespace ebron::control {
class SchedulerContext;
class ctlScheduler;
}  // namespace ebron::control

namespace ebron::panel {

/// The current appointment's fields, exchanged with the host through the App properties, and
/// its additional information: comments, chief complaint, prior authorisation number and
/// referring provider, with the save, quick-comment and referring-provider buttons.
class AppointmentDetails {
  public:
    /// Connects the panel's four buttons.
    explicit AppointmentDetails(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// Empties the five additional-information fields; the appointment's own fields stay.
    vb::Variant ClearAdditionalAppInfo();
    /// The save button: asks the host to store the additional information of the focused
    /// slot's selected appointment, unless it is identified as another than the loaded one.
    void saveAdditionalAppInfo();
    /// The quick-comment buttons: ask the host for a text for the comment ("Comment") or the
    /// chief-complaint field ("Chief"); refused without a chart number.
    void quickComments(bool chiefComplaint);
    /// The referring-provider button: raises RefProviderSearch.
    void refProviderSearch();

    /// The text of an App property's field ("AppComments" reads txtAppComments).
    std::string field(const std::string& property);
    /// Writes an App property's field and signals the property.
    void setField(const std::string& property, const std::string& value);

  private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::panel
