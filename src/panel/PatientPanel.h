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

/// The loaded patient's fields, exchanged with the host through the Pat properties, the
/// insurance rule, the RHC notice, the photo offer and the patient buttons.
class PatientPanel {
  public:
    /// Connects the validate, open, search, photo and calendar buttons.
    explicit PatientPanel(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// The host has written a patient: shows or empties each insurance by its active value,
    /// shows the RHC notice for a PatDOD, and offers or withdraws the photo.
    void PatientLoaded();
    /// Empties the twenty patient fields and the additional information.
    vb::Variant ClearPatient();
    void cmdClear_Click();
    /// Raise OpenPatient or ValidatePatient with the patient EID; refused for a blank one.
    void cmdOpenPatient_Click();
    void cmdValidatePatient_Click();
    /// Empties the panel and raises PatientSearch.
    void cmdPatientSearch_Click();
    /// The photo button: asks the host to show the photo (DisplayPhoto).
    void cmdPatientPhoto_Click();
    /// The calendar button: asks the host to take the photo away (HidePhoto).
    void cmdCalendar_Click();

    /// A Pat property: a field's text ("PatName" reads txtPatName), or for PatDOD,
    /// PatPrimaryActive and PatSecondaryActive the stored value.
    std::string property(const std::string& name);
    /// Writes a Pat property and signals it; PatName also becomes the field's tooltip.
    void setProperty(const std::string& name, const std::string& value);

  private:
    std::string* stored(const std::string& name);
    void insuranceRule(const char* field, const std::string& active, const char* which);

    control::SchedulerContext& ctx_;
};

}  // namespace ebron::panel
