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

/// The loaded patient's fields, the photo offer and the patient buttons.
class PatientPanel {
public:
    /// Connects the handlers of the widgets it owns.
    explicit PatientPanel(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void PatientLoaded();
    vb::Variant ClearPatient();
    void cmdClear_Click();
    void cmdOpenPatient_Click();
    void cmdPatientSearch_Click();
    void cmdValidatePatient_Click();

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::panel
