// MenuItem and PopupMenu: the item tree, finding items, and which items a user can choose.

#include "ui/Menu.h"

#include <gtest/gtest.h>

#include "headless/HeadlessPlatform.h"
#include "ui/Surface.h"

namespace ebron::ui {
namespace {

// Builds a small menu tree in which choosing an item records it in clicked. The tests look items
// up through find() or pass them to userChoose(), then compare its answer with the record, so a
// refusal that still ran a handler would show.
class PopupMenuTest : public ::testing::Test {
  protected:
    PopupMenuTest() {
        // mnuSchedule: Add, -, Status > (Arrived, NoShow), Type > (Type(0), Type(1))
        add = &menu.add("mnoAdd", "Add");
        separator = &menu.add("mnoSep1", "-");
        status = &menu.add("mnoStatus", "Status");
        arrived = &status->add("mnoArrived", "Arrived");
        noShow = &status->add("mnoNoShow", "No Show");
        type = &menu.add("mnoType", "Type");
        type0 = &type->add("mnoSchedulePatientType", "New patient", 0);
        type1 = &type->add("mnoSchedulePatientType", "Follow-up", 1);
        // The separator and the two submenus get a handler too. Without one, a choice wrongly let
        // through would leave no trace.
        for (MenuItem* item : {add, separator, status, arrived, noShow, type, type0, type1}) {
            item->onClick = [this, item] { clicked.push_back(item); };
        }
    }

    headless::HeadlessPlatform platform;
    Surface surface{platform};
    PopupMenu menu{surface, "mnuSchedule", "Schedule"};
    // Not owned. They point at the items that add() returned, so they rely on an item keeping its
    // address while more are added.
    MenuItem *add, *separator, *status, *arrived, *noShow, *type, *type0, *type1;
    std::vector<MenuItem*> clicked;
};

// The search begins with the item itself and goes down from there, so status does not find its
// sibling mnoAdd. Names must match in case. Without an index the first item of that name is found,
// here Type(0); with an index both must match, so 2 finds nothing.
TEST_F(PopupMenuTest, FindSearchesDepthFirstByNameAndIndex) {
    EXPECT_EQ(menu.find("mnuSchedule"), &menu);
    EXPECT_EQ(menu.find("mnoNoShow"), noShow);
    EXPECT_EQ(menu.find("mnoSchedulePatientType"), type0);
    EXPECT_EQ(menu.find("mnoSchedulePatientType", 1), type1);
    EXPECT_EQ(menu.find("mnoSchedulePatientType", 2), nullptr);
    EXPECT_EQ(menu.find("mnonoshow"), nullptr);
    EXPECT_EQ(status->find("mnoAdd"), nullptr);
}

// Only the menu's own visibility is disregarded; the next test shows that a hidden submenu does
// block its items.
TEST_F(PopupMenuTest, ChoosingAReachableItemRunsItsHandler) {
    menu.setVisible(false);  // a popup menu is hidden from the menu bar
    EXPECT_TRUE(menu.userChoose(*add));
    EXPECT_TRUE(menu.userChoose(*noShow));
    EXPECT_TRUE(menu.userChoose(*type1));
    EXPECT_EQ(clicked, (std::vector<MenuItem*>{add, noShow, type1}));
}

// An item can be chosen only if it and the submenu above it are visible and enabled, and if it is
// a plain entry: not a separator, a submenu or the menu itself.
TEST_F(PopupMenuTest, ItemsThatCannotBeReachedAreRefused) {
    struct Case {
        const char* name;
        MenuItem* hide;     // item to hide, or null
        MenuItem* disable;  // item to disable, or null
        MenuItem* choose;
    };
    const Case cases[] = {
        {"hidden item", arrived, nullptr, arrived},   {"disabled item", nullptr, arrived, arrived},
        {"hidden parent", status, nullptr, noShow},   {"disabled parent", nullptr, type, type0},
        {"separator", nullptr, nullptr, separator},   {"submenu", nullptr, nullptr, status},
        {"the menu itself", nullptr, nullptr, &menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hide) c.hide->setVisible(false);
        if (c.disable) c.disable->setEnabled(false);
        EXPECT_FALSE(menu.userChoose(*c.choose));
        // Undone after each case, so that the next one is refused for its own reason alone.
        if (c.hide) c.hide->setVisible(true);
        if (c.disable) c.disable->setEnabled(true);
    }
    EXPECT_TRUE(clicked.empty());
}

// The foreign item has the same name and caption as one in this menu, so belonging to the menu is
// what counts, not the name.
TEST_F(PopupMenuTest, ItemsOfAnotherMenuAreRefused) {
    PopupMenu other{surface, "mnuOther", "Other"};
    MenuItem& foreign = other.add("mnoAdd", "Add");
    foreign.onClick = [this, &foreign] { clicked.push_back(&foreign); };
    EXPECT_FALSE(menu.userChoose(foreign));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(PopupMenuTest, ChoicesAreIgnoredWhileTheControlIsDisabled) {
    surface.setEnabled(false);
    EXPECT_FALSE(menu.userChoose(*add));
    EXPECT_TRUE(clicked.empty());
}

// The choice counts as made even though its handler threw: the error is recorded by the platform,
// and the next choice runs normally.
TEST_F(PopupMenuTest, AFailingHandlerIsReportedAndTheMenuStaysUsable) {
    add->onClick = [] { throw vb::VbError(vb::err::SubscriptOutOfRange); };
    EXPECT_TRUE(menu.userChoose(*add));
    ASSERT_EQ(platform.errors().size(), 1u);
    EXPECT_EQ(platform.errors()[0].number(), vb::err::SubscriptOutOfRange);
    EXPECT_TRUE(menu.userChoose(*arrived));
    EXPECT_EQ(clicked, (std::vector<MenuItem*>{arrived}));
}

}  // namespace
}  // namespace ebron::ui
