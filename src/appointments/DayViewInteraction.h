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

/// The control's answer to every notification of its day views.
class DayViewInteraction {
public:
    /// Connects the handlers of the widgets it owns.
    explicit DayViewInteraction(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void cmdLoad_Click();
    vb::Variant ClearAdditionalAppInfoOnSelect();
    void mnoDeleteApp_Click();

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::appointments
