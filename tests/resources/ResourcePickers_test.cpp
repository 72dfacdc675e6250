// ResourcePickers: the group change, the category and resource choices, the slot selection
// with its date clash, RefreshSchedule and SetResourceAndDate.

#include "resources/ResourcePickers.h"

#include <gtest/gtest.h>

#include "grid/SchedulerFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::resources {
namespace {

using Lines = std::vector<std::string>;

// The fixture indexes slots from 0, while the control's properties, calls and events number them
// from 1: dv(2) is slot 3, "ResourceCatType5" is cmbResourceCatType[4] and ResourceOnClick(1, ...)
// speaks of dv(0). Keep the two counts apart when adding a case.
class ResourcePickersTest : public testing::SchedulerTest {
  protected:
    // Views and defaults go in before the groups, because setting ResourceGroups selects a group
    // and at once lays out and fills the slots from the other two. A group selected while it has
    // no view hides every slot.
    void loadFrontAndBack() {
        scheduler->set("ResourceGroupViews", testing::frontAndBackViews);
        scheduler->set("ResourceGroupDefaults", testing::frontAndBackDefaults);
        scheduler->set("ResourceGroups", testing::frontAndBack);
    }
    // Requires a slot's three combo boxes to be visible exactly when its day view is, and the box
    // of IDs to stay hidden either way. The caller still has to compare the returned visibility
    // with what it expects.
    bool slotShown(int i) {
        const bool shown = dv(i).visible();
        EXPECT_EQ(w().cmbResourceCatType[i]->visible(), shown);
        EXPECT_EQ(w().cmbDayIncrement[i]->visible(), shown);
        EXPECT_EQ(w().cmbResource[i]->visible(), shown);
        EXPECT_FALSE(w().cmbResourceValue[i]->visible());
        return shown;
    }
    /// Chooses a resource for a slot from code, through its category.
    void choose(int i, const char* category, const char* name) {
        // The category comes first because choosing one refills the resource list and clears its
        // selection; a name set before it would be lost.
        w().cmbResourceCatType[i]->setText(category);
        w().cmbResource[i]->setText(name);
    }
};

TEST_F(ResourcePickersTest, GroupChangeFillsDefaultSlotsOneAfterAnother) {
    // What the host sees of the slots when each ResourceOnClick arrives.
    Lines seen;
    events.on["ResourceOnClick"] = [&](std::vector<vb::Variant>&) {
        seen.push_back(ctx().focusedSlotText() + ":" + w().cmbResource[0]->text() + "/" +
                       w().cmbResource[2]->text() + (state().loading ? " loading" : ""));
    };
    loadFrontAndBack();
    EXPECT_EQ(events.log, (Lines{"changed:ResourceGroupViews", "changed:ResourceGroupDefaults",
                                 "changed:ResourceGroups", "ResourceOnClick(3, r2, 3/14/2008)",
                                 "ResourceOnClick(1, r1, 3/14/2008)"}));
    // At the first event slot 1 has no name yet; at the second both names are there. A slot is
    // thus reported before the next one is filled. The missing " loading" suffix also shows that
    // the flag is down while the host is called.
    EXPECT_EQ(seen, (Lines{"3:/Provider B", "1:Provider A/Provider B"}));
    EXPECT_EQ(w().cmbResourceValue[2]->text(), "r2");
    EXPECT_EQ(w().cmbResource[2]->entries(), (Lines{"Provider A", "Provider B", "Provider C"}));
    EXPECT_EQ(dv(2).scheduleActive(), 1);
    EXPECT_EQ(dv(1).scheduleActive(), 0);
    EXPECT_EQ(w().calCalendar->markedDates(), std::vector<vb::DateTime>{today});
}

TEST_F(ResourcePickersTest, GroupChangeLaysOutForTheGroupsView) {
    loadFrontAndBack();
    EXPECT_EQ(w().cmbNumOfSchedules->text(), "3");
    // Three visible schedules share 14990, so the width is 14990 / 3 - 10, about 4986.67, narrowed
    // to float because the comparison is exact.
    EXPECT_EQ(dv(1).width(), static_cast<float>(14990.0 / 3 - 10));
    // The tag carries the group's total of slots, and the maximum counts the positions of the
    // visible window: 7 - 3 + 1 = 5, and for Back 2 - 2 + 1 = 1.
    EXPECT_EQ(w().sbSchedule->tag(), "7");
    EXPECT_EQ(w().sbSchedule->max(), 5);
    for (int i = 0; i < control::slotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slotShown(i), i < 7);
    }
    // Back: 2 visible of 2.
    w().cmbResourceGroup->setText("Back");
    EXPECT_EQ(w().cmbNumOfSchedules->text(), "2");
    EXPECT_EQ(w().sbSchedule->tag(), "2");
    EXPECT_EQ(w().sbSchedule->max(), 1);
    for (int i = 0; i < control::slotCount; ++i) EXPECT_EQ(slotShown(i), i < 2);
}

