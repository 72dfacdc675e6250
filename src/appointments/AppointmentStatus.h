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

/// Appointment statuses as colours, status requests and their confirmation. An appointment's
/// status is its colour: the first of ccCancelled, ccConfirmed, ccCheckedIn, ccScheduled,
/// ccCheckedOut, ccNoShow that equals it names the status.
class AppointmentStatus {
  public:
    /// Connects the six status items of the appointment menu.
    explicit AppointmentStatus(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// Gives the appointment the colour of a status name (spaces around it allowed, exact case
    /// otherwise); any other text changes nothing. 91 for no appointment and a known name.
    vb::Variant SetStatus(const components::AppointmentRef& app, const std::string& strStatus);
    /// The status name of the appointment's colour, "" when none matches; 91 for none.
    std::string GetStatus(const components::AppointmentRef& app);
    /// Asks the host for a status change: disables the control, fills the detail panel and
    /// raises UpdateAppStatus. Without an appointment it only shows a message.
    void UpdateStatus(const components::AppointmentRef& app, const std::string& strStatus);
    /// The host's confirmation: recolours the right-clicked appointment.
    void UpdateCurrentAppStatus(const std::string& strStatus);
    /// Ticks the status item of the appointment's status, and only that one.
    vb::Variant CheckCurrentAppStatus(const components::AppointmentRef& app);
    /// Request that status for the right-clicked appointment.
    void mnoScheduled_Click();
    void mnoConfirm_Click();
    void mnoCheckIn_Click();
    void mnoCheckOut_Click();
    void mnoNoShow_Click();
    void mnoCancelled_Click();

  private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::appointments
