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

/// Puts the host's appointments into the slots, identifies them and loads one into the detail
/// panel. An appointment's identity string, its Tag, is "appointment ID~recurrence ID~patient
/// EID"; an empty Tag means the host has not identified it yet.
class AppointmentPlacement {
  public:
    /// Connects the refresh items of both popup menus.
    explicit AppointmentPlacement(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// Draws one appointment of the host in a slot ("1" to "10"), with its identity string,
    /// " (R)" after the text when it belongs to a recurrence, and the colour of its status.
    vb::Variant AddAppointment(const std::string& strResourceNumber,
                               const std::string& strDescription, vb::DateTime dtStartDateTime,
                               vb::DateTime dtEndDateTime, const std::string& strAppID,
                               const std::string& strStatus, const std::string& strAppRecurrenceId,
                               const std::string& strPatientEID);
    /// Fills the detail panel from an appointment: times, text, key, status, and the
    /// appointment and recurrence IDs when it is identified. 91 for no appointment.
    vb::Variant SetCurrentApp(const components::AppointmentRef& Appointment);
    /// Identifies every appointment of that key in the slot as "strAppID~~strPatEID" and makes
    /// strAppID the loaded appointment ID.
    vb::Variant SetAppId(const std::string& strResourceNumber, const std::string& strAppID,
                         std::int32_t lngAppKey, const std::string& strPatEID);
    /// Raise RefreshAllSchedules.
    void mnoRefreshAllSchedules_Click();
    void mnoRefreshAllSchedulesApp_Click();
    /// Raises RefreshAllDisplayAll.
    void mnoDisplayAll_Click();

    /// Part `n` (from 0) of an identity string; "" for a part the string does not have.
    static std::string identityPart(const std::string& identity, std::size_t n);
    /// An appointment argument as a host passes it: null for Nothing, 13 for another object.
    static components::AppointmentRef appointmentArgument(const vb::Variant& value);

  private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::appointments
