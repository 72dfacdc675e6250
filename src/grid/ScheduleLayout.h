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

/// Sizes, places and scrolls the ten slots. Lengths are twips, held as float.
class ScheduleLayout {
  public:
    /// Space between neighbouring slots, twips.
    static constexpr float slotGap = 15;
    /// The resource picker's left within its slot, twips.
    static constexpr float resourcePickerOffset = 680;
    /// The scroll bar never stands higher than this, twips.
    static constexpr float lowestScrollBarTop = 4100;

    /// Connects the number-of-schedules picker and the scroll bar.
    explicit ScheduleLayout(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// The control's size in pixels: the scroll bar, the day views' height and the available
    /// width follow it; the slots are laid out again once a count has been chosen.
    void ResizeControl(std::int16_t intHeight, std::int16_t intWidth);
    /// Lays the ten slots out for a visible count, a whole number 1 to 10 as text (5 for
    /// anything else, before any change); always an empty result.
    vb::Variant ModifySchedules(const std::string& intNumOfSchedules);
    /// The scroll-bar maximum for a total count text and a visible count: 1, or total - visible
    /// + 1.
    void applyScrollMaximum(const std::string& totalText, std::int16_t visibleCount);
    /// Places the slots for the scroll bar's position: the slot at that position stands at the
    /// left edge.
    void scrolled();

  private:
    control::SchedulerContext& ctx_;
};

}  // namespace ebron::grid
