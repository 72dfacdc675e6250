// WeekViewWindow: mnoWeekView_Click, LoadWeekView with OnWeekLoad, ShowWkvw and the modal
// window, AddWkvwAppointment, ClearWeekView, the three week painters and the close button.

#include "weekview/WeekViewWindow.h"

#include <gtest/gtest.h>

#include "commands/InteractionFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::testing {
namespace {

using vb::DateTime;
using vb::Variant;
using Strings = std::vector<std::string>;

// The first day of the week that holds 3/14/2008, the fixture's today, which is a Friday. Day
// positions 0 to 6 run from this Sunday to Saturday.
const DateTime sunday = DateTime::fromDate(2008, 3, 9);

class WeekViewWindowTest : public InteractionFixture {
  protected:
    control::WeekWindow& week() { return widgets().week; }
    // Positions count from 0, but AddWkvwAppointment takes weekdays from 1, so weekday 3 (Tuesday)
    // is found at position 2.
    components::DayView& day(int position) { return week().wvwWeekView->dayView(position); }
    int count(int position) { return day(position).appointmentSet().count(); }
    /// One appointment on every day of the shown week, at 9:00 for 30 minutes.
    void fillEveryDay() {
        for (std::int16_t d = 1; d <= 7; ++d) {
            // The date has to agree with the weekday number: d = 3 gives 3/11/2008, a Tuesday,
            // with the tag "A3".
            const DateTime date = sunday.addDays(d - 1);
            control.week().AddWkvwAppointment("", "Doe", date.addMinutes(540), date.addMinutes(570),
                                              "A" + std::to_string(d), "Scheduled", d);
        }
    }
};

TEST_F(WeekViewWindowTest, WeekViewLoadsTheFocusedSlotsResourceAndDate) {
    // The resource index counts from 0 and the focus text from 1, so index 2 and "3" name the same
    // slot.
    giveResource(2, "R3", "Dr Three");
    text("txtResourceFocus").setText("3");
    std::vector<Variant> args;
    host.on["OnWeekLoad"] = [&](std::vector<Variant>& a) { args = a; };
    control.call("mnoWeekView_Click");
    EXPECT_EQ(host.log, Strings{"OnWeekLoad(R3|3/14/2008)"});
    ASSERT_EQ(args.size(), 2u);
    // The log shows the date as text, so the argument is compared as well: Variant equality needs
    // the same kind, which proves that the host receives a real Date.
    EXPECT_EQ(args[1], Variant(onToday(0, 0)));
    EXPECT_EQ(week().txtResource->text(), "Dr Three");
    EXPECT_EQ(week().wvwWeekView->displayDate(), onToday(0, 0));
    // The window keeps Friday as its display date while its first day goes back to the Sunday
    // before.
    EXPECT_EQ(day(0).currentDate(), sunday);
    // The host shows the window; the control does not.
    EXPECT_FALSE(week().frmWeekView->visible());
}

TEST_F(WeekViewWindowTest, BeforeAnySlotWasFocusedTheWeekIsSlotOnes) {
    giveResource(0, "R1", "Dr One");
    control.call("mnoWeekView_Click");
    EXPECT_EQ(host.log, Strings{"OnWeekLoad(R1|3/14/2008)"});
    EXPECT_EQ(week().txtResource->text(), "Dr One");
}

TEST_F(WeekViewWindowTest, TheHostFillsTheWeekInsideOnWeekLoadAndShowsItModally) {
    setColours();
    std::vector<std::string> seen;
    host.on["OnWeekLoad"] = [&](std::vector<Variant>&) {
        control.call("AddWkvwAppointment",
                     {Variant("1"), Variant("Doe, Pat"), Variant("3/11/2008 9:00 AM"),
                      Variant("3/11/2008 9:45 AM"), Variant("5012"), Variant("Confirmed"),
                      Variant(std::int16_t{3})});
        // Template days count from 0, unlike the weekday of the appointment above: 2 here and 3
        // there both mean Tuesday.
        std::vector<Variant> args = {Variant(2), Variant("9:00 AM"), Variant("10:00 AM"),
                                     Variant("Block"), Variant("#FF8000")};
        control.invoke("AddTemplateWeekview", vb::CallKind::Method, args);
        control.call("ShowWkvw");
    };
    // Runs while ShowWkvw is showing the window, still inside OnWeekLoad. The state is recorded
    // before the click on Close, because that click empties the days.
    platform.modalLoop = [&](ui::Window& window) {
        seen.push_back(window.name() + (window.visible() ? " shown" : " hidden"));
        seen.push_back("appointments on Tuesday: " + std::to_string(count(2)));
        ASSERT_TRUE(week().cmdClose->userClick());
    };
    control.call("LoadWeekView", {Variant("R3"), Variant("Dr Three"), Variant("3/11/2008")});
    EXPECT_EQ(seen, (Strings{"frmWeekView shown", "appointments on Tuesday: 1"}));
    EXPECT_FALSE(week().frmWeekView->visible());
    // "Close" took the appointments away; the template colours stay.
    EXPECT_EQ(count(2), 0);
    // The red byte is the lowest one: #FF8000 becomes 255 + 128 * 256 = 33023.
    EXPECT_EQ(day(2).minuteColor(9 * 60), 33023);
}

TEST_F(WeekViewWindowTest, AnAppointmentGoesToItsWeekdayWithTheAppointmentIdAndStatusColour) {
    setColours();
    struct Case {
        std::int16_t dayOfWeek;
        int position;
        const char* status;
        std::int32_t colour;
    };
    // The status is matched with outer spaces ignored, and one that is not known gets the default
    // colour.
    const Case cases[] = {
        {1, 0, "Checked-In", 300},
        {7, 6, " No-Show ", 500},
        {4, 3, "Late", components::PVAppointment::defaultColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayOfWeek);
        // The times lie on the same Friday in each round, so the weekday argument alone decides
        // which day receives the appointment.
        control.week().AddWkvwAppointment("9", "Doe, Pat", onToday(9, 0), onToday(9, 30), "5012",
                                          c.status, c.dayOfWeek);
        ASSERT_EQ(count(c.position), 1);
        const auto a = day(c.position).appointmentSet().getFirst();
        // The tag is the fifth argument, the appointment id, and not the "9" passed first.
        EXPECT_EQ(a->tag(), "5012");
        EXPECT_EQ(a->description(), "Doe, Pat");
        EXPECT_EQ(a->color(), c.colour);
    }
    // The nearest values outside the valid range of 1 to 7.
    for (std::int16_t bad : {0, 8}) {
        SCOPED_TRACE(bad);
        EXPECT_VB_ERROR(control.week().AddWkvwAppointment("1", "Doe", onToday(9, 0), onToday(9, 30),
                                                          "1", "", bad),
                        vb::err::InvalidProcedureCall);
    }
}

TEST_F(WeekViewWindowTest, ClearWeekViewEmptiesMondayToFridayOnly) {
    fillEveryDay();
    control.call("ClearWeekView");
    // Sunday and Saturday, at positions 0 and 6, keep their appointment. Close, in contrast,
    // empties those two as well.
    const int expected[] = {1, 0, 0, 0, 0, 0, 1};
    for (int p = 0; p < 7; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(count(p), expected[p]);
    }
}

TEST_F(WeekViewWindowTest, ClearWeekViewRemovesEveryAppointmentOfADay) {
    // Several appointments are needed here: a loop that steps forward while it removes would skip
    // the one that moves up, and leave two of the four behind.
    for (int k = 0; k < 4; ++k)
        control.week().AddWkvwAppointment("", "Doe", onToday(9, 0), onToday(9, 30), "", "", 3);
    control.call("ClearWeekView");
    EXPECT_EQ(count(2), 0);
}

TEST_F(WeekViewWindowTest, CloseEmptiesAllSevenDays) {
    fillEveryDay();
    ASSERT_TRUE(week().cmdClose->userClick());
    for (int p = 0; p < 7; ++p) EXPECT_EQ(count(p), 0) << p;
    EXPECT_EQ(week().cmdClose->caption(), "Close");
}

TEST_F(WeekViewWindowTest, ATemplateBlockIsPaintedUpToTheMinuteBeforeItsEnd) {
    struct Case {
        Variant day;
        int position;
    };
    // A day may be given as a number counted from 0 or as a weekday name; Thursday is position 4.
    const Case cases[] = {{Variant(std::int16_t{1}), 1}, {Variant("Thursday"), 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Built anew for each round, because the call writes back into the end time and the
        // colour. A second call with the same vector would start from 9:59 instead of 10:00.
        std::vector<Variant> args = {c.day, Variant(onToday(9, 0)), Variant(onToday(10, 0)),
                                     Variant("not used"), Variant("#ff8000")};
        EXPECT_EQ(control.invoke("AddTemplateWeekview", vb::CallKind::Method, args), Variant());
        EXPECT_EQ(args[2], Variant(onToday(9, 59)));
        EXPECT_EQ(args[4], Variant("ff8000"));
        const auto runs = day(c.position).colorRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].from, DateTime::fromTime(9, 0));
        EXPECT_EQ(runs[0].to, DateTime::fromTime(9, 59));
        EXPECT_EQ(runs[0].color, 33023);
    }
}

