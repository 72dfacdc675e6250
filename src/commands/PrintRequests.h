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

namespace ebron::commands {

/// The print requests and the ScheduleInfo they describe the day with.
class PrintRequests {
public:
    /// Connects the handlers of the widgets it owns.
    explicit PrintRequests(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void mnoPrint_Click();
    void mnoPrintSuperbillApp_Click();

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::commands
