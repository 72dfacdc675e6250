/*
 * Converts between serial date numbers, civil dates, clock times and US-style text. Below zero a
 * serial is not linear, since its fraction counts away from its whole day, so arithmetic runs on
 * whole seconds: linearSeconds unfolds a serial, sums and floor divisions work on that count, and
 * fromLinearSeconds folds it back. The field getters and text functions read the same rounded
 * count, so the date and time of one value agree.
 */
#include "vb/DateTime.h"

#include <cmath>

#include "vb/VbError.h"

namespace ebron::vb {

namespace {
constexpr std::int64_t secondsPerDay = 86400;

// C++ division truncates toward zero; stepping down when the signs differ keeps remainders
// non-negative for the positive divisors used here: second -1 over 86400 is day -1, leaving second
// 86399.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::string twoDigits(int v) {
    std::string s = std::to_string(v);
    return v < 10 ? "0" + s : s;
}
}  // namespace

// Howard Hinnant's days_from_civil, shifted to VB's epoch.
std::int64_t serialDayFromCivil(int year, int month, int day) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its end, where it shifts no later month.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;                          // [0, 399]
    const std::int64_t mp = (month + 9) % 12;                        // [0, 11]
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;           // [0, 365]
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;  // [0, 146096]
    const std::int64_t unixDays = era * 146097 + doe - 719468;
    return unixDays + 25569;  // 1 January 1970 is serial day 25569
}

