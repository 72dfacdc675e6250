#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vb/DateTime.h"
#include "vb/Variant.h"

namespace ebron::vb {

// VB's conversion functions. Each throws VbError: 13 (type mismatch) for a value that cannot be
// converted, 6 (overflow) for a number outside the target's range, 94 never (Empty converts to 0,
// "" or False as in VB).

/// CInt: rounds half to even; [-32768, 32767].
std::int16_t cint(const Variant& v);
/// CLng: rounds half to even; [-2147483648, 2147483647].
std::int32_t clng(const Variant& v);
double cdbl(const Variant& v);
float csng(const Variant& v);
/// CStr: numbers in VB's shortest form (up to 15 significant digits for a Double, 7 for a
/// Single), dates in the general date text, "True"/"False", "" for Empty; 13 for an object.
std::string cstr(const Variant& v);
/// CBool: numbers are true when not zero; "True"/"False" in any case, or numeric text.
bool cbool(const Variant& v);
/// CDate: numbers as serial dates; texts as parseDateText reads them.
DateTime cdate(const Variant& v);

/// Converts to the given kind by the function above of that kind; Empty and Object return the
/// value unchanged (Object: 13 unless the value is an object reference).
Variant coerce(const Variant& v, VarType to);

/// The number a VB numeric text stands for: blanks around it, a sign, digits with an optional
/// decimal point and exponent, or "&H" hexadecimal and "&O" octal (16-bit when they fit in four
/// hex digits, as VB reads them). Empty optional for anything else.
std::optional<double> parseNumber(std::string_view text);

/// The date-time a US date text stands for: "m/d/yyyy", "m/d/yyyy h:mm:ss AM/PM",
/// "m/d/yyyy h:mm AM/PM", "h:mm:ss AM/PM", "h:mm AM/PM", also with 24-hour times and without
/// seconds, blanks around them allowed. Empty optional for anything else.
std::optional<DateTime> parseDateText(std::string_view text);

/// Round half to even, as CInt, CLng and VB's integer conversions do.
double roundHalfEven(double v);

}  // namespace ebron::vb
