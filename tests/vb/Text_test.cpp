// Text: Trim, Split, Left, Right, Mid, InStr and case-blind comparison.
#include "vb/Text.h"

#include <gtest/gtest.h>

#include "support/VbErrorMatchers.h"

namespace ebron::vb {
namespace {

using Parts = std::vector<std::string>;

TEST(Text, TrimRemovesSpacesOnly) {
    EXPECT_EQ(trim("  a b  "), "a b");
    // The tabs are not stripped, and they also shield the space between "x" and the last tab, so
    // the text comes back whole.
    EXPECT_EQ(trim("\tx \t"), "\tx \t");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
}

TEST(Text, Split) {
    struct Case {
        const char* s;
        const char* delimiter;
        Parts parts;
    };
    // Delimiters are taken from the left without overlap: "a~~~b" at "~~" splits after "a" and
    // leaves "~b". Empty text gives no parts, while a lone delimiter gives two empty ones. An
    // empty delimiter leaves the text in one piece.
    const Case cases[] = {
        {"", "~", {}},
        {"a", "~", {"a"}},
        {"a~~b", "~", {"a", "", "b"}},
        {"~a~", "~", {"", "a", ""}},
        {"a~~b~~c", "~~", {"a", "b", "c"}},
        {"a~~~b", "~~", {"a", "~b"}},
        {"a~b~~c~d", "~~", {"a~b", "c~d"}},
        {"~~", "~~", {"", ""}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s) + " at " + c.delimiter);
        EXPECT_EQ(split(c.s, c.delimiter), c.parts);
    }
}

TEST(Text, LeftRightMid) {
    EXPECT_EQ(left("abcdef", 2), "ab");
    EXPECT_EQ(left("ab", 5), "ab");
    EXPECT_EQ(left("ab", 0), "");
    EXPECT_EQ(right("abcdef", 2), "ef");
    EXPECT_EQ(right("ab", 5), "ab");
    EXPECT_EQ(right("ab", 0), "");
    EXPECT_EQ(mid("abcdef", 1), "abcdef");
    EXPECT_EQ(mid("abcdef", 3), "cdef");
    EXPECT_EQ(mid("abcdef", 6), "f");
    // Positions count from 1. A start past the end gives an empty string, whereas a start of 0 is
    // an error, even when a length is given.
    EXPECT_EQ(mid("abcdef", 7), "");
    EXPECT_EQ(mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(mid("abcdef", 5, 10), "ef");
    EXPECT_EQ(mid("abcdef", 9, 1), "");
    EXPECT_EQ(mid("abcdef", 2, 0), "");
    EXPECT_VB_ERROR(mid("abc", 0), err::InvalidProcedureCall);
    EXPECT_VB_ERROR(mid("abc", 0, 1), err::InvalidProcedureCall);
}

TEST(Text, ContainsIsCaseSensitiveLikeInStr) {
    EXPECT_TRUE(contains("Checked-In", "In"));
    EXPECT_FALSE(contains("Checked-In", "in"));
    EXPECT_FALSE(contains("ab", "abc"));
    EXPECT_TRUE(contains("abc", ""));
    // The empty text wins over the empty search string: nothing is found in "", although "" is
    // found in "abc".
    EXPECT_FALSE(contains("", ""));
}

TEST(Text, CaseBlindComparisonIsAscii) {
    EXPECT_TRUE(equalsIgnoreCase("CurrentDate", "currentdate"));
    EXPECT_TRUE(equalsIgnoreCase("", ""));
    EXPECT_FALSE(equalsIgnoreCase("Resource1", "Resource10"));
    // The two characters differ by 0x20, just as 'A' and 'a' do, so folding case by that bit alone
    // would make them match.
    EXPECT_FALSE(equalsIgnoreCase("a[", "A{"));            // '[' and '{' are not a case pair
    EXPECT_EQ(toLower("AbC-1\xC3\x89"), "abc-1\xC3\x89");  // bytes above ASCII unchanged
}

}  // namespace
}  // namespace ebron::vb
