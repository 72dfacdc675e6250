/*
 * Converts variants between VB types, with a double as the common ground for numbers. numericValue
 * yields that double, reading strings through readNumber, and the conversion functions then round
 * it or check its range for their own type. Date strings take a separate path through
 * DateTextReader. parseNumber and parseDateText answer bad text with an empty optional, while the
 * conversions that take a Variant throw TypeMismatch for unreadable text and Overflow for numbers
 * out of range. coerce picks the conversion from a target type.
 */
#include "vb/Convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "vb/Object.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::vb {

namespace {

// Keeps unreadable text apart from a number that is too large, as numberFromText throws a
// different error for each.
enum class NumberStatus { Ok, NotNumber, OutOfRange };

// The value counts only when the status is Ok; a default result, as from "return {}", means
// NotNumber.
struct ParsedNumber {
    NumberStatus status = NumberStatus::NotNumber;
    double value = 0.0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitValue(char c, int base) {
    int d = -1;
    if (c >= '0' && c <= '9')
        d = c - '0';
    else if (c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
    // In base 8 the digits 8 and 9 fail this test and give -1; a character that is no digit
    // already holds -1 and passes it unchanged.
    return d < base ? d : -1;
}

// "&H" and "&O" texts: 16-bit when the value fits in 16 bits, else 32-bit, both signed.
ParsedNumber readRadixNumber(std::string_view digits, int base) {
    if (digits.empty()) return {};
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = digitValue(c, base);
        if (d < 0) return {};
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        // Testing after each digit keeps the next product below 2^36, so the 64-bit value cannot
        // wrap however long the text is.
        if (value > 0xFFFFFFFFu) return {NumberStatus::OutOfRange, 0.0};
    }
    double signedValue = static_cast<double>(value);
    if (value <= 0xFFFFu) {
        // &HFFFF reads as 65535 - 65536 = -1 and &H8000 as -32768, while &H10000 is past 16 bits
        // and stays 65536.
        if (value >= 0x8000u) signedValue -= 65536.0;
    } else if (value >= 0x80000000u) {
        signedValue -= 4294967296.0;
    }
    return {NumberStatus::Ok, signedValue};
}

// Checks the grammar of the whole text first, then lets from_chars compute the value. The digit
// counts gathered on the way serve to tell overflow from underflow, which from_chars reports with
// the same error code.
ParsedNumber readDecimalNumber(std::string_view t) {
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    // from_chars accepts no leading plus sign, so the sign stays outside the number and is applied
    // at the end.
    const std::size_t numberStart = i;

    std::size_t intDigits = 0;  // without leading zeros
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        if (intDigits > 0 || t[i] != '0') ++intDigits;
        ++digits;
        ++i;
    }
    std::size_t fractionZeros = 0;  // zeros after the point before the first other digit
    bool fractionNonZero = false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            if (t[i] != '0') fractionNonZero = true;
            if (!fractionNonZero) ++fractionZeros;
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return {};
    long long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
        const std::size_t exponentStart = i;
        while (i < t.size() && isDigit(t[i])) {
            // The exponent stops growing once it reaches 100000, so it is at most 999999 and
            // cannot overflow; further digits are still consumed.
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
            ++i;
        }
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are not numbers.
        if (i == exponentStart) return {};
        if (negativeExponent) exponent = -exponent;
    }
    if (i != t.size()) return {};

    double value = 0.0;
    const std::string_view number = t.substr(numberStart);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small a magnitude reads as zero; too large a one overflows.
        const long long order = intDigits > 0
                                    ? static_cast<long long>(intDigits) - 1 + exponent
                                    : -static_cast<long long>(fractionZeros) - 1 + exponent;
        // order is the power of ten of the first nonzero digit: 1e400 gives 0 + 400 and overflows,
        // while 0.001e-400 gives -2 - 1 - 400 = -403 and reads as zero.
        if (order >= 0) return {NumberStatus::OutOfRange, 0.0};
        value = 0.0;
    } else if (ec != std::errc() || end != number.data() + number.size()) {
        return {};
    }
    return {NumberStatus::Ok, negative ? -value : value};
}

ParsedNumber readNumber(std::string_view text) {
    const std::string t = trim(text);
    // The prefix must come first: "-&H10" goes to the decimal reader and is refused there.
    if (t.size() >= 2 && t[0] == '&') {
        if (t[1] == 'H' || t[1] == 'h') return readRadixNumber(std::string_view(t).substr(2), 16);
        if (t[1] == 'O' || t[1] == 'o') return readRadixNumber(std::string_view(t).substr(2), 8);
        return {};
    }
    return readDecimalNumber(t);
}

double numberFromText(const std::string& text) {
    const ParsedNumber n = readNumber(text);
    if (n.status == NumberStatus::NotNumber) throw VbError(err::TypeMismatch);
    if (n.status == NumberStatus::OutOfRange) throw VbError(err::Overflow);
    return n.value;
}

