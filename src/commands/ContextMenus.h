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

/// The two popup menus' items and the command buttons.
class ContextMenus {
public:
    /// Connects the handlers of the widgets it owns.
    explicit ContextMenus(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void mnoSearchAppointments_Click();
    void mnoSearchAppointmentsApp_Click();
    void mnoAddEditRecurrenceApp_Click();

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::commands
