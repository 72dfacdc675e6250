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

/// The slots' dates, the month calendar, Show Today and the top time.
class DateNavigation {
  public:
    /// Connects the month calendar and the day-increment pickers.
    explicit DateNavigation(control::SchedulerContext& context);

    /// Adds its members to the control's dispatch table.
    static void declare(vb::DispatchTable<control::ctlScheduler>& table);

    /// A date picked in the calendar goes to the focused slot.
    void calCalendar_Change(vb::DateTime newDate);
    /// Unmarks the old date and every slot's date in the calendar.
    vb::Variant ResetCalendar(vb::DateTime dtOldDate);
    /// Starts a Show Today pass: the first slot not on today moves there.
    void mnoShowToday_Click();
    /// The host has loaded slot number strCurrentResource: during a pass the next slot after it
    /// not on today moves there (the pass ends when none is left); otherwise the control is
    /// enabled.
    vb::Variant CheckLoadAllToday(const std::string& strCurrentResource);
    /// Scrolls a slot to a top time; the first time given after a resource choice is kept.
    vb::Variant DisplayTopIndex(vb::DateTime dtStartDateTime, const std::string& strResourceNumber);
    /// A pick in slot `index`'s day-increment picker: new increment, templates painted again,
    /// scrolled back to the remembered top time.
    void cmbDayIncrement_Click(int index);
    /// Scrolls a slot to dt's time of day, remembering it when none is remembered or `force`;
    /// otherwise to the remembered top time.
    vb::Variant ApplyTopIndex(vb::DateTime dt, const std::string& slotNumber, bool force);

  private:
    /// Moves the first slot from `firstIndex` on that does not show today to today; false when
    /// every one does.
    bool moveNextSlotToToday(int firstIndex);

    control::SchedulerContext& ctx_;
};

}  // namespace ebron::grid
