// CInt, CLng, CDbl, CBool and CDate of host texts, and of the number the first eight bytes hold.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "FuzzCheck.h"
#include "vb/Convert.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace {

using ebron::fuzz::check;
namespace vb = ebron::vb;

// A conversion that fails raises 13 (not a number, not a date) or 6 (out of range) only.
template <class F>
auto attempt(F f) -> std::optional<decltype(f())> {
    // Turns failure into an empty result, so callers can compare success with their own
    // prediction. An exception other than VbError passes through and ends the run.
    try {
        return f();
    } catch (const vb::VbError& e) {
        check(e.number() == vb::err::TypeMismatch || e.number() == vb::err::Overflow,
              "a conversion fails with 13 or 6");
        return std::nullopt;
    }
}

bool inRange(double v, double lowest, double highest) {
    // NaN fails both comparisons and so counts as out of range.
    return v >= lowest && v <= highest;
}

// number is what v should read as, or empty when it is no finite number. Both conversions are
// predicted from it alone.
void integerConversions(const vb::Variant& v, std::optional<double> number) {
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const std::optional<double> rounded =
        number ? std::optional<double>(vb::roundHalfEven(*number)) : std::nullopt;

    const auto i = attempt([&] { return vb::cint(v); });
    // The range applies after rounding. 32767.4 succeeds as 32767 and 32767.5 fails as 32768,
    // while -32768.5 succeeds because it rounds to the even -32768.
    check(i.has_value() == (rounded && inRange(*rounded, -32768.0, 32767.0)),
          "CInt succeeds exactly for a number that rounds into [-32768, 32767]");
    if (i) {
        check(*i == *rounded, "CInt rounds half to even");
        check(vb::cint(vb::Variant(vb::cstr(vb::Variant(*i)))) == *i, "CInt(CStr(CInt(x)))");
    }

    const auto l = attempt([&] { return vb::clng(v); });
    // 2147483647.5 likewise rounds up to 2147483648 and must fail.
    check(l.has_value() == (rounded && inRange(*rounded, -2147483648.0, 2147483647.0)),
          "CLng succeeds exactly for a number that rounds into the Long range");
    if (l) {
        // Each Long is exact as a Double, so plain equality is sound.
        check(*l == *rounded, "CLng rounds half to even");
        check(vb::clng(vb::Variant(vb::cstr(vb::Variant(*l)))) == *l, "CLng(CStr(CLng(x)))");
    }
}

void textConversions(const std::string& text) {
    const vb::Variant v(text);
    const std::optional<double> number = vb::parseNumber(text);

    const auto d = attempt([&] { return vb::cdbl(v); });
    check(d.has_value() == number.has_value(), "CDbl reads the numbers parseNumber reads");
    if (d) {
        check(std::isfinite(*d), "a numeric text is finite");
        check(*d == *number, "CDbl gives parseNumber's value");
        const auto again = vb::parseNumber(vb::cstr(vb::Variant(*d)));
        // Rounding to 15 significant digits shifts a value by at most 5 parts in 10^15, which is
        // within this tolerance. For zero the tolerance is zero, so it must read back exactly.
        check(again && std::fabs(*again - *d) <= std::fabs(*d) * 1e-14,
              "CStr of a Double reads back to within 15 digits");
    }
    integerConversions(v, number);

    const auto b = attempt([&] { return vb::cbool(v); });
    // The two words are recognised in either case and with blanks around them; neither is a number
    // to parseNumber's rule below.
    const std::string trimmed = vb::trim(text);
    if (vb::equalsIgnoreCase(trimmed, "True") || vb::equalsIgnoreCase(trimmed, "False")) {
        check(b && *b == vb::equalsIgnoreCase(trimmed, "True"), "CBool of True and False");
    } else {
        check(b.has_value() == number.has_value(), "CBool of other texts reads a number");
        // number has a value here, because the check before it stops the run when only one of the
        // two does.
        if (b) check(*b == (*number != 0.0), "CBool is true for a number not zero");
    }

    const std::optional<vb::DateTime> parsed = vb::parseDateText(text);
    const auto date = attempt([&] { return vb::cdate(v); });
    check(date.has_value() == parsed.has_value(), "CDate reads the texts parseDateText reads");
    if (!parsed) return;
    // Dereferencing date relies on the check above, which ties its success to parsed.
    check(*date == *parsed, "CDate gives parseDateText's date");
    const double serial = parsed->serial();
    // Before day 0 the fraction still counts forward as time of day. 1 January 100 is -657434, and
    // its evening is close to -657435, so the bound is a whole day lower and exclusive.
    check(serial > -657435.0 && serial < 2958466.0, "a date text lies in 100 to 9999");
    const std::string general = parsed->generalText();
    check(vb::cstr(vb::Variant(*parsed)) == general, "CStr of a date is its general text");
    const std::optional<vb::DateTime> back = vb::parseDateText(general);
    // The date itself must match here; numberConversions can only ask for the same text.
    check(back && *back == *parsed, "a date text's general text reads back to the same date");
}

void numberConversions(double x) {
    const vb::Variant v(x);
    // NaN and infinities are passed as no number, so both integer conversions must fail for them.
    integerConversions(v, std::isfinite(x) ? std::optional<double>(x) : std::nullopt);
    // Past 1.79769313486231E+308 the 15 digits round up beyond the largest Double, and the text
    // overflows as it does in VB.
    if (std::fabs(x) <= 1.79769313486231e308) {
        const auto again = vb::parseNumber(vb::cstr(v));
        check(again && std::fabs(*again - x) <= std::fabs(x) * 1e-14,
              "CStr of a Double reads back to within 15 digits");
    }
    const auto date = attempt([&] { return vb::cdate(v); });
    // Both comparisons are false for NaN, so CDate must reject it too.
    check(date.has_value() == (x > -657435.0 && x < 2958466.0),
          "CDate of a number succeeds exactly in 100 to 9999");
    if (!date) return;
    // The text is to the second, so it reads back to a date of the same text.
    const std::string general = date->generalText();
    const std::optional<vb::DateTime> back = vb::parseDateText(general);
    check(back && back->generalText() == general, "a date's general text reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    textConversions(std::string(reinterpret_cast<const char*>(data), size));
    // Shorter inputs test only the text conversions; longer ones use their first eight bytes both
    // ways.
    if (size >= sizeof(double)) {
        double x;
        // Copying the bytes avoids reading a Double through a pointer that may not be aligned for
        // it. Any bit pattern can result.
        std::memcpy(&x, data, sizeof x);
        numberConversions(x);
    }
    return 0;
}
