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

namespace ebron::appointments {

/// Books the loaded patient into the selected time block.
class PatientBooking {
public:
    /// Connects the handlers of the widgets it owns.
    explicit PatientBooking(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    vb::Variant ScheduleApp();
    void SetAppointmentType(const std::string& strTypeInfo, const std::string& strResourceNumber);
    vb::Variant NextAvailableClick();
    void mnoFindNextAvailable_Click();
    void mnoFindNextAvailableApp_Click();
    void mnoSchedulePatientGeneral_Click();
    void mnoSchedulePatientType_Click(std::int16_t index);
    /// Refills the "Schedule Patient" type items from a slot's appointment-type list.
    void refillTypeItems(int index);

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::appointments
