// WeekView: its seven day views, dayView by position and by weekday name (5 for anything
// else), DisplayDate placing Sunday to Saturday, and its members reached by name.

#include "components/WeekView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "components/DayViewRecorder.h"
#include "support/VbErrorMatchers.h"

namespace ebron::components {
namespace {

using testing::DayViewRecorder;
using ::testing::ElementsAre;
using vb::CallKind;
using vb::DateTime;
using vb::Variant;

// A week view on a headless platform whose today is fixed, so that the expected dates hold on
// whatever day the tests run. The week view is declared last and is therefore destroyed before the
// surface and platform it was built on.
class WeekViewTest : public ::testing::Test {
  protected:
    headless::HeadlessPlatform platform;
    ui::Surface surface{platform};
    std::unique_ptr<WeekView> week;

    void SetUp() override {
        // Today has to be set before the week view is made, because a new week view takes its
        // first week from it.
        platform.setToday(DateTime::fromDate(2008, 1, 17));  // a Thursday
        week = std::make_unique<WeekView>(surface, "wvwWeekView");
    }
    // Collects the seven dates in position order, so that a whole week can be compared at once.
    std::vector<DateTime> dates() {
        std::vector<DateTime> out;
        for (int p = 0; p < 7; ++p) out.push_back(week->dayView(p).currentDate());
        return out;
    }
};

TEST_F(WeekViewTest, SevenNamedDayViewsShowTodaysWeek) {
    for (int p = 0; p < 7; ++p) {
        SCOPED_TRACE(p);
        DayView& day = week->dayView(p);
        // The position shows in the name and in weekPosition, while index stays at -1 for all
        // seven.
        EXPECT_EQ(day.name(), "wvwWeekView.day" + std::to_string(p));
        EXPECT_EQ(day.index(), -1);
        EXPECT_EQ(day.weekPosition(), p);
        EXPECT_EQ(week->dayViewRef(p).get(), &day);
        // The week around Thursday the 17th starts on Sunday the 13th, so position p shows day 13
        // + p, up to Saturday the 19th.
        EXPECT_EQ(day.currentDate(), DateTime::fromDate(2008, 1, 13 + p));
    }
    // The display date stays the day itself and is not moved back to the week's Sunday.
    EXPECT_EQ(week->displayDate(), DateTime::fromDate(2008, 1, 17));
}

TEST_F(WeekViewTest, DayViewByPositionOrWeekdayName) {
    struct Case {
        const char* name;
        Variant day;
        int position;
    };
    // A number, or text that reads as a number, is a position from 0, so "3" and "wednesday" both
    // give position 3. Weekday names match in any case.
    const Case cases[] = {
        {"Integer", Variant(std::int16_t{0}), 0}, {"Long", Variant(std::int32_t{6}), 6},
        {"whole Double", Variant(3.0), 3},        {"Sunday", Variant("Sunday"), 0},
        {"Monday", Variant("Monday"), 1},         {"lower case", Variant("wednesday"), 3},
        {"upper case", Variant("SATURDAY"), 6},   {"numeric text", Variant("3"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Addresses are compared, so both ways must lead to the very same day view and not to one
        // that merely looks alike.
        EXPECT_EQ(&week->dayView(c.day), &week->dayView(c.position));
    }
}

TEST_F(WeekViewTest, AnythingElseFailsWith5) {
    struct Case {
        const char* name;
        Variant day;
    };
    // Near misses that a looser conversion would let through: 2.5 is not rounded to a position,
    // names are neither abbreviated nor trimmed, and True is not taken as a number. 14 January
    // 2008 is a Monday, yet a Date does not stand for its weekday.
    const Case cases[] = {
        {"7", Variant(std::int32_t{7})},
        {"-1", Variant(std::int16_t{-1})},
        {"fraction", Variant(2.5)},
        {"abbreviation", Variant("Mon")},
        {"unknown name", Variant("Funday")},
        {"name with blanks", Variant(" Monday")},
        {"empty text", Variant("")},
        {"text out of range", Variant("9")},
        {"Empty", Variant()},
        {"Boolean", Variant(true)},
        {"Date", Variant(DateTime::fromDate(2008, 1, 14))},
        {"Nothing", Variant::nothing()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_VB_ERROR(week->dayView(c.day), 5);
    }
    // The plain int overload and dayViewRef take other paths than the Variant overload, so their
    // bounds are checked too: 0 to 6 are valid.
    EXPECT_VB_ERROR(week->dayView(7), 5);
    EXPECT_VB_ERROR(week->dayView(-1), 5);
    EXPECT_VB_ERROR(week->dayViewRef(7), 5);
}

TEST_F(WeekViewTest, DisplayDatePlacesSundayToSaturday) {
    struct Case {
        const char* name;
        DateTime written;
        DateTime sunday;
    };
    // Each case gives the Sunday on or before the written date. A Sunday starts its own week, and
    // Saturday 1 January 2011 goes back six days to 26 December 2010, across the year end.
    const Case cases[] = {
        {"a Wednesday with a time", DateTime::fromParts(2008, 1, 9, 10, 30),
         DateTime::fromDate(2008, 1, 6)},
        {"a Sunday", DateTime::fromDate(2008, 3, 2), DateTime::fromDate(2008, 3, 2)},
        {"a Saturday across a year end", DateTime::fromDate(2011, 1, 1),
         DateTime::fromDate(2010, 12, 26)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        week->setDisplayDate(c.written);
        // The time of day is dropped, so 9 January 10:30 reads back as plain 9 January.
        EXPECT_EQ(week->displayDate(), c.written.datePart());
        std::vector<DateTime> expected;
        for (int p = 0; p < 7; ++p) expected.push_back(c.sunday.addDays(p));
        EXPECT_EQ(dates(), expected);
        // weekday() counts from Sunday as 1, so it is one more than the position.
        for (int p = 0; p < 7; ++p) EXPECT_EQ(dates()[p].weekday(), p + 1);
    }
}

TEST_F(WeekViewTest, DisplayDateReportsEachDayViewsDateChange) {
    DayViewRecorder recorder;
    for (int p = 0; p < 7; ++p) week->dayView(p).setListener(&recorder);
    week->setDisplayDate(DateTime::fromDate(2008, 1, 22));
    // Moving to the week of 20 to 26 January, each day view reports the date it leaves, not the
    // one it gets: day0 goes from the 13th to the 20th and logs 1/13/2008. The reports come in
    // position order.
    EXPECT_THAT(recorder.log, ElementsAre("wvwWeekView.day0:DateChange(1/13/2008)",
                                          "wvwWeekView.day1:DateChange(1/14/2008)",
                                          "wvwWeekView.day2:DateChange(1/15/2008)",
                                          "wvwWeekView.day3:DateChange(1/16/2008)",
                                          "wvwWeekView.day4:DateChange(1/17/2008)",
                                          "wvwWeekView.day5:DateChange(1/18/2008)",
                                          "wvwWeekView.day6:DateChange(1/19/2008)"));
    recorder.log.clear();
    // The 26th is the Saturday of the week already shown, so no day view changes its date and
    // nothing is reported.
    week->setDisplayDate(DateTime::fromDate(2008, 1, 26));  // the same week
    EXPECT_TRUE(recorder.log.empty());
}

TEST_F(WeekViewTest, DisplayDatePutsBackADayViewMovedOnItsOwn) {
    // The display date is already the 17th when it is written again below. Skipping the work for
    // an unchanged display date would leave position 2 on 5 May instead of putting it back to 13 +
    // 2, the 15th.
    week->dayView(2).setCurrentDate(DateTime::fromDate(2008, 5, 5));
    week->setDisplayDate(DateTime::fromDate(2008, 1, 17));
    EXPECT_EQ(week->dayView(2).currentDate(), DateTime::fromDate(2008, 1, 15));
}

TEST_F(WeekViewTest, MembersByName) {
    std::vector<Variant> monday{Variant("Monday")};
    // DayView answers a method call as well as the property read below, and gives the day view as
    // an object. It must be the one dayViewRef shares.
    const Variant day = week->invoke("DayView", CallKind::Method, monday);
    EXPECT_EQ(day.objectAs<DayView>(), week->dayViewRef(1));
    std::vector<Variant> position{Variant(std::int16_t{4})};
    EXPECT_EQ(week->invoke("dayview", CallKind::Get, position).objectAs<DayView>(),
              week->dayViewRef(4));

    std::vector<Variant> date{Variant("2/6/2008")};
    week->invoke("DisplayDate", CallKind::Let, date);
    // 6 February 2008 is a Wednesday, so position 0 moves to Sunday the 3rd, while DisplayDate
    // still reads as the 6th.
    EXPECT_EQ(week->dayView(0).currentDate(), DateTime::fromDate(2008, 2, 3));
    std::vector<Variant> none;
    EXPECT_EQ(week->invoke("DisplayDate", CallKind::Get, none),
              Variant(DateTime::fromDate(2008, 2, 6)));

    // A day view reached this way is a full day view for the host.
    std::vector<Variant> increments{Variant(std::int16_t{2})};
    // The write goes through the object obtained by name and is then read from the week view,
    // which shows that the host holds the real day view and not a copy.
    day.object()->invoke("Increments", CallKind::Let, increments);
    EXPECT_EQ(week->dayView(1).increments(), 2);

    std::vector<Variant> bad{Variant("Someday")};
    // A known member given a bad day fails with 5, while an unknown member name fails with 438.
    EXPECT_VB_ERROR(week->invoke("DayView", CallKind::Method, bad), 5);
    EXPECT_VB_ERROR(week->invoke("Days", CallKind::Get, none), 438);
}

}  // namespace
}  // namespace ebron::components

namespace ebron::components {
namespace {

// The width is split evenly: 14175 / 7 = 2025, so day p starts at 15 + p * 2025. The last day
// starts at 12165 and ends at 14190, exactly the week view's right edge.
TEST(WeekViewLayout, TheDaysShareTheWeekViewsAreaInSevenColumns) {
    headless::HeadlessPlatform platform;
    ui::Surface surface{platform};
    WeekView week(surface, "wvwWeekView");
    week.setGeometry(15, 0, 14175, 9930);
    for (int p = 0; p < 7; ++p) {
        SCOPED_TRACE(p);
        const DayView& day = week.dayView(p);
        EXPECT_FLOAT_EQ(day.left(), 15 + p * 2025.0f);
        EXPECT_FLOAT_EQ(day.top(), 0);
        EXPECT_FLOAT_EQ(day.width(), 2025);
        EXPECT_FLOAT_EQ(day.height(), 9930);
    }
    // Laid out again when the week view moves; a hit test then finds what a day draws.
    week.setWidth(7000);
    // 7000 / 7 = 1000, so the last day now starts at 6015. The left edge of 15 is kept.
    EXPECT_FLOAT_EQ(week.dayView(6).left(), 15 + 6 * 1000.0f);
    const DateTime monday = week.dayView(1).currentDate();
    // The booking is built on Monday's own date, 540 to 600 minutes after midnight, so that it
    // lies on the day this view shows.
    const auto a = week.dayView(1).appointmentSet().add("Visit", monday.addMinutes(9 * 60),
                                                        monday.addMinutes(10 * 60));
    // There may be no point to return, so the result is asserted before it is dereferenced. Hit
    // testing that point in the same set must lead back to the same appointment.
    const auto point = week.dayView(1).pointOfAppointment(a->key());
    ASSERT_TRUE(point);
    EXPECT_EQ(week.dayView(1).appointmentSet().hitTest(point->first, point->second), a);
}

}  // namespace
}  // namespace ebron::components
