// ResourceLists: ResourceGroups, ResourceGroupDefaults, ResourceGroupViews, Resources and the
// category rebuild.

#include "resources/ResourceLists.h"

#include <gtest/gtest.h>

#include "grid/SchedulerFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::resources {
namespace {

using Entries = std::vector<std::string>;
using ResourceListsTest = testing::SchedulerTest;

constexpr const char* threeRows =
    "g1~Front~Y~r1~Provider A~Providers~Doctors~~"
    "g1~Front~Y~r2~Provider B~Providers~Nurses~~"
    "g2~Back~N~r3~Room 1~Rooms~Exam";

TEST_F(ResourceListsTest, GroupStringFillsTablePickerAndSelectsDefault) {
    scheduler->set("ResourceGroups", threeRows);
    ASSERT_EQ(state().groups.size(), 3u);
    EXPECT_EQ(state().groups[1],
              (Entries{"g1", "Front", "Y", "r2", "Provider B", "Providers", "Nurses"}));
    EXPECT_EQ(w().cmbResourceGroup->entries(), (Entries{"Front", "Back"}));
    EXPECT_EQ(w().cmbResourceGroup->text(), "Front");
    // The group change ran: the category pickers hold Front's list.
    EXPECT_EQ(w().cmbResourceCatType[9]->entries(),
              (Entries{"Providers", "     Doctors", "     Nurses"}));
    EXPECT_EQ(events.log.front(), "changed:ResourceGroups");
}

struct DefaultCase {
    const char* name;
    const char* groups;
    Entries entries;
    const char* selected;
};

TEST_F(ResourceListsTest, OnlyTheFirstRowOfARunCanMakeItsGroupDefault) {
    const DefaultCase cases[] = {
        {"the flag of a run's second row is not looked at",
         "g1~Front~N~r1~A~P~D~~g1~Front~Y~r2~B~P~N~~g2~Back~N~r3~C~R~E",
         {"Front", "Back"},
         ""},
        {"the last flagged run wins",
         "g1~Front~Y~r1~A~P~D~~g1~Front~Y~r2~B~P~N~~g2~Back~Y~r3~C~R~E",
         {"Front", "Back"},
         "Back"},
        {"a group that comes back is listed again",
         "g1~Front~N~r1~A~P~D~~g2~Back~N~r3~C~R~E~~g1~Front~N~r2~B~P~N",
         {"Front", "Back", "Front"},
         ""},
        {"any flag but exactly Y is not default",
         "g1~Front~y~r1~A~P~D~~g2~Back~Yes~r3~C~R~E",
         {"Front", "Back"},
         ""},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        scheduler = std::make_unique<control::ctlScheduler>(platform);
        scheduler->set("ResourceGroups", c.groups);
        EXPECT_EQ(w().cmbResourceGroup->entries(), c.entries);
        EXPECT_EQ(w().cmbResourceGroup->text(), c.selected);
    }
}

TEST_F(ResourceListsTest, SecondAssignmentAppendsToThePicker) {
    scheduler->set("ResourceGroups", threeRows);
    scheduler->set("ResourceGroups", threeRows);
    EXPECT_EQ(w().cmbResourceGroup->entries(), (Entries{"Front", "Back", "Front", "Back"}));
    EXPECT_EQ(state().groups.size(), 3u);
}

TEST_F(ResourceListsTest, ShortRecordFailsAndKeepsEverything) {
    scheduler->set("ResourceGroups", threeRows);
    const control::ListTable before = state().groups;
    events.log.clear();
    // The empty default flag ends the record: "g2~Back" has two fields.
    EXPECT_VB_ERROR(scheduler->set("ResourceGroups", "g1~Front~Y~r1~A~P~D~~g2~Back~~r3~C~R~E"), 9);
    EXPECT_EQ(state().groups, before);
    EXPECT_EQ(w().cmbResourceGroup->entries(), (Entries{"Front", "Back"}));
    EXPECT_EQ(events.log, (Entries{"changed:ResourceGroups"}));
}

TEST_F(ResourceListsTest, EmptyGroupsReportsAndChangesNothingElse) {
    scheduler->set("ResourceGroups", threeRows);
    events.log.clear();
    scheduler->set("ResourceGroups", "");
    EXPECT_FALSE(w().sbSchedule->visible());
    EXPECT_EQ(events.log, (Entries{"changed:ResourceGroups",
                                   "msgbox:You have not been assigned any scheduler groups.  "
                                   "Please contact your System Administrator."}));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::OK);
    EXPECT_EQ(platform.messages()[0].caption, "");
    EXPECT_EQ(w().cmbResourceGroup->entries(), (Entries{"Front", "Back"}));
    EXPECT_EQ(w().cmbResourceGroup->text(), "Front");
    EXPECT_EQ(state().groups.size(), 3u);
}

