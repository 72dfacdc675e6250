// MonthCalendar: DateMarked per date, markedDates, the month shown, userPick and Change.

#include "components/MonthCalendar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/HeadlessPlatform.h"
#include "support/VbErrorMatchers.h"
#include "ui/Surface.h"

namespace ebron::components {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using vb::CallKind;
using vb::DateTime;
using vb::Variant;

// Checks a MonthCalendar through direct calls and by name, on a platform whose today is 17 January
// 2008. Marks, the month shown and the picked value are separate state: marking or browsing tells
// subscribers, while a user's pick also goes to onChange. SetUp connects onChange to the picks
// list, so an empty list means no Change was raised.
class MonthCalendarTest : public ::testing::Test {
  protected:
    headless::HeadlessPlatform platform;
    ui::Surface surface{platform};
    // Held by pointer because it can only be built in SetUp, once today has been set.
    std::unique_ptr<MonthCalendar> calendar;
    std::vector<DateTime> picks;

    void SetUp() override {
        // Has to come before the calendar is created, so that it opens on January 2008.
        platform.setToday(DateTime::fromDate(2008, 1, 17));
        calendar = std::make_unique<MonthCalendar>(surface, "calCalendar");
        calendar->onChange = [this](DateTime d) { picks.push_back(d); };
    }
};

TEST_F(MonthCalendarTest, ShowsTodaysMonthWithoutMarksOrValue) {
    EXPECT_EQ(calendar->name(), "calCalendar");
    // The month is represented by its first day, so the 17th reads back as the 1st.
    EXPECT_EQ(calendar->month(), DateTime::fromDate(2008, 1, 1));
    EXPECT_EQ(calendar->value(), DateTime());
    EXPECT_THAT(calendar->markedDates(), IsEmpty());
}

TEST_F(MonthCalendarTest, MarksArePerDateWhateverTheTimeOfDay) {
    calendar->setDateMarked(DateTime::fromParts(2008, 1, 9, 14, 30), true);
    // Marked after a later date and outside the month shown: the list must still come out in date
    // order and include it.
    calendar->setDateMarked(DateTime::fromDate(2007, 12, 31), true);
    calendar->setDateMarked(DateTime::fromDate(2008, 3, 1), true);
    EXPECT_TRUE(calendar->dateMarked(DateTime::fromDate(2008, 1, 9)));
    EXPECT_TRUE(calendar->dateMarked(DateTime::fromParts(2008, 1, 9, 23, 59)));
    EXPECT_FALSE(calendar->dateMarked(DateTime::fromDate(2008, 1, 10)));
    EXPECT_THAT(calendar->markedDates(),
                ElementsAre(DateTime::fromDate(2007, 12, 31), DateTime::fromDate(2008, 1, 9),
                            DateTime::fromDate(2008, 3, 1)));
    // Clears the mark set at 14:30, since the time is dropped when unmarking too.
    calendar->setDateMarked(DateTime::fromParts(2008, 1, 9, 8, 0), false);
    calendar->setDateMarked(DateTime::fromDate(2008, 5, 5), false);  // never marked
    EXPECT_THAT(calendar->markedDates(),
                ElementsAre(DateTime::fromDate(2007, 12, 31), DateTime::fromDate(2008, 3, 1)));
    EXPECT_THAT(picks, IsEmpty());
}

TEST_F(MonthCalendarTest, OnlyRealChangesTellTheViews) {
    int changes = 0;
    calendar->subscribe([&] { ++changes; });
    calendar->setDateMarked(DateTime::fromDate(2008, 1, 9), true);
    calendar->setDateMarked(DateTime::fromDate(2008, 1, 9), true);
    calendar->setDateMarked(DateTime::fromDate(2008, 1, 10), false);
    calendar->showMonth(DateTime::fromDate(2008, 1, 30));
    // Only the first call counts. The date was then already marked, the 10th had no mark to clear,
    // and 30 January lies in the month already shown.
    EXPECT_EQ(changes, 1);
    calendar->showMonth(DateTime::fromDate(2008, 2, 12));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(calendar->month(), DateTime::fromDate(2008, 2, 1));
}

TEST_F(MonthCalendarTest, UserPickSetsTheValueShowsItsMonthAndRaisesChange) {
    DateTime valueSeen;
    // Replaces the handler from SetUp, so it has to fill picks itself. Reading the value inside
    // the handler shows that it is stored before Change is raised.
    calendar->onChange = [&](DateTime d) {
        picks.push_back(d);
        valueSeen = calendar->value();
    };
    EXPECT_TRUE(calendar->userPick(DateTime::fromParts(2008, 3, 14, 10, 0)));
    EXPECT_EQ(calendar->value(), DateTime::fromDate(2008, 3, 14));
    EXPECT_EQ(calendar->month(), DateTime::fromDate(2008, 3, 1));
    EXPECT_THAT(picks, ElementsAre(DateTime::fromDate(2008, 3, 14)));
    EXPECT_EQ(valueSeen, DateTime::fromDate(2008, 3, 14));
}

TEST_F(MonthCalendarTest, UserPickDoesNothingWhileTheControlIsDisabled) {
    // Enabled belongs to the surface, and the calendar consults it on a pick. The false result
    // goes with no change to value or month.
    surface.setEnabled(false);
    EXPECT_FALSE(calendar->userPick(DateTime::fromDate(2008, 3, 14)));
    EXPECT_EQ(calendar->value(), DateTime());
    EXPECT_EQ(calendar->month(), DateTime::fromDate(2008, 1, 1));
    EXPECT_THAT(picks, IsEmpty());
}

TEST_F(MonthCalendarTest, DateMarkedByName) {
    // The date index comes first and the value last. The number 1 is coerced to True, and the 3:00
    // PM part is dropped.
    std::vector<Variant> mark{Variant("1/9/2008 3:00 PM"), Variant(std::int32_t{1})};
    calendar->invoke("DateMarked", CallKind::Let, mark);
    EXPECT_TRUE(calendar->dateMarked(DateTime::fromDate(2008, 1, 9)));
    std::vector<Variant> read{Variant(DateTime::fromDate(2008, 1, 9))};
    EXPECT_EQ(calendar->invoke("datemarked", CallKind::Get, read), Variant(true));
    std::vector<Variant> none;
    EXPECT_VB_ERROR(calendar->invoke("Marked", CallKind::Get, none), 438);
    std::vector<Variant> bad{Variant("someday"), Variant(true)};
    // Text that is not a date fails in conversion with a type mismatch, unlike the unknown name
    // above, which gives 438.
    EXPECT_VB_ERROR(calendar->invoke("DateMarked", CallKind::Let, bad), 13);
}

}  // namespace
}  // namespace ebron::components
