// DateNavigation: the calendar pick, ResetCalendar, Show Today with CheckLoadAllToday,
// DisplayTopIndex and the day-increment pick.

#include "grid/DateNavigation.h"

#include <gtest/gtest.h>

#include "grid/SchedulerFixture.h"
#include "grid/TimeSlots.h"
#include "support/VbErrorMatchers.h"

namespace ebron::grid {
namespace {

using Dates = std::vector<vb::DateTime>;

// Indexes passed to dv and state().slots count from 0, while the slot texts given to the methods
// count from 1: dv(1) is slot "2". Slots start on today, 14 March 2008.
class DateNavigationTest : public testing::SchedulerTest {
  protected:
    DateNavigation& dates() { return scheduler->dates(); }

    /// Moves slots to dates with the loading flag set, as the control's own resets do.
    void quietly(int index, const char* text) {
        state().loading = true;
        dv(index).setCurrentDate(date(text));
        state().loading = false;
    }
    Dates slotDates() {
        Dates out;
        for (int i = 0; i < control::slotCount; ++i) out.push_back(dv(i).currentDate());
        return out;
    }
};

TEST_F(DateNavigationTest, CalendarPickMovesOnlyTheFocusedSlot) {
    // The focused slot counts from 0, so 3 means the slot that dv(3) returns.
    ctx().setFocusedSlot(3);
    ASSERT_TRUE(w().calCalendar->userPick(date("3/15/2008")));
    for (int i = 0; i < control::slotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dv(i).currentDate(), i == 3 ? date("3/15/2008") : today);
    }
    // The same handler by name, with the date as text that dispatch has to coerce.
    scheduler->call("calCalendar_Change", {vb::Variant("3/16/2008")});
    EXPECT_EQ(dv(3).currentDate(), date("3/16/2008"));
}

TEST_F(DateNavigationTest, CalendarPickWithAFocusThatNamesNoSlotFails) {
    // 12 reads as a number but lies beyond the ten slots, hence a subscript error and not a type
    // mismatch.
    w().text("txtResourceFocus").setText("12");
    EXPECT_VB_ERROR(dates().calCalendar_Change(date("3/15/2008")), 9);
}

TEST_F(DateNavigationTest, ResetCalendarUnmarksTheOldDateAndEverySlotsDate) {
    components::MonthCalendar& cal = *w().calCalendar;
    // Slot dates are now 3/20 for this one and 3/14 for the other nine. Of the four marks set
    // next, 3/1 is the old date passed in and 3/21 belongs to no slot, so only 3/21 survives.
    quietly(6, "3/20/2008");
    for (const char* d : {"3/1/2008", "3/14/2008", "3/20/2008", "3/21/2008"})
        cal.setDateMarked(date(d), true);
    // A named vector is used so that the argument can be inspected after the call, which must
    // leave it unchanged.
    std::vector<vb::Variant> args{vb::Variant(date("3/1/2008"))};
    EXPECT_TRUE(scheduler->invoke("ResetCalendar", vb::CallKind::Method, args).isEmpty());
    EXPECT_EQ(cal.markedDates(), Dates{date("3/21/2008")});
    EXPECT_EQ(args[0], vb::Variant(date("3/1/2008")));
}

TEST_F(DateNavigationTest, ShowTodayMovesOneSlotAtATimeWithTheHost) {
    loadClinic();
    quietly(0, "3/10/2008");
    quietly(2, "3/11/2008");
    // The click moves only the first slot that is behind. showToday stays true to show that the
    // pass goes on when CheckLoadAllToday is called.
    dates().mnoShowToday_Click();
    EXPECT_EQ(dv(0).currentDate(), today);
    EXPECT_EQ(dv(2).currentDate(), date("3/11/2008"));
    EXPECT_TRUE(state().showToday);

    // Disabled by hand so that the test can see which call enables the control again.
    ctx().setEnabled(false);
    // Slot 1 is done, so the search starts after it and moves slot 3.
    scheduler->call("CheckLoadAllToday", {vb::Variant("1")});
    EXPECT_EQ(dv(2).currentDate(), today);
    EXPECT_TRUE(state().showToday);
    // No later slot is behind, so this call ends the pass but leaves the control disabled.
    scheduler->call("CheckLoadAllToday", {vb::Variant("3")});
    EXPECT_FALSE(state().showToday);
    EXPECT_FALSE(scheduler->context().enabled());
    // Only the call after the pass has ended gives the control back.
    events.log.clear();
    scheduler->call("CheckLoadAllToday", {vb::Variant("3")});
    EXPECT_TRUE(scheduler->context().enabled());
    EXPECT_EQ(events.log, std::vector<std::string>{"changed:UserControlEnabled"});
}

TEST_F(DateNavigationTest, CheckLoadAllTodayLooksOnlyAfterTheSlotGiven) {
    loadClinic();
    // Index 1 is slot 2, before the slot given below; index 5 is slot 6, after it.
    quietly(1, "3/10/2008");
    quietly(5, "3/11/2008");
    state().showToday = true;
    dates().CheckLoadAllToday("4");
    EXPECT_EQ(dv(1).currentDate(), date("3/10/2008"));
    EXPECT_EQ(dv(5).currentDate(), today);
    EXPECT_TRUE(state().showToday);
    // Nothing follows slot 10, so the pass ends although slot 2 still shows 3/10.
    dates().CheckLoadAllToday("10");
    EXPECT_FALSE(state().showToday);
    EXPECT_EQ(dv(1).currentDate(), date("3/10/2008"));
}

TEST_F(DateNavigationTest, ShowTodayWhenEverySlotShowsToday) {
    // Set beforehand, so that finding it false afterwards proves the click cleared it.
    state().showToday = true;
    const Dates before = slotDates();
    dates().mnoShowToday_Click();
    EXPECT_FALSE(state().showToday);
    EXPECT_EQ(slotDates(), before);
    EXPECT_TRUE(events.log.empty());
}

TEST_F(DateNavigationTest, CheckLoadAllTodayFailsForTextThatIsNoNumber) {
    // Fails although no pass is running, so the text is converted whatever showToday says.
    EXPECT_VB_ERROR(dates().CheckLoadAllToday("one"), 13);
    state().showToday = true;
    // "-1" converts, so the failure comes from using it as a slot number.
    EXPECT_VB_ERROR(dates().CheckLoadAllToday("-1"), 9);
}

TEST_F(DateNavigationTest, FirstTopIndexIsKept) {
    std::vector<vb::Variant> args{vb::Variant(date("1/5/2008 9:30 AM")), vb::Variant("2")};
    scheduler->invoke("DisplayTopIndex", vb::CallKind::Method, args);
    // The remembered text keeps the blank before a one-digit hour when the value carries a date.
    EXPECT_EQ(state().slots[1].rememberedTopTime, " 9:30:00 AM");
    EXPECT_EQ(dv(1).topIndex(), time(9, 30));
    // A second call for the same slot changes neither the remembered time nor the scroll position.
    dates().DisplayTopIndex(date("1/5/2008 2:00 PM"), "2");
    EXPECT_EQ(state().slots[1].rememberedTopTime, " 9:30:00 AM");
    EXPECT_EQ(dv(1).topIndex(), time(9, 30));
    // A forced one replaces it.
    dates().ApplyTopIndex(date("1/5/2008 2:00 PM"), "2", true);
    EXPECT_EQ(state().slots[1].rememberedTopTime, " 2:00:00 PM");
    EXPECT_EQ(dv(1).topIndex(), time(14, 0));
}

TEST_F(DateNavigationTest, TopIndexWithoutTimeOfDayRemembersMidnight) {
    dates().DisplayTopIndex(date("1/5/2008"), "7");
    EXPECT_EQ(state().slots[6].rememberedTopTime, "12:00:00 AM");
    // A default DateTime has serial 0, which is midnight.
    EXPECT_EQ(dv(6).topIndex(), vb::DateTime());
}

TEST_F(DateNavigationTest, TopIndexForNoSlotFails) {
    // The two failures differ: 11 is a number with no slot, while "x" is not a number at all.
    EXPECT_VB_ERROR(dates().DisplayTopIndex(time(9, 0), "11"), 9);
    EXPECT_VB_ERROR(dates().DisplayTopIndex(time(9, 0), "x"), 13);
}

TEST_F(DateNavigationTest, DayIncrementPickRepaintsAndScrollsBack) {
    scheduler->timeSlots().AddResourceTemplate(date("3/14/2008 9:00 AM"),
                                               date("3/14/2008 10:00 AM"), "", "#FF8000", "2", "N");
    dates().DisplayTopIndex(time(9, 30), "2");
    // Setting the view directly leaves the remembered 9:30 alone, so the pick below has somewhere
    // to scroll back to.
    dv(1).setTopIndex(time(13, 0));  // scrolled since
    w().cmbDayIncrement[1]->setVisible(true);
    ASSERT_TRUE(w().cmbDayIncrement[1]->userChoose(3));  // "30"
    EXPECT_EQ(dv(1).increments(), 1);
    EXPECT_EQ(dv(1).topIndex(), time(9, 30));
    // No leading blank here, because the value was a bare time without a date.
    EXPECT_EQ(state().slots[1].rememberedTopTime, "9:30:00 AM");
    // The hour from 9:00 to 10:00 splits the day into three runs, the middle one in the template's
    // colour: #FF8000 is 255 + 256 * 128 = 33023.
    ASSERT_EQ(dv(1).colorRuns().size(), 3u);
    EXPECT_EQ(dv(1).colorRuns()[1].color, 33023);
}

TEST_F(DateNavigationTest, DayIncrementPickWithoutTopTimeDoesNotScroll) {
    dv(1).setTopIndex(time(13, 0));
    // Setting the property by name has the same effect as a pick. "5" gives increments 4, where
    // "30" gave 1 above.
    scheduler->set("DayIncrement2", "5");
    EXPECT_EQ(dv(1).increments(), 4);
    EXPECT_EQ(dv(1).topIndex(), time(13, 0));
    // The scroll position of 13:00 was never remembered, and the change of increment must not
    // record it.
    EXPECT_TRUE(state().slots[1].rememberedTopTime.empty());
}

}  // namespace
}  // namespace ebron::grid
