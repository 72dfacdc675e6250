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

namespace ebron::weekview {

/// The week window of one resource.
class WeekViewWindow {
public:
    /// Connects the handlers of the widgets it owns.
    explicit WeekViewWindow(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void mnoWeekView_Click();
    vb::Variant LoadWeekView(const std::string& strScheduledEID, const std::string& strScheduledName, vb::DateTime dtCurrentDate);
    vb::Variant ShowWkvw();
    vb::Variant ClearWeekView();

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::weekview