TEST_F(WeekViewWindowTest, AnUnreadableColourFailsBeforeAnythingIsPainted) {
    // The day and times are valid, so the error can only come from "GG", which is not hexadecimal.
    // The colour must be converted before painting starts, or the day would keep a run.
    std::vector<Variant> args = {Variant(2), Variant(onToday(9, 0)), Variant(onToday(10, 0)),
                                 Variant(""), Variant("#GG0000")};
    EXPECT_VB_ERROR(control.invoke("AddTemplateWeekview", vb::CallKind::Method, args),
                    vb::err::TypeMismatch);
    EXPECT_TRUE(day(2).colorRuns().empty());
    // Here the colour is readable and the weekday name is the bad part, which gives a different
    // error.
    EXPECT_VB_ERROR(control.call("AddTemplateWeekview",
                                 {Variant("Someday"), Variant(onToday(9, 0)),
                                  Variant(onToday(10, 0)), Variant(""), Variant("#FF8000")}),
                    vb::err::InvalidProcedureCall);
}

TEST_F(WeekViewWindowTest, AnAllDayTemplateStartsAtQuarterPastMidnight) {
    // The colour comes first and the day second, the reverse of AddTemplateWeekview.
    std::vector<Variant> args = {Variant("#000001"), Variant(std::int16_t{5})};
    control.invoke("AddAllDayTemplateWeekview", vb::CallKind::Method, args);
    EXPECT_EQ(args[0], Variant("000001"));
    const auto runs = day(5).colorRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].from, DateTime::fromTime(0, 15));
    EXPECT_EQ(runs[0].to, DateTime::fromTime(23, 59));
    // The last pair of digits is blue, the highest byte: 1 * 65536.
    EXPECT_EQ(runs[0].color, 65536);
    // Minute 14 is 0:14, the last one before the block starts.
    EXPECT_FALSE(day(5).minuteColor(14).has_value());
}