TEST_F(ResourcePickersTest, GroupWithoutViewHidesEverySlot) {
    // The single view belongs to Back while the groups select Front, so there is no layout to
    // apply to the selected group.
    scheduler->set("ResourceGroupViews", "v2~Back~2~2");
    scheduler->set("ResourceGroups", testing::frontAndBack);
    for (int i = 0; i < control::slotCount; ++i) EXPECT_FALSE(slotShown(i));
    EXPECT_EQ(w().cmbNumOfSchedules->text(), "");
    EXPECT_EQ(w().sbSchedule->tag(), "");
    EXPECT_EQ(w().sbSchedule->max(), 1);
}

TEST_F(ResourcePickersTest, VisibleCountAboveTotalKeepsMaximumAtOne) {
    // Three visible of two in total would give 2 - 3 + 1 = 0, which is held at 1. The slots shown
    // follow the total, not the visible count.
    scheduler->set("ResourceGroupViews", "v1~Front~3~2");
    scheduler->set("ResourceGroups", testing::frontAndBack);
    for (int i = 0; i < control::slotCount; ++i) EXPECT_EQ(slotShown(i), i < 2);
    EXPECT_EQ(w().sbSchedule->max(), 1);
}

TEST_F(ResourcePickersTest, GroupChangeResetsEverySlot) {
    loadFrontAndBack();
    state().loading = true;
    dv(5).setCurrentDate(date("3/20/2008"));
    state().loading = false;
    dv(5).appointmentSet().add("Smith", date("3/20/2008 9:00 AM"), date("3/20/2008 9:30 AM"));
    scheduler->timeSlots().AddResourceTemplate(date("3/20/2008 9:00 AM"),
                                               date("3/20/2008 10:00 AM"), "", "#FF8000", "6", "Y");
    w().cmbResourceGroup->setText("Back");
    EXPECT_EQ(dv(5).currentDate(), today);
    EXPECT_EQ(dv(5).appointmentSet().count(), 0);
    EXPECT_EQ(state().slots[5].templateCount, 0);
    // A single run means the template's hour no longer divides the day; one template inside the
    // day makes three runs, as the last test shows.
    ASSERT_EQ(dv(5).colorRuns().size(), 1u);
    EXPECT_EQ(dv(5).colorRuns()[0].color, 49344);
    EXPECT_FALSE(state().loading);
}

TEST_F(ResourcePickersTest, CategoryChoiceListsItsResources) {
    loadFrontAndBack();
    struct Case {
        const char* entry;
        Lines names;
        Lines ids;
    };
    // Leading blanks mark a subcategory and belong to the entry's text. A category gathers the
    // resources of its subcategories, so r2 appears under both Nurses and Providers. Names and IDs
    // sit at the same positions in their lists.
    const Case cases[] = {
        {"     Nurses", {"Provider B", "Provider C"}, {"r2", "r4"}},
        {"Providers", {"Provider A", "Provider B", "Provider C"}, {"r1", "r2", "r4"}},
        {"     Exam", {"Room 1"}, {"r3"}},  // Back's Room 2 is not Front's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        scheduler->set("ResourceCatType5", c.entry);
        EXPECT_EQ(w().cmbResource[4]->entries(), c.names);
        EXPECT_EQ(w().cmbResourceValue[4]->entries(), c.ids);
        EXPECT_EQ(w().cmbResource[4]->listIndex(), -1);
        EXPECT_EQ(ctx().resourceValue(4), "");
    }
}

TEST_F(ResourcePickersTest, CategoryChoiceKeepsTheDayView) {
    loadFrontAndBack();
    dv(2).appointmentSet().add("Smith", date("3/14/2008 9:00 AM"), date("3/14/2008 9:30 AM"));
    events.log.clear();
    // Slot 3 held Provider B by default. The category change empties its resource, but clearing
    // the appointments and telling the host wait until a resource is chosen.
    scheduler->set("ResourceCatType3", "Rooms");
    EXPECT_EQ(dv(2).appointmentSet().count(), 1);
    EXPECT_EQ(ctx().resourceValue(2), "");
    EXPECT_TRUE(events.log.empty());
}