CivilDate civilFromSerialDay(std::int64_t serialDay) {
    const std::int64_t z = serialDay - 25569 + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;                                       // [0, 146096]
    // Takes out the leap days counted so far before dividing by 365. For serial day 0, doe is
    // 109511, yoe 299 and doy 304, which gives mp 9 and so 30 December 1899.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    const std::int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

std::string weekdayName(int weekday) {
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    if (weekday < 1 || weekday > 7) throw VbError(err::InvalidProcedureCall);
    return names[weekday - 1];
}

DateTime DateTime::fromDate(int year, int month, int day) {
    // DateSerial rolls months over into years and days over into months.
    const int m0 = month - 1;
    // Floor division also handles months below 1: month 0 gives a shift of -1 and month 12, month
    // 14 a shift of 1 and month 2.
    const int yearShift = static_cast<int>(floorDiv(m0, 12));
    const int m = m0 - yearShift * 12 + 1;
    // Only the month is normalised; the day is added as a plain offset, so day 0 is the last day
    // of the previous month.
    const std::int64_t first = serialDayFromCivil(year + yearShift, m, 1);
    return DateTime(static_cast<double>(first + day - 1));
}

DateTime DateTime::fromTime(int hour, int minute, int second) {
    return fromLinearSeconds(static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second);
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t days = static_cast<std::int64_t>(fromDate(year, month, day).serial());
    // Joined as linear seconds, because before day 0 the time has to be subtracted from the
    // serial, not added.
    return fromLinearSeconds(days * secondsPerDay + static_cast<std::int64_t>(hour) * 3600 +
                             minute * 60 + second);
}

std::int64_t DateTime::linearSeconds() const {
    // Rounded to the nearest second, as VB rounds when it takes a date-time apart.
    const double whole = std::trunc(serial_);
    const double fraction = std::fabs(serial_ - whole);
    // Comes to a full 86400 when the fraction is within half a second of midnight, which carries
    // into the next day. For -1.25 the sum below is -86400 + 21600 = -64800.
    std::int64_t seconds = std::llround(fraction * secondsPerDay);
    return static_cast<std::int64_t>(whole) * secondsPerDay + seconds;
}

DateTime DateTime::fromLinearSeconds(std::int64_t seconds) {
    const std::int64_t day = floorDiv(seconds, secondsPerDay);
    const std::int64_t sec = seconds - day * secondsPerDay;
    const double fraction = static_cast<double>(sec) / secondsPerDay;
    // Undoes linearSeconds: -64800 gives day -1 and 21600 seconds, so -1 - 0.25 = -1.25.
    return DateTime(day >= 0 ? static_cast<double>(day) + fraction
                             : static_cast<double>(day) - fraction);
}

int DateTime::secondsOfDay() const {
    const std::int64_t s = linearSeconds();
    return static_cast<int>(s - floorDiv(s, secondsPerDay) * secondsPerDay);
}

int DateTime::year() const {
    return civilFromSerialDay(static_cast<std::int64_t>(datePart().serial())).year;
}
int DateTime::month() const {
    return civilFromSerialDay(static_cast<std::int64_t>(datePart().serial())).month;
}
int DateTime::day() const {
    return civilFromSerialDay(static_cast<std::int64_t>(datePart().serial())).day;
}
int DateTime::hour() const {
    return secondsOfDay() / 3600;
}
int DateTime::minute() const {
    return secondsOfDay() / 60 % 60;
}
int DateTime::second() const {
    return secondsOfDay() % 60;
}

int DateTime::weekday() const {
    // A negative day leaves a remainder down to -6; adding 7 before the shift of 6 keeps the sum
    // positive: day -1 gives 5 + 1 = 6, a Friday.
    const std::int64_t d = static_cast<std::int64_t>(datePart().serial());
    // Serial day 0 (30 December 1899) was a Saturday (7).
    return static_cast<int>(((d % 7) + 7 + 6) % 7) + 1;
}

DateTime DateTime::datePart() const {
    // Taken from the rounded time line, so that a time of day rounding up to midnight moves the
    // date on (toward zero for a negative serial).
    return DateTime(static_cast<double>(floorDiv(linearSeconds(), secondsPerDay)));
}

DateTime DateTime::timePart() const {
    return DateTime(static_cast<double>(secondsOfDay()) / secondsPerDay);
}

DateTime DateTime::addMinutes(std::int64_t minutes) const {
    return fromLinearSeconds(linearSeconds() + minutes * 60);
}

DateTime DateTime::addDays(std::int64_t days) const {
    // On the raw serial, -1.25 plus 2 would be 0.75, 6 PM; the linear count gives 1.25, still 6
    // AM.
    return fromLinearSeconds(linearSeconds() + days * secondsPerDay);
}

std::int64_t DateTime::minutesBetween(DateTime from, DateTime to) {
    // Each end is floored to its minute first, so 10:00:59 to 10:01:00 counts 1 although one
    // second passes.
    return floorDiv(to.linearSeconds(), 60) - floorDiv(from.linearSeconds(), 60);
}

std::int64_t DateTime::daysBetween(DateTime from, DateTime to) {
    return floorDiv(to.linearSeconds(), secondsPerDay) -
           floorDiv(from.linearSeconds(), secondsPerDay);
}

std::string DateTime::shortDateText() const {
    const CivilDate c = civilFromSerialDay(static_cast<std::int64_t>(datePart().serial()));
    return std::to_string(c.month) + "/" + std::to_string(c.day) + "/" + std::to_string(c.year);
}

std::string DateTime::longTimeText() const {
    const int sod = secondsOfDay();
    const int h = sod / 3600;
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return std::to_string(h12) + ":" + twoDigits(sod / 60 % 60) + ":" + twoDigits(sod % 60) +
           (h < 12 ? " AM" : " PM");
}

std::string DateTime::mmddyyyyText() const {
    const CivilDate c = civilFromSerialDay(static_cast<std::int64_t>(datePart().serial()));
    std::string year = std::to_string(c.year);
    while (year.size() < 4) year.insert(year.begin(), '0');
    return twoDigits(c.month) + "/" + twoDigits(c.day) + "/" + year;
}

std::string DateTime::generalText() const {
    const bool hasDate = datePart().serial() != 0.0;
    const bool time = hasTime();
    if (hasDate && time) return shortDateText() + " " + longTimeText();
    if (hasDate) return shortDateText();
    return longTimeText();
}

}  // namespace ebron::vb
