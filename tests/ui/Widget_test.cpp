// Widget and the simple widgets: setters notify listeners only on a real change.

#include "ui/Widget.h"

#include <gtest/gtest.h>

#include "headless/HeadlessPlatform.h"
#include "ui/Button.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace ebron::ui {
namespace {

// Checks the state shared by the widget classes and how their setters tell subscribers about it. A
// setter is expected to notify once when it alters a value and to stay silent when given the value
// already held. Each test builds its own widgets on the fixture's surface and counts notifications
// through captured counters.
class WidgetTest : public ::testing::Test {
  protected:
    headless::HeadlessPlatform platform;
    Surface surface{platform};
};

TEST_F(WidgetTest, StartsVisibleAndEnabledWithItsNameAndIndex) {
    Label label{surface, "lblDate", 3};
    EXPECT_EQ(label.name(), "lblDate");
    EXPECT_EQ(label.index(), 3);
    EXPECT_EQ(&label.surface(), &surface);
    EXPECT_TRUE(label.visible());
    EXPECT_TRUE(label.enabled());
    // A widget made without an index reports -1, which keeps it apart from one that has index 0.
    EXPECT_EQ(Label(surface, "lblOther").index(), -1);
}

TEST_F(WidgetTest, SettersNotifyOnlyWhenSomethingChanges) {
    Label label{surface, "lblDate"};
    Frame frame{surface, "fraPatient"};
    Button button{surface, "cmdPrint"};
    TextBox box{surface, "txtResource"};
    int changes = 0;
    // All four widgets feed one counter, so a step may act on whichever widget it likes and is
    // checked in the same way.
    for (Widget* w : std::initializer_list<Widget*>{&label, &frame, &button, &box}) {
        w->subscribe([&changes] { ++changes; });
    }
    struct Step {
        const char* name;
        std::function<void()> set;
    };
    // The steps run in order on the same widgets, so each must set something other than what
    // earlier steps left behind. The geometry step changes four values at once and must still
    // notify only once.
    const Step steps[] = {
        {"left", [&] { label.setLeft(120); }},
        {"top", [&] { label.setTop(240); }},
        {"width", [&] { label.setWidth(1000); }},
        {"height", [&] { label.setHeight(300); }},
        {"geometry", [&] { label.setGeometry(1, 2, 3, 4); }},
        {"visible", [&] { label.setVisible(false); }},
        {"enabled", [&] { label.setEnabled(false); }},
        {"tooltip", [&] { label.setToolTip("Today"); }},
        {"label caption", [&] { label.setCaption("Monday"); }},
        {"frame caption", [&] { frame.setCaption("Patient"); }},
        {"button caption", [&] { button.setCaption("Print"); }},
        {"image button", [&] { button.setImageButton(true); }},
        {"text", [&] { box.setText("Dr. Adams"); }},
        {"max length", [&] { box.setMaxLength(10); }},
        {"locked", [&] { box.setLocked(true); }},
        {"multi-line", [&] { box.setMultiLine(true); }},
        {"fore colour", [&] { box.setForeColor(255); }},
        {"alignment", [&] { box.setAlignment(TextAlignment::Right); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        changes = 0;
        step.set();
        EXPECT_EQ(changes, 1);
        // Repeating the step sets the same value again, so the count has to stay at 1.
        step.set();
        EXPECT_EQ(changes, 1);
    }
    // The geometry step ran after the single setters, so its 1, 2, 3, 4 replace 120, 240, 1000 and
    // 300.
    EXPECT_EQ(label.left(), 1);
    EXPECT_EQ(label.top(), 2);
    EXPECT_EQ(label.width(), 3);
    EXPECT_EQ(label.height(), 4);
}

TEST_F(WidgetTest, UnsubscribedListenersHearNothing) {
    Label label{surface, "lblDate"};
    int first = 0;
    int second = 0;
    const int id = label.subscribe([&first] { ++first; });
    label.subscribe([&second] { ++second; });
    label.setCaption("a");
    label.unsubscribe(id);
    label.setCaption("b");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(WidgetTest, AListenerMayUnsubscribeItselfWhileNotified) {
    Label label{surface, "lblDate"};
    int calls = 0;
    int id = 0;
    // The listener captures id by reference because the value is known only once subscribe has
    // returned. It is read later, during the first caption change, and removing the entry at that
    // point must not upset the notification in progress.
    id = label.subscribe([&] {
        ++calls;
        label.unsubscribe(id);
    });
    label.setCaption("a");
    label.setCaption("b");
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ebron::ui
