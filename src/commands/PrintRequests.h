#pragma once

#include <string>

#include "components/DayView.h"
#include "vb/DispatchTable.h"

namespace ebron::control {
class SchedulerContext;
class ctlScheduler;
}  // namespace ebron::control

namespace ebron::commands {

/// The print requests: the focused slot's day (schedule, face sheets, superbills), the
/// right-clicked appointment (superbill, face sheet, treatment plan) and the loaded patient's
/// superbill. The control prints nothing; each request raises one event.
class PrintRequests {
  public:
    /// Connects the five print items and the superbill button.
    explicit PrintRequests(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// "Print Schedule": raises PrintDay with the focused resource and the day's ScheduleInfo;
    /// refused without a resource.
    void mnoPrint_Click();
    /// "Print Superbill": raises PrintSuperbill for the right-clicked appointment.
    void mnoPrintSuperbillApp_Click();

  private:
    /// A day view's grid as PrintDay describes it: "yyyymmdd~interval~hh~hh", the displayed
    /// date, the minutes per time slot, and the hours of the business hours' begin and end.
    static std::string scheduleInfo(const components::DayView& dayView);
    /// The focused slot's displayed date in the general date text.
    std::string scheduleDate();

    control::SchedulerContext& ctx_;
};

}  // namespace ebron::commands
