/*
 * Sizes and places the ten day views with their pickers, and sets the range of the scroll bar that
 * moves them sideways. A resize stores the available width in the shared state, and
 * ModifySchedules divides it by the number of schedules wanted; a pick in the count picker goes
 * straight to ModifySchedules. Scrolling changes positions only and relies on the equal widths set
 * there.
 */
#include "grid/ScheduleLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/Convert.h"
#include "vb/VbError.h"

namespace ebron::grid {

namespace {
// Subtracting margins and gaps can push a width below zero in a very small control; such a width
// becomes 0.
float notNegative(float v) {
    return std::max(v, 0.0f);
}
}  // namespace

ScheduleLayout::ScheduleLayout(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    w.cmbNumOfSchedules->onChoice = [this] {
        // Converting to a number and back gives ModifySchedules plain whole-number text, which it
        // insists on.
        const std::int16_t count = vb::cint(vb::Variant(ctx_.widgets().cmbNumOfSchedules->text()));
        ModifySchedules(vb::cstr(vb::Variant(count)));
    };
    w.sbSchedule->onChange = [this] { scrolled(); };
}

// The sizes arrive in pixels and are turned into twips. At 15 twips per pixel, a width of 1000
// leaves 1000 * 15 - 100 = 14900.
void ScheduleLayout::ResizeControl(std::int16_t intHeight, std::int16_t intWidth) {
    control::ControlWidgets& w = ctx_.widgets();
    const ui::Platform& platform = ctx_.platform();
    const float ty = platform.twipsPerPixelY();
    const float tx = platform.twipsPerPixelX();
    ui::ScrollBar& bar = *w.sbSchedule;
    bar.setTop(static_cast<float>(intHeight) * ty - bar.height());
    bar.setWidth(notNegative(static_cast<float>(intWidth) * tx - 100));
    // Must come before the day views are sized, since they reach down to the bar; in a low control
    // they keep the height this limit gives.
    if (bar.top() < lowestScrollBarTop) bar.setTop(lowestScrollBarTop);
    for (const auto& dv : w.dvwResource) dv->setHeight(bar.top() - dv->top());
    const float available = notNegative(static_cast<float>(intWidth) * tx - 100);
    // Stored before ModifySchedules, which reads it. If the count picker is empty, the new width
    // waits for the next call.
    ctx_.state().availableWidth = vb::clng(vb::Variant(available));
    const std::string count = w.cmbNumOfSchedules->text();
    if (!count.empty()) ModifySchedules(vb::cstr(vb::Variant(vb::cint(vb::Variant(count)))));
}

vb::Variant ScheduleLayout::ModifySchedules(const std::string& intNumOfSchedules) {
    const std::optional<double> parsed = vb::parseNumber(intNumOfSchedules);
    // Text that is no number, fractions such as "2.5", and values outside 1 to 10 are refused
    // before any widget changes.
    if (!parsed || *parsed != std::floor(*parsed) || *parsed < 1 || *parsed > control::slotCount)
        throw vb::VbError(vb::err::InvalidProcedureCall);
    const double n = *parsed;
    control::ControlWidgets& w = ctx_.widgets();
    // Each view gives up 5 for every other visible one: with 14990 available, two schedules get
    // 7495 - 5 = 7490 each.
    const float width = notNegative(
        static_cast<float>(static_cast<double>(ctx_.state().availableWidth) / n - (n - 1) * 5));
    const float pickerWidth = notNegative(width - resourcePickerOffset);
    // All ten slots are laid out, not just the visible ones. The order matters, because from index
    // 2 on a slot's place comes from the left edge and width just given to the one before.
    for (int i = 0; i < control::slotCount; ++i) {
        components::DayView& dv = *w.dvwResource[i];
        dv.setWidth(width);
        // Slots 0 and 1 abut; from slot 1 on a gap separates neighbours.
        if (i == 1) dv.setLeft(dv.width() + slotGap);
        if (i >= 2) {
            const components::DayView& before = *w.dvwResource[i - 1];
            dv.setLeft(before.left() + before.width() + slotGap);
        }
        w.cmbResourceCatType[i]->setWidth(width);
        w.cmbResource[i]->setWidth(pickerWidth);
        if (i >= 1) {
            w.cmbResourceCatType[i]->setLeft(dv.left());
            w.cmbDayIncrement[i]->setLeft(dv.left());
            w.cmbResource[i]->setLeft(dv.left() + resourcePickerOffset);
        }
    }
    applyScrollMaximum(w.sbSchedule->tag(), static_cast<std::int16_t>(n));
    return {};
}

// With 7 in total and 3 visible the maximum is 7 - 3 + 1 = 5, where slots 5 to 7 show. If the
// total is empty or everything fits, it stays 1.
void ScheduleLayout::applyScrollMaximum(const std::string& totalText, std::int16_t visibleCount) {
    ui::ScrollBar& bar = *ctx_.widgets().sbSchedule;
    bar.setMax(1);
    if (totalText.empty()) return;
    const int total = vb::cint(vb::Variant(totalText));
    if (total - visibleCount > 0) bar.setMax(total - visibleCount + 1);
}

void ScheduleLayout::scrolled() {
    control::ControlWidgets& w = ctx_.widgets();
    const int v = w.sbSchedule->value();
    for (int i = 0; i < control::slotCount; ++i) {
        components::DayView& dv = *w.dvwResource[i];
        // The slot whose number equals the scroll value gets shift 0 and stands leftmost. At value
        // 3, index 2 has shift 0 and index 0 has -2, two widths further left. Places are worked
        // out afresh, so repeated scrolling adds no drift.
        const auto shift = static_cast<std::int16_t>(i + 1 - v);
        dv.setLeft(dv.width() * static_cast<float>(shift) + slotGap);
        w.cmbResourceCatType[i]->setLeft(dv.left());
        w.cmbDayIncrement[i]->setLeft(dv.left());
        w.cmbResource[i]->setLeft(dv.left() + resourcePickerOffset);
    }
}

// Both entries run the same code as the typed calls, so the count check in ModifySchedules also
// applies to callers by name.
void ScheduleLayout::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    t.method("ResizeControl",
             {{"intHeight", ParamType::Integer, false}, {"intWidth", ParamType::Integer, false}},
             [](control::ctlScheduler& c, Args& a) {
                 c.layout().ResizeControl(a[0].integer(), a[1].integer());
                 return Variant();
             });
    t.method("ModifySchedules", {{"intNumOfSchedules", ParamType::String, true}},
             [](control::ctlScheduler& c, Args& a) {
                 return c.layout().ModifySchedules(a[0].string());
             });
}

}  // namespace ebron::grid