TEST_F(WeekViewWindowTest, RefreshTimeslotsWeekviewGivesTheBusinessHoursTheirOpenColour) {
    std::string colour = "#C0C000";
    control.week().AddAllDayTemplateWeekview(colour, 3);
    control.call("RefreshTimeslotsWeekview", {Variant(std::int16_t{3})});
    const auto runs = day(3).colorRuns();
    // Painting 8:00 to 17:00 over the all-day block cuts it in three. Both ends belong to the open
    // run, so the template colour resumes at 17:01, not at 17:00.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].to, DateTime::fromTime(7, 59));
    EXPECT_EQ(runs[1].from, DateTime::fromTime(8, 0));
    EXPECT_EQ(runs[1].to, DateTime::fromTime(17, 0));
    EXPECT_EQ(runs[1].color, components::DayView::openSlotColor);
    EXPECT_EQ(runs[2].from, DateTime::fromTime(17, 1));
    // #C0C000 has red and green at 192 and no blue: 192 + 192 * 256 = 49344.
    EXPECT_EQ(runs[2].color, 49344);
}

TEST_F(WeekViewWindowTest, ASecondLoadWhileShownHidesAndEmptiesTheWindowBeforeAsking) {
    int loads = 0;
    std::vector<std::string> seen;
    host.on["OnWeekLoad"] = [&](std::vector<Variant>&) {
        ++loads;
        // The count is taken before this load adds its own appointment, so 0 at load 2 proves that
        // the one from load 1 was removed.
        seen.push_back("load " + std::to_string(loads) + ": " +
                       (week().frmWeekView->visible() ? "shown" : "hidden") + ", " +
                       std::to_string(count(3)) + " on Wednesday");
        control.week().AddWkvwAppointment("", "Doe", onToday(9, 0), onToday(9, 30), "", "", 4);
    };
    // The second load has to run in here, the only time the window is visible. Its handler does
    // not call ShowWkvw, so the window stays hidden and this loop is not entered again.
    platform.modalLoop = [&](ui::Window&) {
        control.call("LoadWeekView", {Variant("R1"), Variant("Dr One"), Variant("3/12/2008")});
        seen.push_back(std::string("after the second load: ") +
                       (week().frmWeekView->visible() ? "shown" : "hidden"));
    };
    control.call("LoadWeekView", {Variant("R1"), Variant("Dr One"), Variant("3/12/2008")});
    control.call("ShowWkvw");
    EXPECT_EQ(seen, (Strings{"load 1: hidden, 0 on Wednesday", "load 2: hidden, 0 on Wednesday",
                             "after the second load: hidden"}));
    // The one left is from the second load.
    EXPECT_EQ(count(3), 1);
}

TEST_F(WeekViewWindowTest, TheByReferenceArgumentsOfLoadWeekViewComeBackUnchanged) {
    // The date is passed as a Date, so a change of its kind would show up as well as a change of
    // its value.
    std::vector<Variant> args = {Variant("R1"), Variant("Dr One"),
                                 Variant(DateTime::fromDate(2008, 3, 12))};
    control.invoke("LoadWeekView", vb::CallKind::Method, args);
    EXPECT_EQ(args[0], Variant("R1"));
    EXPECT_EQ(args[1], Variant("Dr One"));
    EXPECT_EQ(args[2], Variant(DateTime::fromDate(2008, 3, 12)));
}

TEST_F(WeekViewWindowTest, WeekViewWithAFocusedSlotTextThatIsNoSlotNumberFails) {
    struct Case {
        const char* focus;
        int error;
    };
    // "x" fails when it is converted to a number. "11" converts, but lies beyond the ten slots.
    const Case cases[] = {{"x", vb::err::TypeMismatch}, {"11", vb::err::SubscriptOutOfRange}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        text("txtResourceFocus").setText(c.focus);
        EXPECT_VB_ERROR(control.call("mnoWeekView_Click"), c.error);
    }
    // Both errors arise before the host is asked, so no OnWeekLoad is logged.
    EXPECT_TRUE(host.log.empty());
}

}  // namespace
}  // namespace ebron::testing
