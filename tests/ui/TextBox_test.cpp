// TextBox: text from code, the user's typing within the maximum length, key presses.

#include "ui/TextBox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/HeadlessPlatform.h"

namespace ebron::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays a user typing into a TextBox and checks what reaches the text, the handlers and the
// platform. The fixture writes focus changes, the surface's key preview and the box's own key
// handler into one log, so a test can compare their order across the three objects. The two
// handlers also record the text as they saw it, which shows whether an edit came before or after
// them. Whole strings go in through userType and single key codes through userKey.
class TextBoxTest : public ::testing::Test {
  protected:
    TextBoxTest() {
        platform.onFocus = [this](Widget& w) { log.push_back("focus " + w.name()); };
        surface.keyPreview = [this](int code) {
            log.push_back("preview " + std::to_string(code) + " [" + box.text() + "]");
        };
        box.onKeyPress = [this](int code) {
            log.push_back("own " + std::to_string(code) + " [" + box.text() + "]");
        };
    }

    // Members are built in this order and destroyed in reverse, so the platform outlives the
    // surface and the box made from it.
    headless::HeadlessPlatform platform;
    Surface surface{platform};
    TextBox box{surface, "txtAppComments"};
    std::vector<std::string> log;
};

TEST_F(TextBoxTest, CodeSetsAnyLength) {
    box.setMaxLength(3);
    // The maximum length binds the user's input only. Text set by code is neither cut nor refused.
    box.setText("longer than three");
    EXPECT_EQ(box.text(), "longer than three");
}

TEST_F(TextBoxTest, TypingTakesNoCharactersPastTheMaximumLength) {
    struct Case {
        int maxLength;
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {0, "no limit at all", "no limit at all"},
        {3, "hello", "hel"},
        {5, "hello", "hello"},
        {8, "hi", "hi"},
        {2, "\xC3\xA9t\xC3\xA9", "\xC3\xA9t"},  // "été": characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box.setMaxLength(c.maxLength);
        // The box is not cleared between cases. After "no limit at all" the next case expects
        // "hel", so userType replaces the whole text instead of appending to it.
        EXPECT_TRUE(box.userType(c.typed));
        EXPECT_EQ(box.text(), c.expected);
    }
}

TEST_F(TextBoxTest, TypingIsRefusedWhenLockedHiddenOrDisabled) {
    box.setText("kept");
    box.setLocked(true);
    EXPECT_FALSE(box.userType("x"));
    box.setLocked(false);
    box.setVisible(false);
    EXPECT_FALSE(box.userType("x"));
    box.setVisible(true);
    box.setEnabled(false);
    EXPECT_FALSE(box.userType("x"));
    box.setEnabled(true);
    surface.setEnabled(false);
    EXPECT_FALSE(box.userType("x"));
    EXPECT_EQ(box.text(), "kept");
}

TEST_F(TextBoxTest, AKeyTakesTheFocusThenThePreviewThenTheBoxThenTheText) {
    box.setText("ab");
    EXPECT_TRUE(box.userKey('c'));
    // Key code 99 is 'c'. Both handlers still see "ab" because the character is added only after
    // they have returned.
    EXPECT_THAT(log, ElementsAre("focus txtAppComments", "preview 99 [ab]", "own 99 [ab]"));
    EXPECT_EQ(box.text(), "abc");
    EXPECT_EQ(platform.focusedWidget(), &box);
}

TEST_F(TextBoxTest, KeysPastTheMaximumLengthOrWhileLockedStillReachTheHandlers) {
    box.setMaxLength(2);
    box.setText("ab");
    EXPECT_TRUE(box.userKey('c'));
    EXPECT_EQ(box.text(), "ab");
    // Zero lifts the length limit, so from here on it is the lock alone that keeps the text
    // unchanged.
    box.setMaxLength(0);
    box.setLocked(true);
    EXPECT_TRUE(box.userKey('c'));
    EXPECT_TRUE(box.userKey(8));
    EXPECT_EQ(box.text(), "ab");
    // The focus is logged once for three keys, because the box already holds it when the second
    // key arrives.
    EXPECT_THAT(log, ElementsAre("focus txtAppComments", "preview 99 [ab]", "own 99 [ab]",
                                 "preview 99 [ab]", "own 99 [ab]", "preview 8 [ab]", "own 8 [ab]"));
}

TEST_F(TextBoxTest, KeyCodesEditTheText) {
    struct Case {
        const char* name;
        const char* before;
        int code;
        const char* after;
    };
    const Case cases[] = {
        {"space", "a", 32, "a "},
        {"tilde", "a", 126, "a~"},
        {"delete is no character", "a", 127, "a"},
        {"control code", "a", 31, "a"},
        {"carriage return", "a", 13, "a"},
        {"upper half", "caf", 233, "caf\xC3\xA9"},
        {"backspace", "abc", 8, "ab"},
        {"backspace over a two-byte character", "caf\xC3\xA9", 8, "caf"},
        {"backspace on empty", "", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.setText(c.before);
        // The result is true even for codes that leave the text alone, such as 127 or 31. Code 233
        // is appended as the two bytes C3 A9, and backspace removes both of them together.
        EXPECT_TRUE(box.userKey(c.code));
        EXPECT_EQ(box.text(), c.after);
    }
}

TEST_F(TextBoxTest, AHandlerThatLocksTheBoxKeepsTheKeyOutOfTheText) {
    // This replaces the fixture's logging handler. The lock is set while the key is already under
    // way, so it counts only because the box looks at it after the handler.
    box.onKeyPress = [this](int) { box.setLocked(true); };
    EXPECT_TRUE(box.userKey('x'));
    EXPECT_EQ(box.text(), "");
}

TEST_F(TextBoxTest, AKeyInAHiddenBoxIsReportedAsAFocusError) {
    box.setVisible(false);
    // Taking the focus fails first, so neither handler runs and the log stays empty. The error
    // goes to the platform, and the call still returns true.
    EXPECT_TRUE(box.userKey('x'));
    ASSERT_EQ(platform.errors().size(), 1u);
    EXPECT_EQ(platform.errors()[0].number(), vb::err::InvalidProcedureCall);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(box.text(), "");

    box.setVisible(true);
    EXPECT_TRUE(box.userKey('x'));
    EXPECT_EQ(box.text(), "x");
}

TEST_F(TextBoxTest, KeysAreIgnoredWhileTheBoxOrTheControlIsDisabled) {
    box.setEnabled(false);
    // A disabled box or surface turns the key away before the focus step, unlike a hidden box,
    // which reports an error.
    EXPECT_FALSE(box.userKey('x'));
    box.setEnabled(true);
    surface.setEnabled(false);
    EXPECT_FALSE(box.userKey('x'));
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(platform.focusedWidget(), nullptr);
    EXPECT_EQ(box.text(), "");
}

}  // namespace
}  // namespace ebron::ui
