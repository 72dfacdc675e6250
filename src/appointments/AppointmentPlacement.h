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

/// Puts the host's appointments into the slots and identifies them.
class AppointmentPlacement {
public:
    /// Connects the handlers of the widgets it owns.
    explicit AppointmentPlacement(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    vb::Variant AddAppointment(const std::string& strResourceNumber, const std::string& strDescription, vb::DateTime dtStartDateTime, vb::DateTime dtEndDateTime, const std::string& strAppID, const std::string& strStatus, const std::string& strAppRecurrenceId, const std::string& strPatientEID);
    /// Fills the detail panel from an appointment.
    vb::Variant SetCurrentApp(const components::AppointmentRef& Appointment);
    vb::Variant SetAppId(const std::string& strResourceNumber, const std::string& strAppID, std::int32_t lngAppKey, const std::string& strPatEID);
    void mnoRefreshAllSchedules_Click();
    void mnoRefreshAllSchedulesApp_Click();
    void mnoDisplayAll_Click();

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::appointments