// The value every numeric conversion starts from.
double numericValue(const Variant& v) {
    switch (v.type()) {
        case VarType::Empty:
            return 0.0;
        case VarType::Integer:
            return v.integer();
        case VarType::Long:
            return v.longValue();
        case VarType::Single:
            return v.single();
        case VarType::Double:
            return v.dbl();
        case VarType::Date:
            return v.date().serial();
        case VarType::String:
            return numberFromText(v.string());
        case VarType::Boolean:
            // True is -1 in VB, so cint of True gives -1 and not 1.
            return v.boolean() ? -1.0 : 0.0;
        case VarType::Object:
            break;
    }
    throw VbError(err::TypeMismatch);
}

double roundedInRange(const Variant& v, double lowest, double highest) {
    // Rounding comes before the range test: for an Integer 32767.4 fits, but 32767.5 rounds to
    // 32768 and overflows.
    const double r = roundHalfEven(numericValue(v));
    // A NaN fails both comparisons, so the negated form raises Overflow for it too; the callers'
    // integer casts would be undefined for a NaN.
    if (!(r >= lowest && r <= highest)) throw VbError(err::Overflow);
    return r;
}

// The general format drops trailing zeros and switches to an exponent when the number needs more
// integer digits than allowed: with 15 digits, 1e15 gives "1E+15".
std::string generalNumberText(double value, int significantDigits) {
    if (value == 0.0) return "0";  // also for -0
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         std::chars_format::general, significantDigits);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

// VB's date range: 1 January 100 to 31 December 9999, times of day included.
constexpr double firstSerial = -657435.0;  // exclusive
constexpr double lastSerial = 2958466.0;   // exclusive

DateTime dateFromSerial(double serial) {
    // Serials below zero carry the time of day away from zero, so -657434.75 is still 1 January
    // 100, at 18:00; that is why the lower limit lies a full day below -657434. A NaN also ends in
    // Overflow here.
    if (!(serial > firstSerial && serial < lastSerial)) throw VbError(err::Overflow);
    return DateTime(serial);
}

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Reads the date and time texts parseDateText accepts, left to right.
class DateTextReader {
  public:
    explicit DateTextReader(std::string_view text) : text_(text) {}

    // A slash anywhere means that a date must come first, with an optional time after it; without
    // one the whole text must be a time. Both paths insist on reaching the end of the text.
    std::optional<DateTime> read() {
        skipBlanks();
        const bool hasDate = text_.find('/') != std::string_view::npos;
        int year = 0, month = 0, day = 0;
        if (hasDate) {
            if (!readDate(year, month, day)) return std::nullopt;
            const std::size_t before = pos_;
            skipBlanks();
            if (atEnd()) return DateTime::fromDate(year, month, day);
            // Something follows the year with no blank between, which is refused.
            if (pos_ == before) return std::nullopt;
        }
        int hour = 0, minute = 0, second = 0;
        if (!readTime(hour, minute, second)) return std::nullopt;
        skipBlanks();
        if (!atEnd()) return std::nullopt;
        if (hasDate) return DateTime::fromParts(year, month, day, hour, minute, second);
        return DateTime::fromTime(hour, minute, second);
    }

  private:
    bool atEnd() const { return pos_ == text_.size(); }

    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    bool accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // An unsigned number of 1 to maxDigits digits; `digits` receives how many it had.
    bool readNumber(std::size_t maxDigits, int& value, std::size_t& digits) {
        value = 0;
        digits = 0;
        while (pos_ < text_.size() && isDigit(text_[pos_])) {
            // A digit too many fails the number instead of being left for the next step, so
            // "123/1/2024" fails at the month. The small limits also keep value from overflowing.
            if (++digits > maxDigits) return false;
            value = value * 10 + (text_[pos_++] - '0');
        }
        return digits > 0;
    }

    bool readNumber(std::size_t maxDigits, int& value) {
        std::size_t digits = 0;
        return readNumber(maxDigits, value, digits);
    }

    bool readDate(int& year, int& month, int& day) {
        std::size_t yearDigits = 0;
        if (!readNumber(2, month) || !accept('/') || !readNumber(2, day) || !accept('/') ||
            !readNumber(4, year, yearDigits))
            return false;
        // Years of one or two digits get a century: 29 becomes 2029 and 30 becomes 1930. Longer
        // ones stand as written, but "099" and "0050" are refused.
        if (yearDigits <= 2)
            year += year < 30 ? 2000 : 1900;
        else if (year < 100)
            return false;
        // The month is tested before daysInMonth uses it as a table index, so this order matters.
        // 2/29/2023 fails, as that February has 28 days.
        return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
    }

