// HeadlessPlatform: scripted message-box answers, records of menus, modal windows, focus and
// errors, the date, and weekday names.

#include "headless/HeadlessPlatform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "support/VbErrorMatchers.h"
#include "ui/Label.h"
#include "ui/Menu.h"
#include "ui/Window.h"

namespace ebron::headless {
namespace {

using ::testing::ElementsAre;
using ui::MessageAnswer;
using ui::MessageButtons;

// The surface is built on the platform, so the platform is declared first: it is constructed
// before the surface and destroyed after it.
class HeadlessPlatformTest : public ::testing::Test {
  protected:
    HeadlessPlatform platform;
    ui::Surface surface{platform};
};

// An empty queue answers with the box's first button, OK or Yes. An answer that names a button the
// box does not have is dropped, and the first button is used in its place.
TEST_F(HeadlessPlatformTest, MessageBoxesTakeQueuedAnswersThenTheFirstButton) {
    struct Case {
        const char* name;
        std::vector<MessageAnswer> queued;
        MessageButtons buttons;
        MessageAnswer expected;
    };
    const Case cases[] = {
        {"OK box, none queued", {}, MessageButtons::OK, MessageAnswer::OK},
        {"Yes/No box, none queued", {}, MessageButtons::YesNo, MessageAnswer::Yes},
        {"queued No", {MessageAnswer::No}, MessageButtons::YesNo, MessageAnswer::No},
        {"queued Yes", {MessageAnswer::Yes}, MessageButtons::YesNo, MessageAnswer::Yes},
        {"queued OK", {MessageAnswer::OK}, MessageButtons::OK, MessageAnswer::OK},
        {"Yes does not fit an OK box", {MessageAnswer::Yes}, MessageButtons::OK, MessageAnswer::OK},
        {"No does not fit an OK box", {MessageAnswer::No}, MessageButtons::OK, MessageAnswer::OK},
        {"OK does not fit a Yes/No box",
         {MessageAnswer::OK},
         MessageButtons::YesNo,
         MessageAnswer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh platform for each case keeps leftover answers from reaching the next one.
        HeadlessPlatform p;
        for (MessageAnswer a : c.queued) p.queueAnswer(a);
        EXPECT_EQ(p.messageBox("Question?", c.buttons, ""), c.expected);
        // The queued answer was used up, fitting or not.
        EXPECT_EQ(p.messageBox("Again?", c.buttons, ""),
                  c.buttons == MessageButtons::OK ? MessageAnswer::OK : MessageAnswer::Yes);
    }
}

// Answers leave the queue first in, first out, whatever kind of box asks. Each one here fits its
// box, so a wrong order would show as a different answer.
TEST_F(HeadlessPlatformTest, AnswersAreTakenInOrder) {
    platform.queueAnswer(MessageAnswer::No);
    platform.queueAnswer(MessageAnswer::OK);
    platform.queueAnswer(MessageAnswer::Yes);
    EXPECT_EQ(platform.messageBox("a", MessageButtons::YesNo, "Scheduler"), MessageAnswer::No);
    EXPECT_EQ(platform.messageBox("b", MessageButtons::OK, ""), MessageAnswer::OK);
    EXPECT_EQ(platform.messageBox("c", MessageButtons::YesNo, ""), MessageAnswer::Yes);
}

// The record keeps the answer that was given as well as what was asked, and the observer hears of
// the boxes in the order they opened. The second box has no queued answer left and takes OK.
TEST_F(HeadlessPlatformTest, MessageBoxesAreRecordedAndObserved) {
    std::vector<std::string> observed;
    platform.onMessage = [&](const HeadlessPlatform::MessageRecord& r) {
        observed.push_back(r.text);
    };
    platform.queueAnswer(MessageAnswer::No);
    platform.messageBox("Remove it?", MessageButtons::YesNo, "Scheduler");
    platform.messageBox("Saved.", MessageButtons::OK, "");
    ASSERT_EQ(platform.messages().size(), 2u);
    const auto& first = platform.messages()[0];
    EXPECT_EQ(first.text, "Remove it?");
    EXPECT_EQ(first.buttons, MessageButtons::YesNo);
    EXPECT_EQ(first.caption, "Scheduler");
    EXPECT_EQ(first.answer, MessageAnswer::No);
    EXPECT_EQ(platform.messages()[1].answer, MessageAnswer::OK);
    EXPECT_THAT(observed, ElementsAre("Remove it?", "Saved."));
}

// The outer box has to be recorded before its observer runs, or the inner one would come first in
// the list. The text check in the observer keeps the inner box from opening a third.
TEST_F(HeadlessPlatformTest, AnObserverMayOpenAnotherBox) {
    platform.onMessage = [this](const HeadlessPlatform::MessageRecord& r) {
        if (r.text == "outer") platform.messageBox("inner", MessageButtons::OK, "");
        // Reads the record after the nested call has added another, so the reference handed to the
        // observer must still be valid when the list of records grows.
        EXPECT_FALSE(r.text.empty());
    };
    platform.messageBox("outer", MessageButtons::OK, "");
    ASSERT_EQ(platform.messages().size(), 2u);
    EXPECT_EQ(platform.messages()[0].text, "outer");
    EXPECT_EQ(platform.messages()[1].text, "inner");
}

// The menu counts as open before the observer is told, so a test can act on it from inside the
// callback. popupMenu returns at once and the menu remains open until closeMenu is called.
TEST_F(HeadlessPlatformTest, PopupMenusAreRecordedAtThePointerAndStayOpen) {
    ui::PopupMenu menu{surface, "mnuSchedule", "Schedule"};
    ui::PopupMenu* openWhenObserved = nullptr;
    platform.onPopup = [&](const HeadlessPlatform::PopupRecord& r) {
        EXPECT_EQ(r.menu, "mnuSchedule");
        // Keeps what the platform reports during the callback, so it can be compared with the menu
        // after popupMenu returns.
        openWhenObserved = platform.openMenu();
    };
    platform.setPointer(40, 75);
    platform.popupMenu(menu);
    ASSERT_EQ(platform.popups().size(), 1u);
    EXPECT_EQ(platform.popups()[0].menu, "mnuSchedule");
    EXPECT_EQ(platform.popups()[0].x, 40);
    EXPECT_EQ(platform.popups()[0].y, 75);
    EXPECT_EQ(openWhenObserved, &menu);
    EXPECT_EQ(platform.openMenu(), &menu);
    platform.closeMenu();
    EXPECT_EQ(platform.openMenu(), nullptr);
}

// The shown report comes with the window already visible and before the loop; the hidden report
// comes after the loop with the window already invisible. The loop stands in for the user, who
// closes the window.
TEST_F(HeadlessPlatformTest, RunModalReportsShowAndHideAroundTheLoop) {
    ui::Window window{surface, "frmWeekView"};
    std::vector<std::string> log;
    platform.onModal = [&](ui::Window& w, bool shown) {
        log.push_back(w.name() + (shown ? " shown" : " hidden") +
                      (w.visible() ? " (visible)" : " (invisible)"));
    };
    platform.modalLoop = [&](ui::Window& w) {
        log.push_back("loop");
        w.hide();
    };
    window.showModal();
    EXPECT_THAT(
        log, ElementsAre("frmWeekView shown (visible)", "loop", "frmWeekView hidden (invisible)"));

    log.clear();
    // This loop returns without hiding the window. showModal must hide it all the same, so the
    // reports are identical and the window does not stay visible.
    platform.modalLoop = [&](ui::Window&) { log.push_back("loop"); };
    window.showModal();
    EXPECT_FALSE(window.visible());
    EXPECT_THAT(
        log, ElementsAre("frmWeekView shown (visible)", "loop", "frmWeekView hidden (invisible)"));
}

// Nothing has the focus at first. Asking for it again on the widget that already has it is no
// change, so two observations come from three calls.
TEST_F(HeadlessPlatformTest, FocusMovesAndIsObservedOnChange) {
    ui::Label a{surface, "lblA"};
    ui::Label b{surface, "lblB"};
    std::vector<std::string> focused;
    platform.onFocus = [&](ui::Widget& w) { focused.push_back(w.name()); };
    EXPECT_EQ(platform.focusedWidget(), nullptr);
    platform.setFocus(a);
    platform.setFocus(a);
    platform.setFocus(b);
    EXPECT_EQ(platform.focusedWidget(), &b);
    EXPECT_THAT(focused, ElementsAre("lblA", "lblB"));
}

// A widget can take the focus only while it is visible, enabled and on an enabled surface. A
// refusal fails with 5 and leaves the focus with the widget that had it.
TEST_F(HeadlessPlatformTest, FocusOnAWidgetThatCannotTakeItFailsWith5) {
    ui::Label kept{surface, "lblKept"};
    platform.setFocus(kept);
    struct Case {
        const char* name;
        bool visible;
        bool enabled;
        bool surfaceEnabled;
    };
    // Each case turns off exactly one of the three conditions, so no other condition can be the
    // cause of its failure.
    const Case cases[] = {
        {"hidden", false, true, true},
        {"disabled", true, false, true},
        {"control disabled", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target lives for one pass only, and the focus must not be left pointing at it once
        // it is gone.
        ui::Label target{surface, "lblTarget"};
        target.setVisible(c.visible);
        target.setEnabled(c.enabled);
        surface.setEnabled(c.surfaceEnabled);
        EXPECT_VB_ERROR(platform.setFocus(target), vb::err::InvalidProcedureCall);
        EXPECT_EQ(platform.focusedWidget(), &kept);
        surface.setEnabled(true);
    }
}

// Without setToday the date comes from the system clock and carries no time of day. A date that is
// set with a time loses it: 9:30 on 14 March becomes 14 March.
TEST_F(HeadlessPlatformTest, TodayIsTheSystemDateUntilSet) {
    using namespace std::chrono;
    // The test works out its own date in UTC and allows one day either way, because it cannot know
    // the time zone; an exact comparison would fail for part of the day in most zones.
    const auto utc = year_month_day{floor<days>(system_clock::now())};
    const auto utcToday = vb::DateTime::fromDate(int(utc.year()), int(unsigned(utc.month())),
                                                 int(unsigned(utc.day())));
    const vb::DateTime today = platform.today();
    EXPECT_FALSE(today.hasTime());
    // The local date is at most a day off the UTC date.
    EXPECT_LE(std::abs(vb::DateTime::daysBetween(utcToday, today)), 1);

    platform.setToday(vb::DateTime::fromParts(2008, 3, 14, 9, 30));
    EXPECT_EQ(platform.today(), vb::DateTime::fromDate(2008, 3, 14));
}

// Different values for the two directions show that X and Y are kept apart and set in that order.
TEST_F(HeadlessPlatformTest, ScreenMetricsDefaultTo15TwipsPerPixel) {
    EXPECT_EQ(platform.twipsPerPixelX(), 15.0f);
    EXPECT_EQ(platform.twipsPerPixelY(), 15.0f);
    platform.setTwipsPerPixel(12.0f, 10.0f);
    EXPECT_EQ(platform.twipsPerPixelX(), 12.0f);
    EXPECT_EQ(platform.twipsPerPixelY(), 10.0f);
}

// Days are numbered from 1 for Sunday to 7 for Saturday, so 4 is Wednesday. A 0 is out of range
// and fails with 5 instead of wrapping round to Saturday.
TEST_F(HeadlessPlatformTest, WeekdayNamesAreEnglish) {
    EXPECT_EQ(platform.weekdayName(1), "Sunday");
    EXPECT_EQ(platform.weekdayName(4), "Wednesday");
    EXPECT_EQ(platform.weekdayName(7), "Saturday");
    EXPECT_VB_ERROR(platform.weekdayName(0), vb::err::InvalidProcedureCall);
}

// A reported error is recorded and passed to the observer, not thrown. The record gives the
// description that goes with the number.
TEST_F(HeadlessPlatformTest, ErrorsAreRecordedAndRecordsClear) {
    std::vector<int> observed;
    platform.onError = [&](const vb::VbError& e) { observed.push_back(e.number()); };
    platform.reportError(vb::VbError(vb::err::Overflow));
    ASSERT_EQ(platform.errors().size(), 1u);
    EXPECT_EQ(platform.errors()[0].description(), "Overflow");
    EXPECT_EQ(observed, std::vector<int>{vb::err::Overflow});

    // Adds a popup and a message to the error above, so that clearing has something to remove from
    // all three lists.
    ui::PopupMenu menu{surface, "mnuSchedule", "Schedule"};
    platform.popupMenu(menu);
    platform.messageBox("x", MessageButtons::OK, "");
    platform.clearRecords();
    EXPECT_TRUE(platform.errors().empty());
    EXPECT_TRUE(platform.popups().empty());
    EXPECT_TRUE(platform.messages().empty());
}

}  // namespace
}  // namespace ebron::headless