TEST_F(ResourceListsTest, FourFieldListsKeepTheirPreviousTableOnFailure) {
    struct List {
        const char* name;
        control::ListTable control::ControlState::*table;
    };
    for (const List& list : {List{"ResourceGroupViews", &control::ControlState::groupViews},
                             List{"ResourceGroupDefaults", &control::ControlState::groupDefaults},
                             List{"Resources", &control::ControlState::resources}}) {
        SCOPED_TRACE(list.name);
        events.log.clear();
        // Six fields are accepted, the last two dropped; the cut moves an empty field forward.
        scheduler->set(list.name, "a~b~c~d~x~y~~~e~f~g");
        const control::ListTable expected = {{"a", "b", "c", "d"}, {"", "e", "f", "g"}};
        EXPECT_EQ(state().*list.table, expected);
        EXPECT_EQ(events.log.front(), "changed:" + std::string(list.name));
        EXPECT_VB_ERROR(scheduler->set(list.name, "v1~Front~3"), 9);
        EXPECT_VB_ERROR(scheduler->set(list.name, ""), 9);
        EXPECT_EQ(state().*list.table, expected);
    }
}

TEST_F(ResourceListsTest, CategoryListIndentsSubCategories) {
    scheduler->set("ResourceGroups",
                   "g1~Front~Y~r1~A~Providers~Doctors~~"
                   "g1~Front~Y~r2~B~Providers~Nurses~~"
                   "g1~Front~Y~r3~C~Rooms~Exam~~"
                   "g2~Back~N~r4~D~Other~Only Back");
    const Entries expected = {"Providers", "     Doctors", "     Nurses", "Rooms", "     Exam"};
    for (int i = 0; i < control::slotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w().cmbResourceCatType[i]->entries(), expected);
        EXPECT_EQ(w().cmbResourceCatType[i]->listIndex(), -1);
    }
}

TEST_F(ResourceListsTest, CategoryListMergesOnlyNeighbouringRepeats) {
    // A category that comes back is listed again; an empty sub-category adds nothing, and only
    // the last record can carry one.
    scheduler->set("ResourceGroups",
                   "g1~Front~Y~r1~A~Providers~Doctors~~"
                   "g1~Front~Y~r2~B~Rooms~Exam~~"
                   "g1~Front~Y~r3~C~Providers~Doctors~~"
                   "g1~Front~Y~r4~D~Lab~");
    EXPECT_EQ(w().cmbResourceCatType[0]->entries(),
              (Entries{"Providers", "     Doctors", "Rooms", "     Exam", "Providers",
                       "     Doctors", "Lab"}));
}

TEST_F(ResourceListsTest, ResourcesRebuildsCategoriesAndEmptiesPickers) {
    scheduler->set("ResourceGroups", threeRows);
    w().cmbResourceCatType[1]->setText("Providers");
    w().cmbResource[1]->setText("Provider B");
    ASSERT_EQ(w().cmbResourceValue[1]->text(), "r2");
    events.log.clear();
    scheduler->set("Resources", "r1~Provider A~x~y~~r2~Provider B~x~y");
    EXPECT_EQ(state().resources.size(), 2u);
    EXPECT_EQ(events.log, (Entries{"changed:Resources"}));
    EXPECT_EQ(w().cmbResourceCatType[1]->entries(),
              (Entries{"Providers", "     Doctors", "     Nurses"}));
    EXPECT_EQ(w().cmbResourceCatType[1]->listIndex(), -1);
    EXPECT_TRUE(w().cmbResource[1]->entries().empty());
    EXPECT_TRUE(w().cmbResourceValue[1]->entries().empty());
}

TEST_F(ResourceListsTest, ShortResourcesDoesNotRebuild) {
    scheduler->set("ResourceGroups", threeRows);
    w().cmbResourceCatType[1]->setText("Providers");
    EXPECT_VB_ERROR(scheduler->set("Resources", "r1~Provider A~x"), 9);
    EXPECT_EQ(w().cmbResourceCatType[1]->text(), "Providers");
    EXPECT_EQ(w().cmbResource[1]->entries(), (Entries{"Provider A", "Provider B"}));
}

TEST_F(ResourceListsTest, ListsCannotBeRead) {
    for (const char* name :
         {"ResourceGroups", "ResourceGroupDefaults", "ResourceGroupViews", "Resources"}) {
        SCOPED_TRACE(name);
        EXPECT_VB_ERROR(scheduler->get(name), 438);
    }
}

}  // namespace
}  // namespace ebron::resources
