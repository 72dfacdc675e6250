// DropDownList: entries, the choice by text and by position from code, the user's pick.

#include "ui/DropDownList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/HeadlessPlatform.h"
#include "support/VbErrorMatchers.h"

namespace ebron::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds a list of three entries and records two signals apart: choices gets an element at each run
// of onChoice, changes counts the notices to subscribers. The tests compare the two, because
// choosing the same entry again runs the handler but is no change.
class DropDownListTest : public ::testing::Test {
  protected:
    DropDownListTest() {
        // "Dr. Adams" twice: a text chooses its first entry.
        for (const char* entry : {"Dr. Adams", "Dr. Baker", "Dr. Adams"}) list.addItem(entry);
        // Reading listIndex inside the handler shows that the new choice is already in place when
        // the handler runs.
        list.onChoice = [this] { choices.push_back(list.listIndex()); };
        list.subscribe([this] { ++changes; });
    }

    headless::HeadlessPlatform platform;
    Surface surface{platform};
    DropDownList list{surface, "cmbResource"};
    std::vector<int> choices;  // listIndex as each run of the handler saw it
    int changes = 0;
};

TEST_F(DropDownListTest, StartsWithNothingChosen) {
    EXPECT_EQ(list.listCount(), 3);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.text(), "");
}

TEST_F(DropDownListTest, SetTextChoosesTheFirstExactEntryAndRunsTheHandler) {
    list.setText("Dr. Adams");
    EXPECT_EQ(list.listIndex(), 0);
    EXPECT_EQ(list.text(), "Dr. Adams");
    EXPECT_THAT(choices, ElementsAre(0));
    EXPECT_EQ(changes, 1);
}

TEST_F(DropDownListTest, SetTextOfNoEntryFailsWith383AndKeepsTheChoice) {
    list.setText("Dr. Baker");
    // The choice of "Dr. Baker" above has filled both records. Emptying them leaves only what the
    // failing calls might add.
    choices.clear();
    changes = 0;
    // These differ from an entry by case, by a blank after or before it, by being empty or by
    // being only its beginning. None may match.
    for (const char* text : {"dr. baker", "Dr. Baker ", " Dr. Baker", "", "Dr."}) {
        SCOPED_TRACE(text);
        EXPECT_VB_ERROR(list.setText(text), vb::err::TextReadOnly);
        EXPECT_EQ(list.listIndex(), 1);
    }
    EXPECT_THAT(choices, IsEmpty());
    EXPECT_EQ(changes, 0);
}

TEST_F(DropDownListTest, ChoosingTheChosenEntryRunsTheHandlerAgain) {
    list.setText("Dr. Baker");
    list.setText("Dr. Baker");
    list.setListIndex(1);
    EXPECT_THAT(choices, ElementsAre(1, 1, 1));
    EXPECT_EQ(changes, 1);  // the choice changed once
}

// With three entries the positions are 0 to 2. The loop starts at -2 because -1 is accepted and
// clears the choice.
TEST_F(DropDownListTest, SetListIndexOutsideTheRangeFailsWith380) {
    list.setListIndex(2);
    choices.clear();
    for (int index : {-2, 3, 100}) {
        SCOPED_TRACE(index);
        EXPECT_VB_ERROR(list.setListIndex(index), vb::err::InvalidPropertyValue);
        EXPECT_EQ(list.listIndex(), 2);
    }
    EXPECT_THAT(choices, IsEmpty());
}

TEST_F(DropDownListTest, MinusOneClearsTheChoiceWithoutTheHandler) {
    list.setListIndex(2);
    list.setListIndex(-1);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.text(), "");
    EXPECT_THAT(choices, ElementsAre(2));
    // Two changes, from nothing to 2 and from 2 to nothing, but only the first ran the handler.
    EXPECT_EQ(changes, 2);
}

// After clear() even a text that was an entry before fails with 383, since there is nothing left
// to match.
TEST_F(DropDownListTest, ClearRemovesEveryEntryWithoutTheHandler) {
    list.setListIndex(1);
    list.clear();
    EXPECT_EQ(list.listCount(), 0);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_THAT(choices, ElementsAre(1));
    EXPECT_VB_ERROR(list.setText("Dr. Baker"), vb::err::TextReadOnly);
}

// As with code, picking the entry that is already chosen runs the handler again.
TEST_F(DropDownListTest, UserChooseRunsTheSamePathAsCode) {
    EXPECT_TRUE(list.userChoose(2));
    EXPECT_TRUE(list.userChoose(2));
    EXPECT_EQ(list.listIndex(), 2);
    EXPECT_THAT(choices, ElementsAre(2, 2));
}

// For a user -1 is no way to clear the choice, as it is for code: it is refused like a position
// past the end.
TEST_F(DropDownListTest, UserChooseRefusesWhatAPersonCouldNotPick) {
    struct Case {
        const char* name;
        int position;
        bool visible;
        bool enabled;
    };
    const Case cases[] = {
        {"before the first entry", -1, true, true},
        {"past the last entry", 3, true, true},
        {"hidden list", 0, false, true},
        {"disabled list", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both states are set anew in each round, so nothing from the previous case has to be
        // undone.
        list.setVisible(c.visible);
        list.setEnabled(c.enabled);
        EXPECT_FALSE(list.userChoose(c.position));
        EXPECT_EQ(list.listIndex(), -1);
    }
    EXPECT_THAT(choices, IsEmpty());
}

// The disabled control shuts out the user only; a choice made by code still runs the handler.
TEST_F(DropDownListTest, UserChooseIsIgnoredWhileTheControlIsDisabled) {
    surface.setEnabled(false);
    EXPECT_FALSE(list.userChoose(0));
    list.setListIndex(1);  // code still works
    EXPECT_THAT(choices, ElementsAre(1));
    surface.setEnabled(true);
    EXPECT_TRUE(list.userChoose(0));
    EXPECT_THAT(choices, ElementsAre(1, 0));
}

// The same failing handler has two outcomes. After a user's pick the error goes to the platform
// and userChoose() still returns true; after setText() it is thrown to the caller.
TEST_F(DropDownListTest, AFailingHandlerIsReportedForTheUserButReachesCode) {
    list.onChoice = [] { throw vb::VbError(vb::err::TypeMismatch); };
    EXPECT_TRUE(list.userChoose(1));
    ASSERT_EQ(platform.errors().size(), 1u);
    EXPECT_EQ(platform.errors()[0].number(), vb::err::TypeMismatch);
    EXPECT_EQ(list.listIndex(), 1);  // the choice took place before the handler failed

    EXPECT_VB_ERROR(list.setText("Dr. Adams"), vb::err::TypeMismatch);
    // Still one: the error thrown to the caller was not reported to the platform as well.
    EXPECT_EQ(platform.errors().size(), 1u);

    list.onChoice = [this] { choices.push_back(list.listIndex()); };
    EXPECT_TRUE(list.userChoose(2));
    EXPECT_THAT(choices, ElementsAre(2));
}

}  // namespace
}  // namespace ebron::ui
