/*
 * Checks the search for the next free start time on two levels. The FirstFreeMinute cases feed one
 * day's hours and busy intervals, as minutes since midnight, straight into the static
 * firstFreeMinute. The NextAvailable tests run find against a real practice database, where
 * business hours, appointments and blocking templates decide what is free and the search moves on
 * from day to day up to a horizon.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PracticeFixture.h"
#include "frontdesk/NextAvailableFinder.h"

namespace ebron::frontdesk::test {
namespace {

// Minutes since midnight, the unit of firstFreeMinute: at(9, 15) is 555.
constexpr int at(int hour, int minute = 0) {
    return hour * 60 + minute;
}

// One day for firstFreeMinute. Times are minutes since midnight, slot and length are minutes, and
// a busy interval leaves its end minute free. An expected value of nullopt means that nothing fits
// before closing.
struct DayCase {
    const char* name;
    int from;
    int open;
    int close;
    int slot;
    int length;
    std::vector<NextAvailableFinder::Interval> busy;
    std::optional<int> expected;
};

class FirstFreeMinute : public ::testing::TestWithParam<DayCase> {};

TEST_P(FirstFreeMinute, FindsTheFirstFreeGridStart) {
    const DayCase& c = GetParam();
    EXPECT_EQ(
        NextAvailableFinder::firstFreeMinute(c.from, c.open, c.close, c.slot, c.length, c.busy),
        c.expected);
}

// Candidates lie on multiples of the slot counted from midnight. From 9:07 (547) with 15-minute
// slots the next is 555, or 9:15. A busy end of 8:50 (530) rounds up to 540, or 9:00. Opening at
// 7:30 with hourly slots gives 8:00. The whole length must fit: the gap from 9:00 to 9:15 is too
// short for 30 minutes, and an hour from 16:30 would run past 17:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstFreeMinute,
    ::testing::Values(
        DayCase{"EmptyDayFromBeforeOpening", at(6), at(8), at(17), 15, 0, {}, at(8)},
        DayCase{"FromInsideASlotTakesTheNext", at(9, 7), at(8), at(17), 15, 0, {}, at(9, 15)},
        DayCase{"FromOnASlotStartTakesIt", at(9, 15), at(8), at(17), 15, 0, {}, at(9, 15)},
        DayCase{"AfterAnAppointment", at(8), at(8), at(17), 15, 0, {{at(8), at(9)}}, at(9)},
        DayCase{
            "AnOddEndRoundsUpToTheGrid", at(8), at(8), at(17), 15, 0, {{at(8), at(8, 50)}}, at(9)},
        DayCase{"AGapTooShortIsSkipped",
                at(8),
                at(8),
                at(17),
                15,
                30,
                {{at(8), at(9)}, {at(9, 15), at(10)}},
                at(10)},
        DayCase{"ChainedAndOverlappingAppointments",
                at(8),
                at(8),
                at(17),
                30,
                0,
                {{at(8), at(9)}, {at(8, 30), at(10)}, {at(10), at(11)}},
                at(11)},
        DayCase{"AnAppointmentBeforeFromDoesNotMatter",
                at(13),
                at(8),
                at(17),
                15,
                0,
                {{at(8), at(12)}},
                at(13)},
        DayCase{"FullUntilClosing", at(8), at(8), at(17), 15, 0, {{at(8), at(17)}}, std::nullopt},
        DayCase{"TheLastSlotFitsExactly", at(16, 45), at(8), at(17), 15, 0, {}, at(16, 45)},
        DayCase{"ALongBlockDoesNotFitBeforeClosing",
                at(16, 30),
                at(8),
                at(17),
                15,
                60,
                {},
                std::nullopt},
        DayCase{"FromAfterClosing", at(17), at(8), at(17), 15, 0, {}, std::nullopt},
        DayCase{"TheGridStartsAtMidnightNotAtOpening", at(7), at(7, 30), at(17), 60, 0, {}, at(8)},
        DayCase{"LongerThanTheDay", at(8), at(8), at(17), 15, 600, {}, std::nullopt},
        DayCase{"FiveMinuteSlots", at(9, 1), at(8), at(17), 5, 0, {{at(9), at(9, 12)}}, at(9, 15)},
        DayCase{"AnAppointmentEndingAtTheCandidateDoesNotBlockIt",
                at(9),
                at(8),
                at(17),
                10,
                0,
                {{at(8, 50), at(9)}, {at(9, 10), at(9, 20)}},
                at(9)}),
    [](const ::testing::TestParamInfo<DayCase>& info) { return info.param.name; });

// A day has 1440 minutes, which 7 does not divide, so its grid would not meet midnight evenly. A
// slot of 0 and a negative length are refused too.
TEST(FirstFreeMinuteLengths, SlotsThatDoNotDivideADayAreRefused) {
    EXPECT_THROW(NextAvailableFinder::firstFreeMinute(0, 0, 60, 7, 0, {}), std::invalid_argument);
    EXPECT_THROW(NextAvailableFinder::firstFreeMinute(0, 0, 60, 0, 0, {}), std::invalid_argument);
    EXPECT_THROW(NextAvailableFinder::firstFreeMinute(0, 0, 60, 15, -15, {}),
                 std::invalid_argument);
}

// The fixture's provider works Monday to Friday, 8:00 to 17:00, and has appointments on Monday
// 4 March 2024 from 9:00 to 9:30 and 10:00 to 10:15.
class NextAvailable : public PracticeFixture {
  protected:
    // The horizon counts days and includes the day of from.
    std::optional<QDateTime> find(const QDateTime& from, int slot = 15, int length = 0,
                                  qint64 resource = provider, int horizon = 90) {
        return NextAvailableFinder(*db).find(resource, from, slot, length, horizon);
    }

    void book(const QDateTime& start, const QDateTime& end,
              AppointmentStatus status = AppointmentStatus::Scheduled) {
        Appointment a = appointment(rosa, start, end);
        a.status = status;
        db->bookAppointment(a);
    }

    // The last argument decides whether the template makes its time busy or merely labels it.
    void block(const QDateTime& start, const QDateTime& end, bool blocks) {
        db->addTemplate(
            {0, provider, start, end, QStringLiteral("Block"), QStringLiteral("#C0C0C0"), blocks});
    }
};

TEST_F(NextAvailable, TheFirstFreeSlotOfTheDay) {
    EXPECT_EQ(find(on(monday(), 7)), on(monday(), 8));
    EXPECT_EQ(find(on(monday(), 9)), on(monday(), 9, 30));
    EXPECT_EQ(find(on(monday(), 9, 40)), on(monday(), 9, 45));
    // Thirty minutes from 9:45 would run into the 10:00 appointment, so the search goes on to its
    // end at 10:15.
    EXPECT_EQ(find(on(monday(), 9, 45), 15, 30), on(monday(), 10, 15));
}

TEST_F(NextAvailable, SecondsIntoASlotMeanItHasBegun) {
    // Dropping the seconds would return 8:00, a start that already lies before the time asked for.
    EXPECT_EQ(find(QDateTime(monday(), QTime(8, 0, 1))), on(monday(), 8, 15));
}

TEST_F(NextAvailable, BlockingTemplatesAreBusyOthersAreNot) {
    block(on(monday(), 8), on(monday(), 9), false);
    block(on(monday(), 10, 15), on(monday(), 13), true);
    EXPECT_EQ(find(on(monday(), 8)), on(monday(), 8));
    // From 10:00 the existing appointment leads to 10:15, where the blocking template takes over
    // until 13:00.
    EXPECT_EQ(find(on(monday(), 10)), on(monday(), 13));
}

// A cancelled appointment frees its time, but a no-show still holds it.
TEST_F(NextAvailable, CancelledAppointmentsLeaveTheirTimeFree) {
    book(on(monday(), 8), on(monday(), 9), AppointmentStatus::Cancelled);
    EXPECT_EQ(find(on(monday(), 8)), on(monday(), 8));
    book(on(monday(), 8), on(monday(), 8, 30), AppointmentStatus::NoShow);
    EXPECT_EQ(find(on(monday(), 8)), on(monday(), 8, 30));
}

TEST_F(NextAvailable, AFullDayMovesOnToTheNextWorkingDay) {
    book(on(monday(), 10, 15), on(monday(), 17));
    // The time of day in from applies to the first day alone; on Tuesday the search starts at
    // opening.
    EXPECT_EQ(find(on(monday(), 10)), on(monday().addDays(1), 8));
    const QDate friday = monday().addDays(4);
    book(on(friday, 8), on(friday, 17));
    // Saturday and Sunday have no business hours, so the search passes over them to Monday.
    EXPECT_EQ(find(on(friday, 8)), on(monday().addDays(7), 8));
    EXPECT_EQ(find(on(monday().addDays(5), 11)), on(monday().addDays(7), 8));
}

// The appointment starts on Monday, so looking only at those that start on Tuesday would miss it.
// Tuesday is opened at midnight to let the overlap show, and its end at 1:10 rounds up to 1:15.
TEST_F(NextAvailable, AnAppointmentFromTheDayBeforeBlocksTheMorning) {
    const QDate tuesday = monday().addDays(1);
    db->setBusinessHours({provider, 2, QTime(0, 0), QTime(17, 0)});
    book(on(monday(), 23), on(tuesday, 1, 10));
    EXPECT_EQ(find(on(tuesday, 0)), on(tuesday, 1, 15));
}

TEST_F(NextAvailable, NothingWithinTheHorizon) {
    // The room has no business hours in this fixture, so no day offers a slot.
    EXPECT_FALSE(find(on(monday(), 8), 15, 0, room));
    // A horizon of 1 covers Monday alone, which is over at 17:00. With 2 the search reaches
    // Tuesday.
    EXPECT_FALSE(find(on(monday(), 17), 15, 0, provider, 1));
    EXPECT_EQ(find(on(monday(), 17), 15, 0, provider, 2), on(monday().addDays(1), 8));
}

TEST_F(NextAvailable, RefusesASlotThatDoesNotDivideADay) {
    EXPECT_THROW(find(on(monday(), 8), 7), std::invalid_argument);
    // Also where no day would reach the check.
    EXPECT_THROW(find(on(monday(), 8), 7, 0, room), std::invalid_argument);
}

}  // namespace
}  // namespace ebron::frontdesk::test