    bool readTime(int& hour, int& minute, int& second) {
        if (!readNumber(2, hour) || !accept(':') || !readNumber(2, minute)) return false;
        second = 0;
        if (accept(':') && !readNumber(2, second)) return false;
        if (minute > 59 || second > 59) return false;
        skipBlanks();
        const std::string_view rest = text_.substr(pos_);
        if (rest.size() >= 2 && (rest[1] == 'M' || rest[1] == 'm')) {
            const bool am = rest[0] == 'A' || rest[0] == 'a';
            const bool pm = rest[0] == 'P' || rest[0] == 'p';
            if (!am && !pm) return false;
            if (hour < 1 || hour > 12) return false;
            // The remainder turns 12 into 0 before the afternoon offset is added: 12 AM gives 0,
            // 12 PM gives 12 and 3 PM gives 15.
            hour = hour % 12 + (pm ? 12 : 0);
            pos_ += 2;
            return true;
        }
        // Without a mark the hour is on the 24-hour clock. Leftover text is not judged here;
        // read() refuses it.
        return hour <= 23;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

double roundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    const double below = std::floor(v);
    const double diff = v - below;  // exact: below and v lie within a factor of two, or below is 0
    if (diff < 0.5) return below;
    if (diff > 0.5) return below + 1.0;
    // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, which is odd, so the result is -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// Unreadable text and overflow look the same to the caller here; a magnitude too small for a
// double still succeeds, as zero.
std::optional<double> parseNumber(std::string_view text) {
    const ParsedNumber n = readNumber(text);
    if (n.status != NumberStatus::Ok) return std::nullopt;
    return n.value;
}

std::optional<DateTime> parseDateText(std::string_view text) {
    return DateTextReader(text).read();
}

std::int16_t cint(const Variant& v) {
    if (v.type() == VarType::Integer) return v.integer();
    if (v.type() == VarType::String) {
        // Slot numbers and counts come as one to four plain digits: read them directly.
        const std::string& t = v.string();
        // Four digits reach 9999 at most, so the result fits 16 bits without a range check.
        // Signed, blank-padded or longer texts take the general path below.
        if (!t.empty() && t.size() <= 4 &&
            std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            int n = 0;
            for (char c : t) n = n * 10 + (c - '0');
            return static_cast<std::int16_t>(n);
        }
    }
    return static_cast<std::int16_t>(roundedInRange(v, -32768.0, 32767.0));
}

std::int32_t clng(const Variant& v) {
    if (v.type() == VarType::Long) return v.longValue();
    return static_cast<std::int32_t>(roundedInRange(v, -2147483648.0, 2147483647.0));
}

double cdbl(const Variant& v) {
    return numericValue(v);
}

float csng(const Variant& v) {
    if (v.type() == VarType::Single) return v.single();
    const double d = numericValue(v);
    // Infinities and NaN pass through to the cast; a finite value past the largest float must be
    // stopped, as casting it would be undefined.
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        throw VbError(err::Overflow);
    return static_cast<float>(d);
}

std::string cstr(const Variant& v) {
    switch (v.type()) {
        case VarType::Empty:
            return "";
        case VarType::Integer:
            return std::to_string(v.integer());
        case VarType::Long:
            return std::to_string(v.longValue());
        case VarType::Single:
            // Seven digits hide the noise that widening exposes: a Single 0.1 widens to about
            // 0.10000000149 and still prints as "0.1".
            return generalNumberText(v.single(), 7);
        case VarType::Double:
            return generalNumberText(v.dbl(), 15);
        case VarType::Date:
            return v.date().generalText();
        case VarType::String:
            return v.string();
        case VarType::Boolean:
            return v.boolean() ? "True" : "False";
        case VarType::Object:
            break;
    }
    throw VbError(err::TypeMismatch);
}

bool cbool(const Variant& v) {
    switch (v.type()) {
        case VarType::Boolean:
            return v.boolean();
        case VarType::String: {
            const std::string t = trim(v.string());
            if (equalsIgnoreCase(t, "True")) return true;
            if (equalsIgnoreCase(t, "False")) return false;
            // Text that is neither word must be a number: "0" is false, "2" is true and "yes"
            // throws TypeMismatch.
            return numberFromText(t) != 0.0;
        }
        default:
            return numericValue(v) != 0.0;
    }
}

DateTime cdate(const Variant& v) {
    switch (v.type()) {
        case VarType::Date:
            return v.date();
        case VarType::String: {
            // A string is read as date or time text and not as a serial, so "45000" throws
            // TypeMismatch although the number 45000 converts.
            const std::optional<DateTime> d = parseDateText(v.string());
            if (!d) throw VbError(err::TypeMismatch);
            return *d;
        }
        case VarType::Object:
            throw VbError(err::TypeMismatch);
        default:
            return dateFromSerial(numericValue(v));
    }
}

Variant coerce(const Variant& v, VarType to) {
    switch (to) {
        // Empty as the target asks for no conversion, so the value keeps its own type.
        case VarType::Empty:
            return v;
        case VarType::Integer:
            return cint(v);
        case VarType::Long:
            return clng(v);
        case VarType::Single:
            return csng(v);
        case VarType::Double:
            return cdbl(v);
        case VarType::Date:
            return cdate(v);
        case VarType::String:
            return cstr(v);
        case VarType::Boolean:
            return cbool(v);
        case VarType::Object:
            // Nothing is converted into an object; the value must already be one.
            if (!v.isObject()) throw VbError(err::TypeMismatch);
            return v;
    }
    return v;
}

}  // namespace ebron::vb
