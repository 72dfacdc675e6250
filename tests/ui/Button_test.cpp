// Button: the user's click.

#include "ui/Button.h"

#include <gtest/gtest.h>

#include "headless/HeadlessPlatform.h"

namespace ebron::ui {
namespace {

// Clicks a button as a user would, on a surface of the headless platform. The handler only counts,
// so a test can compare what userClick() returned with whether the handler really ran.
class ButtonTest : public ::testing::Test {
  protected:
    ButtonTest() {
        button.onClick = [this] { ++clicks; };
    }

    headless::HeadlessPlatform platform;
    Surface surface{platform};
    Button button{surface, "cmdSaveAdditionalAppInfo"};
    int clicks = 0;
};

TEST_F(ButtonTest, AClickRunsTheHandler) {
    EXPECT_TRUE(button.userClick());
    EXPECT_TRUE(button.userClick());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ClicksOnAHiddenOrDisabledButtonOrControlAreRefused) {
    button.setVisible(false);
    EXPECT_FALSE(button.userClick());
    // Restored before the next step, so that each refusal has a single cause.
    button.setVisible(true);
    button.setEnabled(false);
    EXPECT_FALSE(button.userClick());
    button.setEnabled(true);
    surface.setEnabled(false);
    EXPECT_FALSE(button.userClick());
    EXPECT_EQ(clicks, 0);
}

// True means that the click was accepted, not that a handler ran.
TEST_F(ButtonTest, AClickWithoutHandlerDoesNothing) {
    button.onClick = nullptr;
    EXPECT_TRUE(button.userClick());
    EXPECT_TRUE(platform.errors().empty());
}

}  // namespace
}  // namespace ebron::ui
