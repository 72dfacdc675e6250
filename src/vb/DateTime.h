#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace ebron::vb {

/// A VB date-time: days since 30 December 1899 at midnight, the fraction being the time of
/// day. As in VB, a negative value carries its date in the integer part and its time of day in
/// the magnitude of the fraction: -1.25 is 29 December 1899, 6:00 AM. Comparisons compare the
/// stored number, as VB does. The zero value, "12:00:00 AM" on 30 December 1899, doubles as the
/// empty entry of date tables.
class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double serial) : serial_(serial) {}

    /// A date at midnight; month [1, 12], day [1, 31]. Out-of-range months and days roll over as
    /// DateSerial rolls them.
    static DateTime fromDate(int year, int month, int day);
    /// A time of day on 30 December 1899; hour [0, 23], minute and second [0, 59].
    static DateTime fromTime(int hour, int minute, int second = 0);
    static DateTime fromParts(int year, int month, int day, int hour, int minute, int second = 0);

    constexpr double serial() const { return serial_; }

    int year() const;
    int month() const;    // [1, 12]
    int day() const;      // [1, 31]
    int hour() const;     // [0, 23]
    int minute() const;   // [0, 59]
    int second() const;   // [0, 59]
    /// VB's weekday number, 1 = Sunday to 7 = Saturday.
    int weekday() const;

    /// The date without its time of day.
    DateTime datePart() const;
    /// The time of day on 30 December 1899.
    DateTime timePart() const;
    /// Whole seconds since midnight, [0, 86399].
    int secondsOfDay() const;
    bool hasTime() const { return secondsOfDay() != 0; }

    /// DateAdd("n", ...) and DateAdd("d", ...): moves along the time line, also across zero.
    DateTime addMinutes(std::int64_t minutes) const;
    DateTime addDays(std::int64_t days) const;
    /// DateDiff("n", from, to): minute boundaries crossed from `from` to `to`.
    static std::int64_t minutesBetween(DateTime from, DateTime to);
    /// DateDiff("d", from, to).
    static std::int64_t daysBetween(DateTime from, DateTime to);

    /// The general date text: "m/d/yyyy", "h:mm:ss AM/PM", or both separated by a blank; the
    /// date is left out on 30 December 1899 and the time at midnight; "12:00:00 AM" for zero.
    std::string generalText() const;
    /// "m/d/yyyy".
    std::string shortDateText() const;
    /// "h:mm:ss AM/PM".
    std::string longTimeText() const;
    /// Format(d, "mm/dd/yyyy").
    std::string mmddyyyyText() const;

    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.serial_ <=> b.serial_; }
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.serial_ == b.serial_; }

private:
    // Whole seconds on the linear time line, 0 = 30 December 1899 at midnight.
    std::int64_t linearSeconds() const;
    static DateTime fromLinearSeconds(std::int64_t seconds);

    double serial_ = 0.0;
};

/// Days since 30 December 1899 of a civil date (proleptic Gregorian calendar).
std::int64_t serialDayFromCivil(int year, int month, int day);

/// The civil date of a serial day.
struct CivilDate {
    int year;
    int month;  // [1, 12]
    int day;    // [1, 31]
};
CivilDate civilFromSerialDay(std::int64_t serialDay);

/// The full English name of a VB weekday number (1 = "Sunday").
std::string weekdayName(int weekday);

}  // namespace ebron::vb
