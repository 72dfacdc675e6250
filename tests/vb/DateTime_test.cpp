// DateTime: serial dates and their parts, arithmetic along the time line, the VB texts.
#include "vb/DateTime.h"

#include <gtest/gtest.h>

#include "support/VbErrorMatchers.h"

namespace ebron::vb {
namespace {

// Checks DateTime against known serial numbers, where day 0 is 30 December 1899 and the fraction
// is the time of day. Much of the weight lies on dates before day zero, whose whole part counts
// backwards while the fraction still counts forwards from midnight. Arithmetic and differences
// therefore have to follow the real time line and not the stored number. The other tests cover the
// printed texts, weekdays, roll-over of odd month and day numbers, and the conversion between
// serial days and calendar dates.
TEST(DateTime, GeneralTextLeavesOutMidnightAndTheZeroDate) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // Midnight drops the time and day zero drops the date. When both apply, the time is kept so
    // that the text is not empty. In -1.25 the day is -1 and the time is 0.25 of a day, or 6:00.
    const Case cases[] = {
        {DateTime(0.0), "12:00:00 AM"},
        {DateTime(1.0), "12/31/1899"},
        {DateTime::fromDate(1899, 12, 30), "12:00:00 AM"},
        {DateTime(0.5), "12:00:00 PM"},
        {DateTime::fromParts(2000, 1, 1, 23, 59), "1/1/2000 11:59:00 PM"},
        {DateTime::fromParts(2024, 11, 5, 0, 5, 9), "11/5/2024 12:05:09 AM"},
        {DateTime(-1.25), "12/29/1899 6:00:00 AM"},
        {DateTime(-0.25), "6:00:00 AM"},  // the date of -0.25 is still day zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.generalText(), c.text);
    }
}

TEST(DateTime, FixedTexts) {
    // The fixed date forms print day zero as a date, where generalText leaves it out.
    EXPECT_EQ(DateTime(0.0).mmddyyyyText(), "12/30/1899");
    EXPECT_EQ(DateTime::fromParts(2024, 3, 5, 14, 0).mmddyyyyText(), "03/05/2024");
    EXPECT_EQ(DateTime(0.0).shortDateText(), "12/30/1899");
    EXPECT_EQ(DateTime::fromDate(2000, 1, 1).longTimeText(), "12:00:00 AM");
    EXPECT_EQ(DateTime::fromTime(13, 5, 9).longTimeText(), "1:05:09 PM");
    EXPECT_EQ(DateTime::fromTime(12, 0).longTimeText(), "12:00:00 PM");
}

TEST(DateTime, NegativeSerialKeepsItsTimeInTheFractionMagnitude) {
    // The whole part -1 gives 29 December and the size of the fraction, 0.25, gives 6:00. Reading
    // -1.25 as a plain point on a number line would give 18:00 on 28 December.
    const DateTime d(-1.25);
    EXPECT_EQ(d.year(), 1899);
    EXPECT_EQ(d.month(), 12);
    EXPECT_EQ(d.day(), 29);
    EXPECT_EQ(d.hour(), 6);
    EXPECT_EQ(d.minute(), 0);
    EXPECT_EQ(d.datePart(), DateTime(-1.0));
    EXPECT_EQ(d.timePart(), DateTime(0.25));
    // Going the other way, 18:00 is 0.75 of a day and is subtracted from -1, giving -1.75.
    EXPECT_EQ(DateTime::fromParts(1899, 12, 29, 18, 0), DateTime(-1.75));
}

TEST(DateTime, AddMinutesAndDaysCrossZero) {
    // 29 December 6:00 plus 18 hours is midnight on day zero. Adding 0.75 to the stored -1.25
    // would give -0.5, which means noon on that day.
    EXPECT_EQ(DateTime(-1.25).addMinutes(18 * 60), DateTime(0.0));
    EXPECT_EQ(DateTime(-1.25).addMinutes(24 * 60), DateTime(0.25));
    const DateTime back = DateTime(0.25).addMinutes(-12 * 60);
    EXPECT_EQ(back, DateTime(-1.75));
    EXPECT_EQ(back.generalText(), "12/29/1899 6:00:00 PM");
    // One day before 0.25 is 29 December 6:00, stored as -1.25. Subtracting 1 from the number
    // would give -0.75, still a time on day zero.
    EXPECT_EQ(DateTime(0.25).addDays(-1), DateTime(-1.25));
    EXPECT_EQ(DateTime::fromParts(2000, 2, 28, 10, 0).addDays(1),
              DateTime::fromParts(2000, 2, 29, 10, 0));
    EXPECT_EQ(DateTime::fromParts(2000, 1, 1, 23, 30).addMinutes(45),
              DateTime::fromParts(2000, 1, 2, 0, 15));
}

TEST(DateTime, TimeRoundingUpToMidnightMovesTheDateOn) {
    const double almostDay = 86399.6 / 86400.0;  // rounds to the next whole second, 24:00:00
    const DateTime after(36526.0 + almostDay);
    // The carry has to reach the date as well as the time. If only the seconds wrapped to 0, the
    // value would read as midnight at the start of 1 January, almost a day too early.
    EXPECT_EQ(after.datePart(), DateTime(36527.0));
    EXPECT_EQ(after.secondsOfDay(), 0);
    EXPECT_EQ(after.generalText(), "1/2/2000");

    // Before zero the next midnight lies toward zero: -1.99999... is 30 December at midnight.
    const DateTime before(-1.0 - almostDay);
    EXPECT_EQ(before.datePart(), DateTime(0.0));
    EXPECT_EQ(before.day(), 30);
    EXPECT_EQ(before.generalText(), "12:00:00 AM");
}

TEST(DateTime, Weekday) {
    struct Case {
        DateTime value;
        int weekday;  // 1 = Sunday
    };
    // The time of day must not shift the result, so 1.75 is still Sunday, 31 December 1899.
    // Negative days need a remainder that stays positive: -7 falls on Saturday just as day 0 does.
    const Case cases[] = {
        {DateTime::fromDate(2000, 1, 1), 7},
        {DateTime(0.0), 7},
        {DateTime(1.75), 1},
        {DateTime(-1.25), 6},
        {DateTime(-7.0), 7},
        {DateTime::fromDate(2024, 1, 1), 2},
        {DateTime::fromDate(1776, 7, 4), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.serial());
        EXPECT_EQ(c.value.weekday(), c.weekday);
    }
    EXPECT_EQ(weekdayName(1), "Sunday");
    EXPECT_EQ(weekdayName(7), "Saturday");
    // Names exist for 1 to 7 only, and the numbers on either side raise an error.
    EXPECT_VB_ERROR(weekdayName(0), err::InvalidProcedureCall);
    EXPECT_VB_ERROR(weekdayName(8), err::InvalidProcedureCall);
}

TEST(DateTime, FromDateRollsOverLikeDateSerial) {
    EXPECT_EQ(DateTime::fromDate(2000, 1, 1).serial(), 36526.0);
    EXPECT_EQ(DateTime::fromDate(2000, 13, 1), DateTime::fromDate(2001, 1, 1));
    EXPECT_EQ(DateTime::fromDate(2000, 0, 1), DateTime::fromDate(1999, 12, 1));
    // Month 0 is December of the year before, so month -12 lies twelve months earlier still, in
    // December 1998.
    EXPECT_EQ(DateTime::fromDate(2000, -12, 15), DateTime::fromDate(1998, 12, 15));
    // Day 0 is the last day of the previous month, which in the leap year 2000 is 29 February.
    EXPECT_EQ(DateTime::fromDate(2000, 3, 0), DateTime::fromDate(2000, 2, 29));
    EXPECT_EQ(DateTime::fromDate(2001, 2, 29), DateTime::fromDate(2001, 3, 1));
    EXPECT_EQ(DateTime::fromDate(1999, 12, 32), DateTime::fromDate(2000, 1, 1));
}

TEST(DateTime, CivilConversionRoundTripsAcrossTheVbRange) {
    // 1 January 100 to 31 December 9999.
    for (std::int64_t day = -657434; day <= 2958465; day += 997) {
        const CivilDate c = civilFromSerialDay(day);
        // An ASSERT ends the test at the first bad day, where an EXPECT could repeat the failure
        // for thousands of samples.
        ASSERT_EQ(serialDayFromCivil(c.year, c.month, c.day), day);
        ASSERT_GE(c.month, 1);
        ASSERT_LE(c.month, 12);
        ASSERT_GE(c.day, 1);
        ASSERT_LE(c.day, 31);
    }
    // Both ends are checked by hand because steps of 997 days from the first day do not land on
    // the last one.
    EXPECT_EQ(serialDayFromCivil(100, 1, 1), -657434);
    EXPECT_EQ(serialDayFromCivil(9999, 12, 31), 2958465);
}

TEST(DateTime, MinutesBetweenCountsMinuteBoundaries) {
    const DateTime eight = DateTime::fromParts(2000, 1, 1, 8, 0);
    EXPECT_EQ(DateTime::minutesBetween(eight, DateTime::fromParts(2000, 1, 1, 9, 30)), 90);
    EXPECT_EQ(DateTime::minutesBetween(DateTime::fromParts(2000, 1, 1, 9, 30), eight), -90);
    // Seconds are dropped from both ends before counting. 59 seconds within one minute count as 0,
    // while the single second from 8:00:59 to 8:01:00 counts as 1.
    EXPECT_EQ(DateTime::minutesBetween(eight, DateTime::fromParts(2000, 1, 1, 8, 0, 59)), 0);
    EXPECT_EQ(DateTime::minutesBetween(DateTime::fromParts(2000, 1, 1, 8, 0, 59),
                                       DateTime::fromParts(2000, 1, 1, 8, 1, 0)),
              1);
    EXPECT_EQ(DateTime::minutesBetween(DateTime::fromParts(2000, 1, 1, 23, 50),
                                       DateTime::fromParts(2000, 1, 2, 0, 10)),
              20);
    // The real distance is 18 hours. The difference of the stored numbers is 1.25 days, which
    // would be 30 hours.
    EXPECT_EQ(DateTime::minutesBetween(DateTime(-1.25), DateTime(0.0)), 18 * 60);
}

TEST(DateTime, DaysBetweenCountsMidnights) {
    // Only two minutes pass, but midnight lies between them, so the answer is 1.
    EXPECT_EQ(DateTime::daysBetween(DateTime::fromParts(2000, 1, 1, 23, 59),
                                    DateTime::fromParts(2000, 1, 2, 0, 1)),
              1);
    EXPECT_EQ(DateTime::daysBetween(DateTime::fromDate(2000, 3, 1), DateTime::fromDate(2000, 2, 1)),
              -29);
    // These are 29 and 30 December, one midnight apart, although the stored numbers differ by 2.
    EXPECT_EQ(DateTime::daysBetween(DateTime(-1.75), DateTime(0.25)), 1);
}

TEST(DateTime, PartsAndTimeOfDay) {
    const DateTime d = DateTime::fromParts(2024, 2, 29, 17, 45, 30);
    EXPECT_EQ(d.year(), 2024);
    EXPECT_EQ(d.month(), 2);
    EXPECT_EQ(d.day(), 29);
    EXPECT_EQ(d.hour(), 17);
    EXPECT_EQ(d.minute(), 45);
    EXPECT_EQ(d.second(), 30);
    EXPECT_EQ(d.secondsOfDay(), 17 * 3600 + 45 * 60 + 30);
    EXPECT_TRUE(d.hasTime());
    EXPECT_FALSE(d.datePart().hasTime());
    EXPECT_EQ(d.timePart(), DateTime::fromTime(17, 45, 30));
    EXPECT_LT(DateTime::fromTime(17, 45, 30).serial(), 1.0);
    // Both values fall on 29 December, and -1.25 is the later one at 6:00. It still sorts first,
    // so before day zero the order of values is not the order in time.
    EXPECT_LT(DateTime(-1.25), DateTime(-1.0));  // compares the stored number, as VB does
}

}  // namespace
}  // namespace ebron::vb