TEST_F(ResourcePickersTest, ResourceNamedTwicePairsEachNameWithItsId) {
    scheduler->set("ResourceGroupViews", "v1~Front~2~2");
    scheduler->set("ResourceGroupDefaults", "g1~Front~r9~2");
    scheduler->set("ResourceGroups",
                   "g1~Front~Y~r1~Provider A~Providers~Doctors~~"
                   "g1~Front~Y~r9~Provider A~Providers~Doctors");
    EXPECT_EQ(w().cmbResourceValue[0]->entries(), (Lines{}));
    // The defaults select by name, which finds the first Provider A and its ID.
    EXPECT_EQ(w().cmbResourceValue[1]->entries(), (Lines{"r1", "r9"}));
    EXPECT_EQ(ctx().resourceValue(1), "r1");
    // Placing by ID selects the right ID after the name.
    EXPECT_EQ(scheduler->call("SetResourceAndDate",
                              {vb::Variant("r9"), vb::Variant(2), vb::Variant("3/14/2008")}),
              vb::Variant(std::int16_t{0}));
    EXPECT_EQ(ctx().resourceValue(1), "r9");
    // The name box stays on the first of two equal names while the ID box moves to the second, so
    // the indexes can differ. The ID has to be read from its own box, not derived from the name's
    // index.
    EXPECT_EQ(scheduler->get("Resource2ListIndex"), vb::Variant("0"));
    EXPECT_EQ(scheduler->get("Resource2ValueListIndex"), vb::Variant("1"));
}

TEST_F(ResourcePickersTest, ResourceChoiceSelectsTheSlot) {
    loadFrontAndBack();
    // Slot 5 gets leftovers of an earlier resource, slot 1 a selected time and the calendar an
    // older mark. Without them the checks for cleared values would pass on a fresh slot.
    dv(4).appointmentSet().add("Smith", date("3/14/2008 9:00 AM"), date("3/14/2008 9:30 AM"));
    state().slots[4].rememberedTopTime = " 9:00:00 AM";
    state().slots[4].templateCount = 3;
    dv(0).setTimeSlotSelected(time(10, 0), true);
    state().rememberedSelectedTimeSlot[1] = date("3/14/2008 10:00 AM");
    w().calCalendar->setDateMarked(date("3/1/2008"), true);
    events.log.clear();

    choose(4, "Rooms", "Room 1");
    EXPECT_EQ(events.log, (Lines{"ResourceOnClick(5, r3, 3/14/2008)"}));
    EXPECT_EQ(ctx().focusedSlotText(), "5");
    EXPECT_EQ(dv(4).scheduleActive(), 1);
    EXPECT_EQ(dv(4).appointmentSet().count(), 0);
    EXPECT_EQ(state().slots[4].rememberedTopTime, "");
    EXPECT_EQ(state().slots[4].templateCount, 0);
    // The selected time was in slot 1, though slot 5 was chosen: a choice clears the selection in
    // another slot too.
    EXPECT_FALSE(dv(0).timeSlotSelected(time(10, 0)));
    EXPECT_EQ(state().rememberedSelectedTimeSlot[1], vb::DateTime());
    EXPECT_EQ(w().calCalendar->markedDates(), (std::vector<vb::DateTime>{date("3/1/2008"), today}));
    EXPECT_FALSE(state().loading);
}

TEST_F(ResourcePickersTest, ChoosingTheEntryShownRunsTheChoiceAgain) {
    loadFrontAndBack();
    events.log.clear();
    // Provider A is already the default of slot 1, so neither assignment changes the text, yet
    // each must raise the event. A shortcut for unchanged values would break this.
    scheduler->set("Resource1", "Provider A");
    scheduler->set("Resource1", "Provider A");
    EXPECT_EQ(events.log,
              (Lines{"ResourceOnClick(1, r1, 3/14/2008)", "ResourceOnClick(1, r1, 3/14/2008)"}));
}

TEST_F(ResourcePickersTest, DateClashMovesTheSlotOnInOnePass) {
    loadFrontAndBack();
    // Slot 1 shows Provider A today; slot 2, given it too, moves on to tomorrow.
    choose(1, "Providers", "Provider A");
    ASSERT_EQ(dv(1).currentDate(), date("3/15/2008"));
    events.log.clear();
    // Slot 3: today clashes with slot 1, then tomorrow with slot 2, compared after the move.
    choose(2, "Providers", "Provider A");
    EXPECT_EQ(dv(2).currentDate(), date("3/16/2008"));
    EXPECT_EQ(events.log, (Lines{"ResourceOnClick(3, r1, 3/16/2008)"}));
    // A clash with a slot already passed is not looked for again.
    state().loading = true;
    // All three slots show r1. Slot 3 starts on 3/16: slot 1 on 3/17 does not match, slot 2 on
    // 3/16 does, and slot 3 moves to 3/17. That now equals slot 1, but slot 1 has been passed, so
    // the clash stands.
    dv(0).setCurrentDate(date("3/17/2008"));
    dv(1).setCurrentDate(date("3/16/2008"));
    dv(2).setCurrentDate(date("3/16/2008"));
    state().loading = false;
    scheduler->call("RefreshSchedule", {vb::Variant(std::int16_t{3})});
    EXPECT_EQ(dv(2).currentDate(), date("3/17/2008"));
}

