// Window: starts hidden; showModal runs until the window is hidden again.

#include "ui/Window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "headless/HeadlessPlatform.h"

namespace ebron::ui {
namespace {

using ::testing::ElementsAre;

// Follows a Window through showModal on a headless platform. The platform's onModal callback logs
// each showing and hiding, and its modalLoop, where a test sets one, stands for the time the
// window is open. Comparing the log shows the order of show, loop and hide.
class WindowTest : public ::testing::Test {
  protected:
    WindowTest() {
        platform.onModal = [this](Window& w, bool shown) {
            log.push_back(w.name() + (shown ? " shown" : " hidden"));
        };
    }

    headless::HeadlessPlatform platform;
    Surface surface{platform};
    Window window{surface, "frmWeekView"};
    std::vector<std::string> log;
};

TEST_F(WindowTest, StartsHidden) {
    EXPECT_FALSE(window.visible());
    EXPECT_EQ(window.kind(), WidgetKind::Window);
}

TEST_F(WindowTest, ShowModalRunsTheModalLoopWhileShown) {
    platform.modalLoop = [this](Window& w) {
        EXPECT_EQ(&w, &window);
        log.push_back(w.visible() ? "loop visible" : "loop hidden");
        // Hiding the window here leaves showModal nothing to hide, so "hidden" is logged only
        // once.
        w.hide();
    };
    window.showModal();
    EXPECT_FALSE(window.visible());
    EXPECT_THAT(log, ElementsAre("frmWeekView shown", "loop visible", "frmWeekView hidden"));
}

TEST_F(WindowTest, ShowModalHidesAWindowTheLoopLeftShown) {
    int changes = 0;
    window.subscribe([&] { ++changes; });
    // No modalLoop is set, so nothing hides the window while it is open and showModal has to do it
    // before returning.
    window.showModal();
    EXPECT_FALSE(window.visible());
    EXPECT_EQ(changes, 2);  // shown, then hidden
    EXPECT_THAT(log, ElementsAre("frmWeekView shown", "frmWeekView hidden"));
}

}  // namespace
}  // namespace ebron::ui
