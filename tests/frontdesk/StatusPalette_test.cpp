// StatusPalette: one colour per status, in the control's form.

#include "frontdesk/StatusPalette.h"

#include <gtest/gtest.h>

#include <set>

namespace ebron::frontdesk::test {
namespace {

TEST(StatusPalette, ColoursAreTheControlsRedGreenBlueSumsAndDistinct) {
    EXPECT_EQ(StatusPalette::controlColor(QStringLiteral("#FF8000")), 33023);
    EXPECT_EQ(StatusPalette::controlColor(QStringLiteral("C0C000")), 49344);
    EXPECT_EQ(StatusPalette::controlColor(QStringLiteral("#zzzzzz")), 0);
    std::set<std::int32_t> colours;
    std::set<std::string> variables;
    for (const StatusPalette::Entry& e : StatusPalette::entries()) {
        colours.insert(StatusPalette::controlColor(e.status));
        variables.insert(e.variable);
        EXPECT_EQ(StatusPalette::hex(e.status), QString::fromLatin1(e.hex));
    }
    // GetStatus reads a colour back by the first variable equal to it: equal ones would merge.
    EXPECT_EQ(colours.size(), 6u);
    EXPECT_EQ(variables, (std::set<std::string>{"ccScheduled", "ccConfirmed", "ccCheckedIn",
                                                "ccCheckedOut", "ccNoShow", "ccCancelled"}));
}

}  // namespace
}  // namespace ebron::frontdesk::test