TEST_F(ResourcePickersTest, SlotsWithoutResourceClashToo) {
    // Before any group every day view is visible, on today, with no resource.
    scheduler->call("RefreshSchedule", {vb::Variant(std::int16_t{2})});
    EXPECT_EQ(dv(1).currentDate(), date("3/15/2008"));
    EXPECT_EQ(events.log, (Lines{"ResourceOnClick(2, , 3/15/2008)"}));
}

TEST_F(ResourcePickersTest, RefreshScheduleKeepsTopTimeAndTemplates) {
    loadFrontAndBack();
    state().slots[0].rememberedTopTime = " 9:00:00 AM";
    state().slots[0].templateCount = 2;
    dv(0).appointmentSet().add("Smith", date("3/14/2008 9:00 AM"), date("3/14/2008 9:30 AM"));
    events.log.clear();
    // A refresh clears the appointments and raises the event as a choice does, but keeps the
    // remembered top time and the template count, which a choice resets.
    scheduler->pickers().RefreshSchedule(1);
    EXPECT_EQ(events.log, (Lines{"ResourceOnClick(1, r1, 3/14/2008)"}));
    EXPECT_EQ(state().slots[0].rememberedTopTime, " 9:00:00 AM");
    EXPECT_EQ(state().slots[0].templateCount, 2);
    EXPECT_EQ(dv(0).appointmentSet().count(), 0);
}

TEST_F(ResourcePickersTest, RefreshScheduleIgnoresOtherNumbersAndHiddenSlots) {
    loadFrontAndBack();  // slots 8 to 10 hidden
    events.log.clear();
    // 0, 11 and -3 name no slot; 8 and 10 exist but lie past Front's seven. Both kinds return
    // without an event.
    for (std::int16_t n : {0, 11, 8, 10, -3}) {
        SCOPED_TRACE(n);
        scheduler->pickers().RefreshSchedule(n);
    }
    EXPECT_TRUE(events.log.empty());
    EXPECT_EQ(dv(7).scheduleActive(), 0);
}

TEST_F(ResourcePickersTest, SetResourceAndDatePlacesInSlotOneBeyondTheVisibleCount) {
    loadFrontAndBack();
    events.log.clear();
    // Slot 5 is shown, as Front has seven, but the limit here is the visible count of 3, so 5
    // falls back to slot 1. The call still returns 0 for success.
    const vb::Variant result = scheduler->call(
        "SetResourceAndDate",
        {vb::Variant("r3"), vb::Variant(std::int16_t{5}), vb::Variant("3/20/2008 10:00 AM")});
    EXPECT_EQ(result, vb::Variant(std::int16_t{0}));
    EXPECT_EQ(w().cmbResourceCatType[0]->text(), "Rooms");
    EXPECT_EQ(w().cmbResource[0]->text(), "Room 1");
    EXPECT_EQ(ctx().resourceValue(0), "r3");
    EXPECT_EQ(dv(0).currentDate(), date("3/20/2008"));
    EXPECT_EQ(dv(4).scheduleActive(), 0);
    // The resource choice reports the slot on the date it had.
    ASSERT_FALSE(events.starting("ResourceOnClick").empty());
    // The resource is selected before the date is set, so the first event carries 3/14 and not the
    // requested 3/20.
    EXPECT_EQ(events.starting("ResourceOnClick").front(), "ResourceOnClick(1, r3, 3/14/2008)");
    EXPECT_TRUE(events.starting("msgbox:").empty());
}

TEST_F(ResourcePickersTest, SetResourceAndDateWithinTheVisibleCount) {
    loadFrontAndBack();
    scheduler->pickers().SetResourceAndDate("r4", 3, "3/21/2008");
    EXPECT_EQ(w().cmbResource[2]->text(), "Provider C");
    EXPECT_EQ(dv(2).currentDate(), date("3/21/2008"));
}

