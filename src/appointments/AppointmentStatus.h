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

/// Appointment statuses as colours, status requests and their confirmation.
class AppointmentStatus {
public:
    /// Connects the handlers of the widgets it owns.
    explicit AppointmentStatus(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    vb::Variant SetStatus(const components::AppointmentRef& app, const std::string& strStatus);
    std::string GetStatus(const components::AppointmentRef& app);
    void UpdateStatus(const components::AppointmentRef& app, const std::string& strStatus);
    void UpdateCurrentAppStatus(const std::string& strStatus);
    vb::Variant CheckCurrentAppStatus(const components::AppointmentRef& app);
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
