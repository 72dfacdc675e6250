// Convert: CInt, CLng, CDbl, CSng, CStr, CBool, CDate, coerce, and the number and date texts
// they read.
#include "vb/Convert.h"

#include <gtest/gtest.h>

#include "support/VbErrorMatchers.h"
#include "vb/Object.h"

namespace ebron::vb {
namespace {

// Runs tables of values through the VB conversions and the text parsers beneath them, comparing
// either the result or the error number. Most tests pass Variants of several kinds to one
// function, then check the inputs it must refuse. Two errors are kept apart throughout:
// TypeMismatch for input that cannot be read as the target type, and Overflow for a readable value
// outside its range. Thing supplies an object without a value to convert, since its invoke refuses
// every member.
class Thing : public Object {
  public:
    std::string typeName() const override { return "Thing"; }
    Variant invoke(std::string_view, CallKind, std::vector<Variant>&) override {
        throw VbError(err::NoSuchMember);
    }
};

// Fixes the Variant to a 16-bit Integer, which a plain int literal would not do. Pass only values
// that fit, as the cast does not check.
Variant i16(int v) {
    return Variant(static_cast<std::int16_t>(v));
}
// The 32-bit counterpart, for cases where the kind of the input matters and not just its number.
Variant i32(std::int32_t v) {
    return Variant(v);
}

TEST(Convert, RoundHalfEven) {
    // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the sign makes no
    // difference. Inputs just off the tie, such as 2.4999 and 2.5001, go to the nearer number. The
    // sum 1e15 + 0.5 is still exact in a double and therefore a real tie.
    const std::pair<double, double> cases[] = {
        {2.5, 2},  {3.5, 4},     {-2.5, -2},         {-3.5, -4},       {0.5, 0},
        {-0.5, 0}, {1.5, 2},     {2.4999, 2},        {2.5001, 3},      {-2.5001, -3},
        {7.0, 7},  {-0.0001, 0}, {1e15 + 0.5, 1e15}, {32767.5, 32768},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        // Compared with ==, a result of negative zero also passes as 0, as may arise from -0.5.
        EXPECT_EQ(roundHalfEven(in), out);
    }
}

TEST(Convert, CIntConvertsEveryScalarKind) {
    struct Case {
        Variant in;
        int out;
    };
    // Text is read as a number first and then rounded like one, so "2.5" gives 2 and "3.5" gives
    // 4. Hex and octal texts that fit 16 bits are taken as signed: &HFFFF is 65535 as a bit
    // pattern and reads as -1, and &O177777 is the same pattern. Dates convert through their
    // serial number, and True counts as -1.
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {2.5f, 2},
        {i32(-32768), -32768},
        {Variant(), 0},
        {true, -1},
        {false, 0},
        {DateTime(2.5), 2},
        {DateTime(3.5), 4},
        {"  12  ", 12},
        {"2.5", 2},
        {"3.5", 4},
        {"-1.5E1", -15},
        {"+7", 7},
        {"1e3", 1000},
        {".5", 0},
        {"5.", 5},
        {"&HFF", 255},
        {"&hff", 255},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H7FFF", 32767},
        {"&O17", 15},
        {"&O177777", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cstr(c.in));
        EXPECT_EQ(cint(c.in), c.out);
    }
}

TEST(Convert, CIntFailures) {
    // Empty or blank text is an error here, although the Empty Variant converts to 0. Blanks are
    // allowed around a number but not inside it, as "- 1" shows.
    for (const char* text : {"", "   ", "abc", "12abc", "1.2.3", "&H", "&HG", "&X1", "e5", ".",
                             "1e", "- 1", "0x10", "1,000"}) {
        SCOPED_TRACE(text);
        EXPECT_VB_ERROR(cint(text), err::TypeMismatch);
    }
    EXPECT_VB_ERROR(cint(Variant::nothing()), err::TypeMismatch);
    EXPECT_VB_ERROR(cint(Variant(std::make_shared<Thing>())), err::TypeMismatch);

    // The range is checked after rounding: 32767.5 becomes 32768 and -32768.6 becomes -32769, both
    // just outside. "&H10000" needs 17 bits and so is 65536, not a wrapped 16-bit value. "1e400"
    // is well-formed but beyond a double, which counts as Overflow and not as TypeMismatch.
    const Variant overflows[] = {32767.5, -32768.6,  i32(32768), i32(-32769),
                                 "40000", "&H10000", 1e300,      "1e400"};
    for (const Variant& v : overflows) {
        SCOPED_TRACE(cstr(v));
        EXPECT_VB_ERROR(cint(v), err::Overflow);
    }
    EXPECT_EQ(cint(-32768.5), -32768);  // ties go to the even neighbour, which is in range
}

TEST(Convert, CLng) {
    EXPECT_EQ(clng("&H8000"), -32768);  // four hex digits are a 16-bit value
    EXPECT_EQ(clng("&H10000"), 65536);
    // The leading zero does not widen the value. 0FFFF still fits 16 bits and reads as -1, while
    // 10000 above does not fit and stays 65536.
    EXPECT_EQ(clng("&H0FFFF"), -1);
    EXPECT_EQ(clng("&HFFFFFFFF"), -1);
    // The lowest 32-bit value is written as a subtraction because 2147483648 is too large for an
    // int literal.
    EXPECT_EQ(clng("&H80000000"), -2147483647 - 1);
    // The tie falls to the even 2147483646. In the same way 2147483647.5 below goes up to
    // 2147483648, which no longer fits, and -2147483648.5 comes back into range.
    EXPECT_EQ(clng(2147483646.5), 2147483646);
    EXPECT_EQ(clng(-2147483648.5), -2147483647 - 1);
    EXPECT_EQ(clng(" 100000 "), 100000);
    EXPECT_EQ(clng(i16(-5)), -5);
    EXPECT_EQ(clng(DateTime::fromDate(2000, 1, 1)), 36526);
    EXPECT_VB_ERROR(clng(2147483647.5), err::Overflow);
    EXPECT_VB_ERROR(clng("&H100000000"), err::Overflow);
    EXPECT_VB_ERROR(clng(1e10), err::Overflow);
    EXPECT_VB_ERROR(clng("x"), err::TypeMismatch);
}

TEST(Convert, CDblAndCSng) {
    EXPECT_EQ(cdbl("1.5e-3"), 0.0015);
    EXPECT_EQ(cdbl("  -.5 "), -0.5);
    EXPECT_EQ(cdbl("1e-400"), 0.0);  // too small to hold reads as zero
    EXPECT_EQ(cdbl("&HFF"), 255.0);
    EXPECT_EQ(cdbl(DateTime(-1.25)), -1.25);
    EXPECT_EQ(cdbl(true), -1.0);
    EXPECT_EQ(cdbl(Variant()), 0.0);
    // A Single is widened as it stands. The result is the double nearest to nothing but 0.1f
    // itself, which differs from the double 0.1.
    EXPECT_EQ(cdbl(0.1f), static_cast<double>(0.1f));
    EXPECT_VB_ERROR(cdbl("1e400"), err::Overflow);
    EXPECT_VB_ERROR(cdbl("abc"), err::TypeMismatch);
    EXPECT_VB_ERROR(cdbl(Variant(std::make_shared<Thing>())), err::TypeMismatch);

    EXPECT_EQ(csng("0.1"), 0.1f);
    // 16777216 is 2 to the power 24, which a float holds exactly, so the comparison needs no
    // tolerance.
    EXPECT_EQ(csng(i32(16777216)), 16777216.0f);
    EXPECT_EQ(csng(true), -1.0f);
    // The number fits a Double but lies above the largest float, about 3.4E+38.
    EXPECT_VB_ERROR(csng(1e39), err::Overflow);
    EXPECT_VB_ERROR(csng(""), err::TypeMismatch);
}

TEST(Convert, CStrPrintsAsVb) {
    struct Case {
        Variant in;
        const char* out;
    };
    // Doubles are printed with at most 15 significant digits and Singles with at most 7, so 0.1 +
    // 0.2 shows as 0.3 and 16777216 as a Single shows as 1.677722E+07. The cases also fix where
    // the exponent form starts: 0.0001 is written out but 0.00001 is not, and 123456789012345 is
    // written out but 1E+15 is not. Negative zero loses its sign.
    const Case cases[] = {
        {i16(-5), "-5"},
        {i32(100000), "100000"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e20, "1E+20"},
        {-1.5e-7, "-1.5E-07"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15"},
        {-0.0, "0"},
        {100.0, "100"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {16777216.0f, "1.677722E+07"},
        {1234567.0f, "1234567"},
        {true, "True"},
        {false, "False"},
        {Variant(), ""},
        {"as is", "as is"},
        {DateTime::fromParts(2000, 1, 1, 23, 59), "1/1/2000 11:59:00 PM"},
        {DateTime(0.0), "12:00:00 AM"},
    };
    for (const Case& c : cases) {
        // The expected text labels the case, because cstr is itself under test here.
        SCOPED_TRACE(c.out);
        EXPECT_EQ(cstr(c.in), c.out);
    }
    EXPECT_VB_ERROR(cstr(Variant::nothing()), err::TypeMismatch);
    EXPECT_VB_ERROR(cstr(Variant(std::make_shared<Thing>())), err::TypeMismatch);
}

TEST(Convert, CBool) {
    struct Case {
        Variant in;
        bool out;
    };
    // Text may be the word True or False in any case, with blanks around it, or a number. Numbers
    // are true unless they are zero, so "-0.5" is true and "&H0" is false. Dates go by their
    // serial number.
    const Case cases[] = {
        {0.0, false},          {2.5, true},
        {i16(-1), true},       {i32(0), false},
        {Variant(), false},    {"True", true},
        {"TRUE", true},        {" true ", true},
        {"false", false},      {"0", false},
        {"1", true},           {"-0.5", true},
        {"&H0", false},        {DateTime(0.0), false},
        {DateTime(1.5), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cstr(c.in));
        EXPECT_EQ(cbool(c.in), c.out);
    }
    EXPECT_VB_ERROR(cbool("yes"), err::TypeMismatch);
    // Empty text fails, whereas the Empty Variant above is simply false.
    EXPECT_VB_ERROR(cbool(""), err::TypeMismatch);
    EXPECT_VB_ERROR(cbool(Variant::nothing()), err::TypeMismatch);
}

TEST(Convert, CDate) {
    // A number is taken as a serial date: day 36526 is 1 January 2000 and the fraction .5 is noon.
    EXPECT_EQ(cdate(36526.5), DateTime::fromParts(2000, 1, 1, 12, 0));
    EXPECT_EQ(cdate(i16(1)), DateTime(1.0));
    EXPECT_EQ(cdate(DateTime(-1.25)), DateTime(-1.25));
    EXPECT_EQ(cdate("1/1/2000 "), DateTime::fromDate(2000, 1, 1));
    EXPECT_EQ(cdate(Variant()), DateTime(0.0));
    // True is -1, which as a serial number is the day before day zero.
    EXPECT_EQ(cdate(true), DateTime(-1.0));
    EXPECT_EQ(cdate(false), DateTime(0.0));
    EXPECT_VB_ERROR(cdate("xyz"), err::TypeMismatch);
    // Text is read only as a date. The digits "36526" are refused although the number 36526 would
    // be accepted.
    EXPECT_VB_ERROR(cdate("36526"), err::TypeMismatch);
    EXPECT_VB_ERROR(cdate(Variant(std::make_shared<Thing>())), err::TypeMismatch);
    EXPECT_VB_ERROR(cdate(1e10), err::Overflow);
    EXPECT_VB_ERROR(cdate(-657435.0), err::Overflow);  // before 1 January 100
}

TEST(Convert, ParseDateTextAcceptsUsForms) {
    struct Case {
        const char* text;
        DateTime value;
    };
    // Two-digit years up to 29 fall in the 2000s and those from 30 in the 1900s. A text with only
    // a time lands on day zero, so its serial number is just the fraction. 12 AM is hour 0 and 12
    // PM is hour 12, and without AM or PM the hour runs on the 24-hour clock.
    const Case cases[] = {
        {"1/1/2000", DateTime::fromDate(2000, 1, 1)},
        {"1/1/2000 ", DateTime::fromDate(2000, 1, 1)},
        {"  12/31/1999 11:59:59 PM", DateTime::fromParts(1999, 12, 31, 23, 59, 59)},
        {"1/1/2000 11:59:00 PM", DateTime::fromParts(2000, 1, 1, 23, 59)},
        {"01/01/2000 11:59 pm", DateTime::fromParts(2000, 1, 1, 23, 59)},
        {"2/29/2000 12:00 AM", DateTime::fromDate(2000, 2, 29)},
        {"3/4/2000 12:30 PM", DateTime::fromParts(2000, 3, 4, 12, 30)},
        {"3/4/2000  13:05", DateTime::fromParts(2000, 3, 4, 13, 5)},
        {"12/30/1899", DateTime(0.0)},
        {"1:30 PM", DateTime::fromTime(13, 30)},
        {"1:30PM", DateTime::fromTime(13, 30)},
        {"12:15:10 am", DateTime::fromTime(0, 15, 10)},
        {"13:30", DateTime::fromTime(13, 30)},
        {"13:30:00", DateTime::fromTime(13, 30)},
        {"0:00", DateTime(0.0)},
        {"1/1/00", DateTime::fromDate(2000, 1, 1)},
        {"1/1/29", DateTime::fromDate(2029, 1, 1)},
        {"1/1/30", DateTime::fromDate(1930, 1, 1)},
        {"1/1/99", DateTime::fromDate(1999, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DateTime> parsed = parseDateText(c.text);
        // Stops the test when nothing was parsed, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.value);
    }
    // Even the last second of the day has to stay below 1, or the time would carry into the next
    // date.
    EXPECT_LT(parseDateText("11:59:59 PM")->serial(), 1.0);
}

TEST(Convert, ParseDateTextRejectsOtherTexts) {
    // The texts miss the accepted forms by one detail each or by range. 29 February 1900 is
    // refused because 1900 was no leap year, hour 13 cannot take PM, and hour 0 cannot take AM.
    // The year 0099 is not read as the two-digit 99.
    for (const char* text : {"",
                             "  ",
                             "abc",
                             "13/1/2000",
                             "0/1/2000",
                             "1/0/2000",
                             "2/30/2000",
                             "2/29/1900",
                             "4/31/2000",
                             "1/1/2000 24:00",
                             "1/1/2000 13:00 PM",
                             "0:30 AM",
                             "1:60",
                             "1:30:60",
                             "1/1/2000 1:30 XM",
                             "1/1",
                             "1/1/2000x",
                             "1/1/20000",
                             "12:30 PM extra",
                             "1/1/20001:30",
                             "1/1/0099",
                             "13",
                             "1:",
                             "1/1/2000 1:30 AM PM"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseDateText(text).has_value());
    }
}

TEST(Convert, ParseNumber) {
    EXPECT_EQ(parseNumber(" 1.5 "), 1.5);
    EXPECT_EQ(parseNumber("&HFFFF"), -1.0);
    EXPECT_EQ(parseNumber("-2E2"), -200.0);
    EXPECT_FALSE(parseNumber("abc").has_value());
    EXPECT_FALSE(parseNumber("").has_value());
    // The parser has only one way to fail, so a number too large for a double gives no value here,
    // where cdbl raises Overflow.
    EXPECT_FALSE(parseNumber("1e400").has_value());
    EXPECT_FALSE(parseNumber("\t5").has_value());  // blanks are spaces only
}

TEST(Convert, CoerceConvertsByKind) {
    EXPECT_EQ(coerce("3.5", VarType::Integer), i16(4));
    // 70000 would overflow an Integer but fits a Long, so the requested kind decides the range.
    EXPECT_EQ(coerce("70000", VarType::Long), i32(70000));
    EXPECT_EQ(coerce(i16(5), VarType::String), Variant("5"));
    EXPECT_EQ(coerce("0.5", VarType::Single), Variant(0.5f));
    EXPECT_EQ(coerce(i16(2), VarType::Double), Variant(2.0));
    EXPECT_EQ(coerce("1/1/2000", VarType::Date), Variant(DateTime::fromDate(2000, 1, 1)));
    EXPECT_EQ(coerce("false", VarType::Boolean), Variant(false));
    EXPECT_EQ(coerce(Variant(), VarType::Date), Variant(DateTime(0.0)));
    // Asking for Empty means no conversion, and the value comes back as it was.
    EXPECT_EQ(coerce(2.5, VarType::Empty), Variant(2.5));

    const Variant thing(std::make_shared<Thing>());
    // Object is the one target that converts nothing: references and Nothing pass through, and any
    // other value is a TypeMismatch.
    EXPECT_EQ(coerce(thing, VarType::Object), thing);
    EXPECT_EQ(coerce(Variant::nothing(), VarType::Object), Variant::nothing());
    EXPECT_VB_ERROR(coerce("x", VarType::Object), err::TypeMismatch);
    EXPECT_VB_ERROR(coerce("x", VarType::Integer), err::TypeMismatch);
    EXPECT_VB_ERROR(coerce(1e6, VarType::Integer), err::Overflow);
}

}  // namespace
}  // namespace ebron::vb
