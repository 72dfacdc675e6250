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

namespace ebron::grid {

/// Sizes, places and scrolls the ten slots.
class ScheduleLayout {
public:
    /// Connects the handlers of the widgets it owns.
    explicit ScheduleLayout(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    void ResizeControl(std::int16_t intHeight, std::int16_t intWidth);
    vb::Variant ModifySchedules(const std::string& intNumOfSchedules);
    /// The scroll-bar maximum for a total count text and a visible count: 1, or total - visible + 1.
    void applyScrollMaximum(const std::string& totalText, std::int16_t visibleCount);

private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::grid