TEST_F(ResourcePickersTest, SetResourceAndDateForAResourceNobodyHas) {
    loadFrontAndBack();
    events.log.clear();
    // The result 1 means nothing was placed. An ID found in no group gets a plain notice, without
    // the offer to switch.
    EXPECT_EQ(scheduler->pickers().SetResourceAndDate("zz", 1, "3/20/2008"),
              vb::Variant(std::int16_t{1}));
    EXPECT_EQ(events.log,
              (Lines{"msgbox:The selected resource is not available to you.  Please contact "
                     "you System Administrator."}));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::OK);
    EXPECT_EQ(platform.messages()[0].caption, "");
    EXPECT_EQ(dv(0).currentDate(), today);
}

TEST_F(ResourcePickersTest, SetResourceAndDateOffersTheOtherGroup) {
    loadFrontAndBack();
    const std::string prompt =
        "The selected resource is not available in the 'Front' group, but is available in the "
        "'Back' group.\r\nDo you wish to switch to the new group before proceeding?";
    platform.queueAnswer(ui::MessageAnswer::No);
    EXPECT_EQ(scheduler->pickers().SetResourceAndDate("r5", 2, "3/20/2008"),
              vb::Variant(std::int16_t{1}));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, prompt);
    EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(platform.messages()[0].caption, "Scheduler");
    EXPECT_EQ(w().cmbResourceGroup->text(), "Front");

    platform.queueAnswer(ui::MessageAnswer::Yes);
    events.log.clear();
    // Yes switches the group but the result is still 1; the caller has to call again to place the
    // resource.
    EXPECT_EQ(scheduler->pickers().SetResourceAndDate("r5", 2, "3/20/2008"),
              vb::Variant(std::int16_t{1}));
    EXPECT_EQ(w().cmbResourceGroup->text(), "Back");
    EXPECT_EQ(w().cmbNumOfSchedules->text(), "2");
    EXPECT_EQ(w().cmbResource[1]->text(), "");  // the slot is not placed
    EXPECT_EQ(events.starting("ResourceOnClick"), Lines{});
}

TEST_F(ResourcePickersTest, SetResourceAndDateNamesTheLastGroupThatHasIt) {
    scheduler->set("ResourceGroupViews", "v1~Front~2~2~~v2~Back~2~2~~v3~Side~2~2");
    scheduler->set("ResourceGroups",
                   "g1~Front~N~r1~Provider A~Providers~Doctors~~"
                   "g2~Back~Y~r1~Provider A~Providers~Doctors~~"
                   "g3~Side~N~r7~Room 7~Rooms~Exam");
    // Back is selected and has it: no message.
    EXPECT_EQ(scheduler->pickers().SetResourceAndDate("r1", 1, "3/20/2008"),
              vb::Variant(std::int16_t{0}));
    EXPECT_TRUE(platform.messages().empty());
    w().cmbResourceGroup->setText("Side");
    platform.queueAnswer(ui::MessageAnswer::No);
    // r1 is in both Front and Back. Front is listed first, but the later match replaces it in the
    // prompt.
    EXPECT_EQ(scheduler->pickers().SetResourceAndDate("r1", 1, "3/20/2008"),
              vb::Variant(std::int16_t{1}));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text,
              "The selected resource is not available in the 'Side' group, but is available in "
              "the 'Back' group.\r\nDo you wish to switch to the new group before proceeding?");
}

TEST_F(ResourcePickersTest, HostHandlerPaintsTemplatesInsideTheGroupChange) {
    // The handler calls back into the control while the group change is still under way. This
    // works because the slots are reset before the event is raised; a reset afterwards would wipe
    // out the template just painted.
    events.on["ResourceOnClick"] = [&](std::vector<vb::Variant>& args) {
        const std::string slot = vb::cstr(args[0]);
        scheduler->call(
            "AddResourceTemplate",
            {vb::Variant(date("3/14/2008 9:00 AM")), vb::Variant(date("3/14/2008 10:00 AM")),
             vb::Variant("am"), vb::Variant("#FF8000"), vb::Variant(slot), vb::Variant("Y")});
    };
    loadFrontAndBack();
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(state().slots[i].templateCount, 1);
        // One template from 9 to 10 splits the day into before, during and after. The middle run
        // is #FF8000 with red in the lowest byte: 255 + 128 * 256 = 33023.
        ASSERT_EQ(dv(i).colorRuns().size(), 3u);
        EXPECT_EQ(dv(i).colorRuns()[1].color, 33023);
    }
    EXPECT_EQ(state().slots[1].templateCount, 0);
}

}  // namespace
}  // namespace ebron::resources
