/*
 * Keeps the slots' dates and scroll positions in step with the month calendar, the day-increment
 * pickers and the host. Show Today runs as a chain: the click moves one slot, and each later
 * CheckLoadAllToday from the host moves the next, with the state's showToday flag marking a pass
 * under way. Scrolling goes through ApplyTopIndex, which keeps a remembered top time for each slot
 * as text in the shared state.
 */
#include "grid/DateNavigation.h"

#include "control/HostProperties.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "grid/TimeSlots.h"
#include "vb/Convert.h"
#include "vb/VbError.h"

namespace ebron::grid {

// The handlers hold a plain pointer to this object and must not fire once it is gone. TimeSlots is
// installed later than this class, so it is looked up when a pick happens, not here.
DateNavigation::DateNavigation(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    w.calCalendar->onChange = [this](vb::DateTime date) { calCalendar_Change(date); };
    for (int i = 0; i < control::slotCount; ++i)
        w.cmbDayIncrement[i]->onChoice = [this, i] { cmbDayIncrement_Click(i); };
}

void DateNavigation::calCalendar_Change(vb::DateTime newDate) {
    ctx_.dayView(ctx_.focusedSlotText()).setCurrentDate(newDate);
}

// A slot that has moved on no longer reports its former date, so the caller has to pass that date
// in.
vb::Variant DateNavigation::ResetCalendar(vb::DateTime dtOldDate) {
    components::MonthCalendar& calendar = *ctx_.widgets().calCalendar;
    calendar.setDateMarked(dtOldDate, false);
    for (int i = 0; i < control::slotCount; ++i)
        calendar.setDateMarked(ctx_.dayView(i).currentDate(), false);
    return {};
}

// Moves at most one slot per call, so that the host can load it before the next one changes. A
// firstIndex of 10 or more finds nothing and returns false; a negative one raises an error.
bool DateNavigation::moveNextSlotToToday(int firstIndex) {
    if (firstIndex < 0) throw vb::VbError(vb::err::SubscriptOutOfRange);
    const vb::DateTime today = ctx_.platform().today();
    for (int i = firstIndex; i < control::slotCount; ++i) {
        components::DayView& dv = ctx_.dayView(i);
        if (dv.currentDate() != today) {
            dv.setCurrentDate(today);
            return true;
        }
    }
    return false;
}

void DateNavigation::mnoShowToday_Click() {
    control::ControlState& s = ctx_.state();
    // Stays false if all slots already show today, as there is then no loading to wait for.
    s.showToday = false;
    // Set only after the date change and the host's loading it ran, so a CheckLoadAllToday
    // from inside that loading only enables the control.
    if (moveNextSlotToToday(0)) s.showToday = true;
}

// If slots 2 and 5 are off today, the click moves slot 2, "2" then searches from index 2 and moves
// slot 5, and "5" searches from index 5, finds none and ends the pass.
vb::Variant DateNavigation::CheckLoadAllToday(const std::string& strCurrentResource) {
    const int k = vb::cint(vb::Variant(strCurrentResource));
    control::ControlState& s = ctx_.state();
    if (s.showToday) {
        // Slot number k is slot index k - 1, so the search starts with the slot after it.
        if (!moveNextSlotToToday(k)) s.showToday = false;
    } else {
        ctx_.properties().setUserControlEnabled(true);
    }
    return {};
}

vb::Variant DateNavigation::DisplayTopIndex(vb::DateTime dtStartDateTime,
                                            const std::string& strResourceNumber) {
    return ApplyTopIndex(dtStartDateTime, strResourceNumber, false);
}

vb::Variant DateNavigation::ApplyTopIndex(vb::DateTime dt, const std::string& slotNumber,
                                          bool force) {
    const int s = ctx_.slotIndex(slotNumber);
    std::string& remembered = ctx_.state().slots[static_cast<std::size_t>(s)].rememberedTopTime;
    components::DayView& dv = ctx_.dayView(s);
    if (remembered.empty() || force) {
        // The time is stored before pending events run, so an unforced call made by one of them
        // scrolls to it instead of replacing it. The local copy keeps this scroll independent of
        // changes those events make.
        const std::string t = TimeSlots::timeText(dt);
        remembered = t;
        ctx_.platform().processPendingEvents();
        dv.setTopIndex(vb::cdate(vb::Variant(t)));
    } else {
        dv.setTopIndex(vb::cdate(vb::Variant(remembered)));
    }
    return {};
}

void DateNavigation::cmbDayIncrement_Click(int index) {
    TimeSlots& timeSlots = ctx_.timeSlots();
    // The scroll comes last, so that it acts on the new increment and the repainted templates.
    timeSlots.applyDayIncrement(index);
    timeSlots.reapplyTemplates(index);
    const std::string& top =
        ctx_.state().slots.at(static_cast<std::size_t>(index)).rememberedTopTime;
    // Index 0 is slot number "1". Forcing rewrites the remembered time from itself and lets
    // pending events run before the scroll; with nothing remembered the view is not scrolled.
    if (!top.empty()) ApplyTopIndex(vb::cdate(vb::Variant(top)), std::to_string(index + 1), true);
}

// The table is shared by all controls, so the handlers find their DateNavigation through the
// control passed in. Argument positions follow the parameter lists.
void DateNavigation::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    t.method("calCalendar_Change", {{"newDate", ParamType::Date, false}},
             [](control::ctlScheduler& c, Args& a) {
                 c.dates().calCalendar_Change(a[0].date());
                 return Variant();
             });
    t.method(
        "ResetCalendar", {{"dtOldDate", ParamType::Date, true}},
        [](control::ctlScheduler& c, Args& a) { return c.dates().ResetCalendar(a[0].date()); });
    t.method("mnoShowToday_Click", {}, [](control::ctlScheduler& c, Args&) {
        c.dates().mnoShowToday_Click();
        return Variant();
    });
    t.method("CheckLoadAllToday", {{"strCurrentResource", ParamType::String, true}},
             [](control::ctlScheduler& c, Args& a) {
                 return c.dates().CheckLoadAllToday(a[0].string());
             });
    t.method("DisplayTopIndex",
             {{"dtStartDateTime", ParamType::Date, true},
              {"strResourceNumber", ParamType::String, true}},
             [](control::ctlScheduler& c, Args& a) {
                 return c.dates().DisplayTopIndex(a[0].date(), a[1].string());
             });
}

}  // namespace ebron::grid
