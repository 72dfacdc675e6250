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

/// The current appointment's fields and its additional information.
class AppointmentDetails {
public:
    /// Connects the handlers of the widgets it owns.
    explicit AppointmentDetails(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    vb::Variant ClearAdditionalAppInfo();
    /// The save button: asks the host to store the additional information.
    void saveAdditionalAppInfo();
    /// The quick-comment buttons: "Comment" or "Chief".
    void quickComments(bool chiefComplaint);

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::panel
