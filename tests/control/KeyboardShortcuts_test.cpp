// KeyboardShortcuts: Ctrl+Z, Ctrl+O and Ctrl+S anywhere in the control, Ctrl+Q in the two
// comment fields, by character code with or without Shift; the key going on to its field; and
// FocusControl.

#include "control/KeyboardShortcuts.h"

#include <gtest/gtest.h>

#include "commands/InteractionFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::testing {
namespace {

using Strings = std::vector<std::string>;

// A control code is the letter's place in the alphabet, which is its character code with all but
// the low five bits dropped: 'O' (79) and 'o' (111) both give 15. That is why Shift makes no
// difference.
constexpr int ctrlO = 15;
constexpr int ctrlQ = 17;
constexpr int ctrlS = 19;
constexpr int ctrlZ = 26;

// Types keys into the control's text fields as a user would, then looks at the events the host
// got, the messages shown and the field's text. The press helper asserts that the field took the
// key, so it cannot be used where a key should be refused. A failed assertion there ends the
// helper but not the test that called it.
class KeyboardShortcutsTest : public InteractionFixture {
  protected:
    /// A key press in a field, as the user makes it.
    void press(const char* field, int code) { ASSERT_TRUE(text(field).userKey(code)); }
};

TEST_F(KeyboardShortcutsTest, EachControlWideShortcutWorksFromEveryTextField) {
    struct Case {
        int code;
        const char* event;
    };
    // Ctrl+S is not in this table because, with no appointment selected, it ends in a message
    // instead of an event.
    const Case cases[] = {
        {ctrlZ, "RefreshAllSchedules()"},
        {ctrlO, "PatientSearch()"},
    };
    const char* fields[] = {"txtPatName",         "txtAppComments",  "txtAppChiefComplaint",
                            "txtAppPriorAuthNum", "txtPatHomePhone", "txtAppRefProvider"};
    for (const Case& c : cases) {
        for (const char* field : fields) {
            SCOPED_TRACE(std::string(field) + " code " + std::to_string(c.code));
            // Cleared before every press, so the log must hold exactly one event per key and a
            // shortcut handled twice would fail. Focus must stay in the field that was typed in.
            clearLogs();
            press(field, c.code);
            EXPECT_EQ(host.log, Strings{c.event});
            EXPECT_EQ(platform.focusedWidget(), &text(field));
        }
    }
}

TEST_F(KeyboardShortcutsTest, CtrlZInThePatientNameRefreshesOnceAndLeavesTheText) {
    text("txtPatName").setText("Doe, Pat");
    press("txtPatName", ctrlZ);
    EXPECT_EQ(host.log, Strings{"RefreshAllSchedules()"});
    EXPECT_EQ(text("txtPatName").text(), "Doe, Pat");
}

TEST_F(KeyboardShortcutsTest, CtrlOEmptiesThePatientPanelBeforeTheSearch) {
    text("txtPatEID").setText("E1");
    text("txtPatName").setText("Doe, Pat");
    // A starting text that differs from the expected "", so a search event that was not raised
    // cannot pass for an emptied name.
    std::string nameDuringSearch = "not raised";
    // Runs while the key press is still being handled, which is the one moment that shows the
    // panel was emptied before the host was asked to search.
    host.on["PatientSearch"] = [&](std::vector<vb::Variant>&) {
        nameDuringSearch = text("txtPatName").text();
    };
    press("txtAppComments", ctrlO);
    EXPECT_EQ(nameDuringSearch, "");
    EXPECT_EQ(text("txtPatEID").text(), "");
}

TEST_F(KeyboardShortcutsTest, CtrlSRunsTheSaveWithItsOwnMessage) {
    // Shift+Ctrl+S produces the same code as Ctrl+S.
    for (const char* field : {"txtPatName", "txtAppPriorAuthNum"}) {
        SCOPED_TRACE(field);
        clearLogs();
        press(field, ctrlS);
        EXPECT_EQ(messages(), Strings{"No appointment has been selected"});
        // The save stops at its message, and the host hears nothing.
        EXPECT_TRUE(host.log.empty());
    }
}

TEST_F(KeyboardShortcutsTest, CtrlSSavesTheFocusedSlotsSelectedAppointment) {
    // Index 1 is slot 2, which the "2" written to txtResourceFocus below refers to. Slot, selected
    // appointment and focus must agree for the save to find what it has to store.
    giveResource(1, "R2");
    const auto a = addAppointment(1, "");
    a->setSelected(true);
    text("txtResourceFocus").setText("2");
    press("txtAppComments", ctrlS);
    EXPECT_EQ(host.log, Strings{"SaveAdditionalAppInfo(R2)"});
    // The control stays disabled after handing the save over, because this host does not answer by
    // enabling it again.
    EXPECT_FALSE(ctx().enabled());
}

TEST_F(KeyboardShortcutsTest, CtrlQOpensTheQuickCommentsOfTheFieldItIsTypedIn) {
    // Quick comments need a chart number; without one the shortcut gives a message, as the next
    // test shows.
    text("txtPatChartNumber").setText("C-1");
    text("txtAppChiefComplaint").setText("Cough");
    text("txtAppComments").setText("Late");
    struct Case {
        const char* field;
        Strings events;
    };
    // The event carries the field's current text and a word for which field it is. An empty list
    // means that Ctrl+Q raises nothing in that field.
    const Case cases[] = {
        {"txtAppChiefComplaint", {"QuickComments(Cough|Chief)"}},
        {"txtAppComments", {"QuickComments(Late|Comment)"}},
        {"txtPatName", {}},
        {"txtAppPriorAuthNum", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        clearLogs();
        press(c.field, ctrlQ);
        EXPECT_EQ(host.log, c.events);
    }
}

TEST_F(KeyboardShortcutsTest, CtrlQWithoutChartNumberShowsTheQuickCommentsMessage) {
    press("txtAppChiefComplaint", ctrlQ);
    EXPECT_EQ(messages(), Strings{"Please select a patient"});
    EXPECT_TRUE(host.log.empty());
}

TEST_F(KeyboardShortcutsTest, PlainLettersAreOrdinaryTyping) {
    // A plain 'z' is 122 and 'Z' is 90, neither of them the 26 of Ctrl+Z, so the letters are typed
    // and add up in order.
    for (int code : {'z', 'o', 's', 'q', 'Z', 'O', 'S', 'Q'}) press("txtAppComments", code);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_EQ(text("txtAppComments").text(), "zosqZOSQ");
}

TEST_F(KeyboardShortcutsTest, TheKeyStillReachesTheFieldAfterTheShortcut) {
    // Both handlers write to one list, so it shows which of them ran first.
    std::vector<std::string> order;
    host.on["RefreshAllSchedules"] = [&](std::vector<vb::Variant>&) { order.push_back("event"); };
    text("txtAppPriorAuthNum").onKeyPress = [&](int code) {
        order.push_back("field got " + std::to_string(code));
    };
    press("txtAppPriorAuthNum", ctrlZ);
    press("txtAppPriorAuthNum", 'A');
    // The shortcut's event comes first and the field's own handler gets the same code afterwards.
    // Code 26 reaches that handler but adds no character, so the text is just "A".
    EXPECT_EQ(order, (Strings{"event", "field got 26", "field got 65"}));
    EXPECT_EQ(text("txtAppPriorAuthNum").text(), "A");
}

TEST_F(KeyboardShortcutsTest, AFailingShortcutIsReportedAndItsKeyStillReachesTheField) {
    // The host's handler fails in the middle of the shortcut. The error must end up in the
    // platform's error list and must not stop the key on its way to the field.
    host.on["RefreshAllSchedules"] = [](std::vector<vb::Variant>&) {
        throw vb::VbError(vb::err::InvalidPropertyValue);
    };
    std::vector<int> keys;
    text("txtAppPriorAuthNum").onKeyPress = [&](int code) { keys.push_back(code); };
    press("txtAppPriorAuthNum", ctrlZ);
    ASSERT_EQ(platform.errors().size(), 1u);
    EXPECT_EQ(platform.errors()[0].number(), vb::err::InvalidPropertyValue);
    EXPECT_EQ(keys, std::vector<int>{ctrlZ});
    // A failed shortcut must not leave the user locked out.
    EXPECT_TRUE(ctx().enabled());
}

TEST_F(KeyboardShortcutsTest, TheQuickCommentKeyGoesOnToItsFieldAsWell) {
    text("txtPatChartNumber").setText("C-1");
    text("txtAppComments").setText("Late");
    press("txtAppComments", ctrlQ);
    // Ctrl+Q adds no character of its own, and the control still takes keys afterwards, so '!'
    // lands right behind the old text.
    press("txtAppComments", '!');
    EXPECT_EQ(host.log, Strings{"QuickComments(Late|Comment)"});
    EXPECT_EQ(text("txtAppComments").text(), "Late!");
}

TEST_F(KeyboardShortcutsTest, ADisabledControlTakesNoKeys) {
    ctx().setEnabled(false);
    // userKey is called directly because press would fail on the refusal expected here. Neither
    // the shortcut nor the ordinary letter gets through.
    EXPECT_FALSE(text("txtPatName").userKey(ctrlZ));
    EXPECT_FALSE(text("txtAppComments").userKey('a'));
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(text("txtAppComments").text(), "");
}

TEST_F(KeyboardShortcutsTest, FocusControlEnablesTheControlAndFocusesTheChiefComplaint) {
    ctx().setEnabled(false);
    control.call("FocusControl");
    EXPECT_TRUE(ctx().enabled());
    EXPECT_EQ(platform.focusedWidget(), &text("txtAppChiefComplaint"));
    // The user has the keyboard again.
    press("txtAppChiefComplaint", ctrlZ);
    // The press shows that the control really takes keys again, beyond just reporting itself
    // enabled.
    EXPECT_EQ(host.log, Strings{"RefreshAllSchedules()"});
}

TEST_F(KeyboardShortcutsTest, FocusControlFailsWhenTheFieldCannotTakeTheFocusButEnables) {
    ctx().setEnabled(false);
    // A hidden field cannot take the focus, which makes FocusControl fail. Enabling the control
    // must not depend on the focus, so it holds even though the call throws.
    text("txtAppChiefComplaint").setVisible(false);
    EXPECT_VB_ERROR(control.call("FocusControl"), vb::err::InvalidProcedureCall);
    EXPECT_TRUE(ctx().enabled());
}

}  // namespace
}  // namespace ebron::testing
