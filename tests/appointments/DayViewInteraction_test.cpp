// DayViewInteraction: the answer to every day-view notification (clicks, the two popup menus,
// selection, removal, resize, drag, date change, top time, the rejected notifications), and
// cmdLoad_Click, ClearAdditionalAppInfoOnSelect and mnoDeleteApp_Click.

#include "appointments/DayViewInteraction.h"

#include <gtest/gtest.h>

#include "appointments/PatientBooking.h"
#include "commands/InteractionFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::testing {
namespace {

using ui::MessageAnswer;
using vb::DateTime;
using vb::Variant;
using Strings = std::vector<std::string>;

// Three days in a row for the clash cases: tuesday is the date on which two slots meet, and monday
// and wednesday are the free days one step before and after it.
const DateTime monday = DateTime::fromDate(2008, 3, 10);
const DateTime tuesday = DateTime::fromDate(2008, 3, 11);
const DateTime wednesday = DateTime::fromDate(2008, 3, 12);

class DayViewInteractionTest : public InteractionFixture {
  protected:
    // The index counts from 0, while the focus field, the host events and the messages count slots
    // from 1, so slot(3) is slot "4" there.
    components::DayView& slot(int index) { return dayView(index); }
    // Looks the key up in the slot as it is now. A removed appointment gives nullptr, even though
    // the test still holds its own reference to it.
    components::AppointmentRef find(int index, std::int32_t key) {
        return dayView(index).appointmentSet().find(key);
    }
};

// --- MouseUp and the two menus ---

TEST_F(DayViewInteractionTest, AnyClickFocusesTheSlotButOnlyARightClickInAnActiveSlotOpensAMenu) {
    struct Case {
        const char* name;
        bool active;
        std::int16_t button;
        std::int16_t shift;
        Strings menus;
    };
    // A menu needs both conditions, an active slot and button 2. Shift makes no difference, and
    // the rows that fail one condition must still move the focus.
    const Case cases[] = {
        {"right click, no resource", false, 2, 0, {}},
        {"left click, no resource", false, 1, 0, {}},
        {"left click, active", true, 1, 0, {}},
        {"middle click, active", true, 4, 0, {}},
        {"right click, active", true, 2, 0, {"mnuRightClickScheduler"}},
        {"shift right click, active", true, 2, 1, {"mnuRightClickScheduler"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        // The focus goes back to slot 1 before each case. Without this the "4" left by the first
        // row would satisfy the check in every later one.
        text("txtResourceFocus").setText("1");
        slot(3).setScheduleActive(c.active ? 1 : 0);
        const auto point = slot(3).pointOfTime(onToday(10, 0));
        ASSERT_TRUE(point);
        ASSERT_TRUE(slot(3).userClick(c.button, c.shift, point->first, point->second));
        EXPECT_EQ(ctx().focusedSlotText(), "4");
        EXPECT_EQ(popups(), c.menus);
        EXPECT_TRUE(host.log.empty());
    }
}

TEST_F(DayViewInteractionTest, RightClickOnAnAppointmentRecordsItTicksItsStatusAndOpensTheMenu) {
    setColours();
    giveResource(1, "R2");
    // The tag holds three parts joined by "~": appointment id 5012, recurrence R9 and patient P77.
    // The last argument is the colour, from which the menu works out which status item to tick.
    const auto a = addAppointment(1, "5012~R9~P77", onToday(9, 0), onToday(9, 30), 300);
    rightClick(1, a->key());
    EXPECT_EQ(popups(), Strings{"mnuRightClickSchedulerApp"});
    EXPECT_EQ(state().rightClickedAppointment, a);
    EXPECT_EQ(ctx().focusedSlotText(), "2");
    EXPECT_TRUE(item("mnoCheckIn").checked());
    EXPECT_FALSE(item("mnoScheduled").checked());
    EXPECT_EQ(item("mnoAddEditRecurrenceApp").caption(), "Edit Recurrence");
    // It stays the right-clicked appointment after a click on empty time.
    rightClickTime(1, onToday(14, 0));
    EXPECT_EQ(state().rightClickedAppointment, a);
}

TEST_F(DayViewInteractionTest, TheRecurrenceCaptionFollowsTheTrimmedRecurrencePart) {
    giveResource(0, "R1");
    struct Case {
        const char* tag;
        const char* caption;
    };
    // The middle part decides, after trimming. "5012~  ~P77" leaves an empty text and so offers
    // "Add", " ~ R ~" leaves "R" and offers "Edit", and a tag with too few parts counts as having
    // an empty one.
    const Case cases[] = {
        {"5012~R9~P77", "Edit Recurrence"}, {"5012~  ~P77", "Add Recurrence"},
        {"5012~~P77", "Add Recurrence"},    {"", "Add Recurrence"},
        {"5012", "Add Recurrence"},         {" ~ R ~", "Edit Recurrence"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        clearLogs();
        // Each case adds its appointment at the same default time, so the previous one has to go
        // first or they would lie on top of each other.
        dayView(0).appointmentSet().clear();
        const auto a = addAppointment(0, c.tag);
        rightClick(0, a->key());
        EXPECT_EQ(popups(), Strings{"mnuRightClickSchedulerApp"});
        EXPECT_EQ(item("mnoAddEditRecurrenceApp").caption(), c.caption);
    }
}

TEST_F(DayViewInteractionTest, TheHitTestTakesTwipsOverFifteenRoundedHalfToEven) {
    giveResource(0, "R1");
    // 201 pixels wide: the appointment's box runs from the ruler's edge, pixel 56, to pixel 200.
    slot(0).setWidth(3015);
    const auto a = addAppointment(0, "5012~~P77", onToday(12, 0), onToday(12, 30));
    const auto geometry = slot(0).geometry();
    ASSERT_EQ(geometry.boxes.size(), 1u);
    const components::PixelRect box = geometry.boxes[0].rect;
    // The cases below are worked out from these two edges. If the layout of the day view changes,
    // the test stops here instead of reporting wrong hits further down.
    ASSERT_EQ(box.x, 56);
    ASSERT_EQ(box.x + box.width - 1, 200);
    ASSERT_TRUE(box.contains(100, 200));
    struct Case {
        float x;
        float y;
        bool hit;
    };
    // Two rows pin down the rounding. 832.5 / 15 = 55.5 would miss if it were cut to 55, and
    // 3007.5 / 15 = 200.5 would miss if halves went up to 201. The other half rows miss on either
    // side of the box.
    const Case cases[] = {
        {1500, 3000, true},     // pixel 100, 200
        {832.5, 3000, true},    // 55.5 rounds up to 56
        {817.5, 3000, false},   // 54.5 rounds down to 54, on the ruler
        {3007.5, 3000, true},   // 200.5 rounds down to 200
        {3022.5, 3000, false},  // 201.5 rounds up to 202
        {1500, 6000, false},    // pixel 400: empty time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        clearLogs();
        // The handler is called directly with twips, because a gesture made through userClick
        // starts from a point in pixels and could not place these half values.
        control.interaction().mouseUp(slot(0), 2, 0, c.x, c.y);
        EXPECT_EQ(popups(),
                  Strings{c.hit ? "mnuRightClickSchedulerApp" : "mnuRightClickScheduler"});
    }
    // The last row hit empty time and opened the other menu, yet the appointment recorded by the
    // earlier hits is still there.
    EXPECT_EQ(state().rightClickedAppointment, a);
}

TEST_F(DayViewInteractionTest, TheHitTestUsesTheScreensTwipsPerPixel) {
    // At 120 dpi a pixel is 12 twips: dividing by 15 would miss the appointment drawn there.
    platform.setTwipsPerPixel(12, 12);
    giveResource(0, "R1");
    const auto a = addAppointment(0, "5012~~P77", onToday(12, 0), onToday(12, 30));
    const auto point = slot(0).pointOfAppointment(a->key());
    ASSERT_TRUE(point);
    // Proves that the case can fail. A handler that divided 12-twip pixels by 15 would test this
    // scaled point, for example pixel 80 instead of 100, and it must not land on the same
    // appointment.
    ASSERT_NE(slot(0).appointmentSet().hitTest(point->first * 12 / 15, point->second * 12 / 15),
              a);
    slot(0).userClick(2, 0, point->first, point->second);
    EXPECT_EQ(popups(), Strings{"mnuRightClickSchedulerApp"});
    EXPECT_EQ(state().rightClickedAppointment, a);
}

TEST_F(DayViewInteractionTest, AClickRefillsTheTypeItemsFromTheClickedSlotsList) {
    // Entries are separated by "~" and their fields by "|": caption, minutes, default comment,
    // default chief complaint and type id. The slot is given as a text counted from 1, so "3" is
    // slot(2).
    control.booking().SetAppointmentType("Consult|30|||12~Follow-up||Recheck||13", "3");
    // A left click is enough. The refill belongs to the click itself and does not wait for a menu
    // to open.
    slot(2).userClick(1, 0, 100, 100);
    EXPECT_TRUE(widgets().menuItem("mnoSchedulePatientType", 1)->visible());
    EXPECT_EQ(widgets().menuItem("mnoSchedulePatientType", 1)->caption(), "Consult");
    EXPECT_EQ(widgets().menuItem("mnoSchedulePatientType", 2)->caption(), "Follow-up");
    EXPECT_FALSE(widgets().menuItem("mnoSchedulePatientType", 3)->visible());
    slot(1).userClick(1, 0, 100, 100);
    // The items are shared by all slots. Slot 2 has no list, so the click there has to hide what
    // slot 3 left visible.
    EXPECT_FALSE(widgets().menuItem("mnoSchedulePatientType", 1)->visible());
}

// --- Removal ---

TEST_F(DayViewInteractionTest, RemovingAnIdentifiedAppointmentAsksAndYesTellsTheHost) {
    giveResource(2, "R3");
    const auto a = addAppointment(2, "5012~~P77");
    // The question is asked and answered inside userRemove, so the answer has to be queued before
    // the gesture starts.
    platform.queueAnswer(MessageAnswer::Yes);
    ASSERT_TRUE(slot(2).userRemove(a->key()));
    ASSERT_EQ(platform.messages().size(), 1u);
    EXPECT_EQ(platform.messages()[0].text, "Are you sure you want to remove this appointment");
    EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(platform.messages()[0].caption, "");
    // The event carries only the resource and the slot number. The host learns which appointment
    // is meant from the key field, which is why txtAppKey is checked below.
    EXPECT_EQ(host.log, Strings{"ResourceBeforeRemove(R3|3)"});
    // Once the host has been told, the control stays disabled until it is enabled again from
    // outside. The refused and unidentified removals further down leave it enabled.
    EXPECT_FALSE(ctx().enabled());
    EXPECT_EQ(text("txtAppKey").text(), std::to_string(a->key()));
    EXPECT_EQ(slot(2).appointmentSet().count(), 0);
}

TEST_F(DayViewInteractionTest, NoKeepsTheAppointmentAndReportsNothing) {
    giveResource(2, "R3");
    const auto a = addAppointment(2, "5012~~P77");
    platform.queueAnswer(MessageAnswer::No);
    // userRemove returns true although the appointment stays: the result says that the gesture was
    // carried out, not that anything was removed. Only the lookup at the end shows the outcome.
    ASSERT_TRUE(slot(2).userRemove(a->key()));
    EXPECT_EQ(messages(), Strings{"Are you sure you want to remove this appointment"});
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(ctx().enabled());
    EXPECT_EQ(find(2, a->key()), a);
}

TEST_F(DayViewInteractionTest, AnAppointmentWithoutIdentityIsRemovedWithTheLostIndexMessage) {
    giveResource(2, "R3");
    // A tag of spaces counts as no identity. No answer is queued because there is no question,
    // only a message with an OK button, and the appointment then goes without the host hearing of
    // it.
    const auto a = addAppointment(2, "   ");
    ASSERT_TRUE(slot(2).userRemove(a->key()));
    EXPECT_EQ(messages(), Strings{"Error(3-Remove): this appointment has lost index"});
    EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::OK);
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(ctx().enabled());
    EXPECT_EQ(slot(2).appointmentSet().count(), 0);
}

TEST_F(DayViewInteractionTest, WhileADragIsUnderWayARemovalAsksNothingAndEndsIt) {
    giveResource(0, "R1");
    const auto a = addAppointment(0, "5012~~P77");
    // The flag is set by hand to reach the removal in the middle of a drag. It silences one
    // removal and is cleared by it, so the next one asks again.
    state().dragInProgress = true;
    ASSERT_TRUE(slot(0).userRemove(a->key()));
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(state().dragInProgress);
    EXPECT_EQ(slot(0).appointmentSet().count(), 0);
}

TEST_F(DayViewInteractionTest, DeleteRemovesTheRightClickedKeyFromTheFocusedSlot) {
    giveResource(1, "R2");
    // A second appointment in the same slot shows that the delete goes by key: one of the two must
    // be left at the end.
    addAppointment(1, "5011~~P70");
    const auto a = addAppointment(1, "5012~~P77", onToday(11, 0), onToday(11, 30));
    rightClick(1, a->key());
    platform.queueAnswer(MessageAnswer::Yes);
    // The menu item takes the same path as a removal made in the day view, with the same question
    // and the same host event, so an answer has to be queued here too.
    ASSERT_TRUE(widgets().mnuRightClickSchedulerApp->userChoose(item("mnoDeleteApp")));
    EXPECT_EQ(messages(), Strings{"Are you sure you want to remove this appointment"});
    EXPECT_EQ(host.log, Strings{"ResourceBeforeRemove(R2|2)"});
    EXPECT_EQ(find(1, a->key()), nullptr);
    EXPECT_EQ(slot(1).appointmentSet().count(), 1);
}

TEST_F(DayViewInteractionTest, DeleteBeforeAnyAppointmentMenuDoesNothing) {
    giveResource(0, "R1");
    addAppointment(0, "5012~~P77");
    // No appointment has been right-clicked yet, so there is no key to remove. The handler leaves
    // quietly, without a question and without an error.
    control.call("mnoDeleteApp_Click");
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(slot(0).appointmentSet().count(), 1);
}

// --- Resize ---

TEST_F(DayViewInteractionTest, AResizeOfAnIdentifiedAppointmentIsHandedToTheHost) {
    giveResource(1, "R2");
    const auto a = addAppointment(1, "5012~~P77");
    // Leaving out the start moves only the end, from the default 9:30 to 10:00.
    ASSERT_TRUE(slot(1).userResize(a->key(), std::nullopt, onToday(10, 0)));
    EXPECT_EQ(host.log, Strings{"ResourceAfterResize(R2|2)"});
    EXPECT_FALSE(ctx().enabled());
    // The event names only the resource and the slot, so the new end reaches the host through this
    // field, as a full date and time.
    EXPECT_EQ(text("txtAppEndDateTime").text(), "3/14/2008 10:00:00 AM");
}

TEST_F(DayViewInteractionTest, AResizeWithoutIdentityKeepsTheNewSizeAndReportsLostIndex) {
    giveResource(1, "R2");
    const auto a = addAppointment(1, "");
    ASSERT_TRUE(slot(1).userResize(a->key(), std::nullopt, onToday(10, 0)));
    EXPECT_EQ(messages(), Strings{"Error(2-Resize): this appointment has lost index"});
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(ctx().enabled());
    // The message does not undo the gesture. The longer appointment stays as the user drew it, and
    // the control stays enabled because the host was not involved.
    EXPECT_EQ(a->endDateTime(), onToday(10, 0));
}

// --- Drag ---

TEST_F(DayViewInteractionTest, ADraggedAppointmentKeepsItsLengthIdentityAndColour) {
    setColours();
    giveResource(0, "R1");
    giveResource(1, "R2");
    // 45 minutes differs from the 30 that addAppointment gives by default, so a drop that fell
    // back to a standard length would show up in the end time.
    const auto a = addAppointment(0, "5012~R9~P77", onToday(9, 0), onToday(9, 45), 200);
    // One gesture runs through the start of the drag, the removal from slot 1 and the drop in slot
    // 2. The removal in the middle must not ask, which the empty message list confirms.
    ASSERT_TRUE(slot(0).userDrag(a->key(), slot(1), onToday(11, 0)));
    EXPECT_EQ(slot(0).appointmentSet().count(), 0);
    ASSERT_EQ(slot(1).appointmentSet().count(), 1);
    const auto b = slot(1).appointmentSet().getFirst();
    EXPECT_EQ(b->startDateTime(), onToday(11, 0));
    EXPECT_EQ(b->endDateTime(), onToday(11, 45));
    EXPECT_EQ(b->tag(), "5012~R9~P77");
    EXPECT_EQ(b->color(), 200);
    EXPECT_EQ(host.log, Strings{"ResourceAfterDrag(R2|2)"});
    EXPECT_FALSE(ctx().enabled());
    EXPECT_TRUE(platform.messages().empty());
    // What the drag start saved.
    EXPECT_EQ(state().draggedAppointment, a);
    // The status is worked out from the colour 200, which is why setColours has to run first in
    // this test.
    EXPECT_EQ(state().draggedStatus, "Confirmed");
    EXPECT_EQ(state().dragSourceSlotNumber, "1");
    EXPECT_EQ(text("txtAppDuration").text(), "45");
    EXPECT_EQ(text("txtAppAppointmentId").text(), "5012");
    // After the drop the key field holds the key the appointment has in its new slot, so the host
    // can address it there.
    EXPECT_EQ(text("txtAppKey").text(), std::to_string(b->key()));
}

TEST_F(DayViewInteractionTest, AfterADropTheNextRemovalIsAskedAgain) {
    giveResource(1, "R2");
    giveResource(4, "R5");
    const auto a = addAppointment(1, "5012~~P77");
    const auto other = addAppointment(4, "6000~~P80");
    // Source and target are the same slot here, and the drag must still end with its flag cleared.
    ASSERT_TRUE(slot(1).userDrag(a->key(), slot(1), onToday(13, 0)));
    EXPECT_FALSE(state().dragInProgress);
    // The drop handed the control over to the host and left it disabled, so the test takes the
    // host's part and enables it again.
    ctx().setEnabled(true);
    clearLogs();
    // The answer is No on purpose. If the drag flag were still set, the removal would be silent
    // and the appointment in slot 5 would be gone.
    platform.queueAnswer(MessageAnswer::No);
    ASSERT_TRUE(slot(4).userRemove(other->key()));
    EXPECT_EQ(messages(), Strings{"Are you sure you want to remove this appointment"});
    EXPECT_EQ(find(4, other->key()), other);
}

TEST_F(DayViewInteractionTest, TheDropRestoresTheLengthFromTheDurationField) {
    giveResource(1, "R2");
    const auto a = addAppointment(1, "");
    // The id field holds a whole tag here, and the drop writes it as it stands into the
    // appointment, whose own tag is empty. This is how the identity gets across.
    text("txtAppAppointmentId").setText("5012~~P77");
    // The end is counted from the start: 9:00 plus 45 minutes gives 9:45 in place of the 9:30 the
    // appointment came with.
    text("txtAppDuration").setText("45");
    control.interaction().afterDrag(slot(1), a);
    EXPECT_EQ(a->endDateTime(), onToday(9, 45));
    EXPECT_EQ(a->tag(), "5012~~P77");
    EXPECT_EQ(host.log, Strings{"ResourceAfterDrag(R2|2)"});

    // An empty duration field leaves the end alone.
    const auto b = addAppointment(1, "");
    text("txtAppAppointmentId").setText("5013~~P77");
    text("txtAppDuration").setText("");
    control.interaction().afterDrag(slot(1), b);
    EXPECT_EQ(b->endDateTime(), onToday(9, 30));
}

TEST_F(DayViewInteractionTest, ADraggedAppointmentWithoutIdentityReportsLostIndexAtTheDrop) {
    giveResource(0, "R1");
    giveResource(1, "R2");
    const auto a = addAppointment(0, "");
    ASSERT_TRUE(slot(0).userDrag(a->key(), slot(1), onToday(11, 0)));
    // The number in the message is that of the slot where the appointment was dropped, 2, not of
    // slot 1 where the drag began.
    EXPECT_EQ(messages(), Strings{"Error(2-Drag): this appointment has lost index"});
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(ctx().enabled());
    EXPECT_EQ(slot(1).appointmentSet().count(), 1);
}

TEST_F(DayViewInteractionTest, ADropOntoASlotWithoutResourceIsReversed) {
    setColours();
    giveResource(0, "R1");
    const auto a = addAppointment(0, "5012~~P77", onToday(9, 0), onToday(9, 45), 300);
    // A text other than the default "Doe, Pat" shows that the reversal copies the description and
    // does not build a new one.
    a->setDescription("Doe, Pat (R)");
    ASSERT_TRUE(slot(0).userDrag(a->key(), slot(2), onToday(11, 0)));
    EXPECT_EQ(slot(2).appointmentSet().count(), 0);
    ASSERT_EQ(slot(0).appointmentSet().count(), 1);
    const auto copy = slot(0).appointmentSet().getFirst();
    // The appointment is put back as a new one with a key of its own, so a key remembered from
    // before the drag no longer finds it.
    EXPECT_NE(copy->key(), a->key());
    EXPECT_EQ(copy->description(), "Doe, Pat (R)");
    EXPECT_EQ(copy->startDateTime(), onToday(9, 0));
    EXPECT_EQ(copy->endDateTime(), onToday(9, 45));
    EXPECT_EQ(copy->tag(), "5012~~P77");
    EXPECT_EQ(copy->color(), 300);
    // A reversed drop is settled inside the control. The host hears nothing, the user sees no
    // message, and the cleared flag means that the next removal asks again.
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(platform.messages().empty());
    EXPECT_TRUE(ctx().enabled());
    EXPECT_FALSE(state().dragInProgress);
}

TEST_F(DayViewInteractionTest, AnAppointmentWithABlankTextIsRefusedWherever) {
    giveResource(0, "R1");
    giveResource(1, "R2");
    const auto a = addAppointment(0, "5012~~P77");
    // The target slot has a resource, so the blank text is the only reason left for refusing the
    // drop. Spaces alone count as blank.
    a->setDescription("   ");
    ASSERT_TRUE(slot(0).userDrag(a->key(), slot(1), onToday(11, 0)));
    EXPECT_EQ(slot(1).appointmentSet().count(), 0);
    EXPECT_TRUE(host.log.empty());
}

// --- The rejected notifications ---

TEST_F(DayViewInteractionTest, TypingANewAppointmentOrEditingATextInPlaceIsRejected) {
    giveResource(0, "R1");
    const auto a = addAppointment(0, "5012~~P77");
    // Both gestures report true because they were carried out. The refusal shows only in the
    // unchanged count and text.
    ASSERT_TRUE(slot(0).userNewAppointment(onToday(14, 0)));
    ASSERT_TRUE(slot(0).userEditAppointment(a->key()));
    EXPECT_EQ(slot(0).appointmentSet().count(), 1);
    EXPECT_EQ(a->description(), "Doe, Pat");
    EXPECT_TRUE(host.log.empty());
}

// --- Date change ---

TEST_F(DayViewInteractionTest, ADateChangeEmptiesTheSlotMarksTheDateAndAsksTheHostToReload) {
    giveResource(1, "R2");
    addAppointment(1, "5012~~P77");
    // Both values are set so that the test can tell them apart afterwards: a date change resets
    // the template count but keeps the remembered top time.
    state().slots[1].templateCount = 3;
    state().slots[1].rememberedTopTime = "9:30:00 AM";
    // The focus sits on another slot to show that a date change, unlike a click, does not move it.
    text("txtResourceFocus").setText("5");
    // The old date is marked beforehand. The list of marks must then hold the new date alone, so
    // the old mark has to be taken away as well as the new one set.
    widgets().calCalendar->setDateMarked(onToday(0, 0), true);
    ASSERT_TRUE(slot(1).userNavigate(1));
    const DateTime saturday = DateTime::fromDate(2008, 3, 15);
    EXPECT_EQ(host.log, Strings{"ResourceOnClick(2|R2|3/15/2008)"});
    EXPECT_EQ(slot(1).appointmentSet().count(), 0);
    EXPECT_EQ(state().slots[1].templateCount, 0);
    EXPECT_EQ(widgets().calCalendar->markedDates(), std::vector<DateTime>{saturday});
    EXPECT_EQ(ctx().focusedSlotText(), "5");
    EXPECT_EQ(state().slots[1].rememberedTopTime, "9:30:00 AM");
    EXPECT_EQ(ctx().resourceValue(1), "R2");
}

TEST_F(DayViewInteractionTest, ResourceOnClickCarriesASixteenBitSlotNumberAndADate) {
    giveResource(9, "R10");
    std::vector<Variant> args;
    // The log keeps only the text of an event, in which a 16-bit number and a longer one look
    // alike. The arguments are therefore caught here to check their types.
    host.on["ResourceOnClick"] = [&](std::vector<Variant>& a) { args = a; };
    ASSERT_TRUE(slot(9).userNavigateTo(wednesday));
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], Variant(std::int16_t{10}));
    EXPECT_EQ(args[1], Variant("R10"));
    EXPECT_EQ(args[2], Variant(wednesday));
}

TEST_F(DayViewInteractionTest, ADateClashMovesTheSlotOnInTheDirectionOfTheChange) {
    struct Case {
        const char* name;
        DateTime from;
        DateTime to;
        DateTime expected;
    };
    // Forward: slot 2 goes from Monday to Tuesday, where slot 3 already shows the same resource,
    // and moves on to Wednesday. Back: it comes from Wednesday, meets the same clash and ends on
    // Monday.
    const Case cases[] = {
        {"forward", monday, tuesday, wednesday},
        {"back", wednesday, tuesday, monday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        giveResource(1, "R2", "Dr A");
        giveResource(2, "R2", "Dr A");
        setDate(1, c.from);
        setDate(2, tuesday);
        ASSERT_TRUE(slot(1).userNavigateTo(c.to));
        EXPECT_EQ(slot(1).currentDate(), c.expected);
        EXPECT_EQ(slot(2).currentDate(), tuesday);
        // The move is a date change of its own, answered inside the first: the slot is asked
        // for twice, both times for its final date.
        const std::string reload = "ResourceOnClick(2|R2|" + c.expected.generalText() + ")";
        EXPECT_EQ(host.log, (Strings{reload, reload}));
        EXPECT_TRUE(widgets().calCalendar->dateMarked(c.expected));
        // The date that was only passed over keeps no mark, even though slot 3 is showing it.
        EXPECT_FALSE(widgets().calCalendar->dateMarked(tuesday));
    }
}

TEST_F(DayViewInteractionTest, TheClashComparesResourceNamesAndTheDateAsItStands) {
    giveResource(0, "R1", "Dr A");
    giveResource(1, "R1", "Dr A");
    giveResource(2, "R1", "Dr A");
    giveResource(3, "R9", "Dr B");
    // Slot 1 has the same resource name but another date, so it stands in nobody's way. If slot
    // 4's different resource counted as a clash, slot 2 would be pushed on to the 17th.
    setDate(0, DateTime::fromDate(2008, 3, 13));
    setDate(2, DateTime::fromDate(2008, 3, 15));
    setDate(3, DateTime::fromDate(2008, 3, 16));
    // Slot 2 goes to the 15th, which slot 3 shows: on to the 16th, which only slot 4 shows,
    // with another resource.
    ASSERT_TRUE(slot(1).userNavigateTo(DateTime::fromDate(2008, 3, 15)));
    EXPECT_EQ(slot(1).currentDate(), DateTime::fromDate(2008, 3, 16));
}

TEST_F(DayViewInteractionTest, ADateChangeWhileLoadingIsIgnored) {
    giveResource(1, "R2");
    addAppointment(1, "5012~~P77");
    state().slots[1].templateCount = 2;
    widgets().calCalendar->setDateMarked(onToday(0, 0), true);
    // The day view still accepts the navigation, but the handler does nothing while this flag is
    // set. Each effect of a date change is checked to be absent: the event, the emptied slot, the
    // template count and the mark.
    state().loading = true;
    ASSERT_TRUE(slot(1).userNavigate(1));
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(slot(1).appointmentSet().count(), 1);
    EXPECT_EQ(state().slots[1].templateCount, 2);
    EXPECT_EQ(widgets().calCalendar->markedDates(), std::vector<DateTime>{onToday(0, 0)});
}

TEST_F(DayViewInteractionTest, ADateWrittenByTheHostReloadsTheSlot) {
    giveResource(3, "R4");
    // Writing the property takes the same path as a navigation by the user, so the host is called
    // back while it is still setting the value. The 4 in the name counts from 1.
    control.set("Resource4Date", Variant("3/20/2008"));
    EXPECT_EQ(host.log, Strings{"ResourceOnClick(4|R4|3/20/2008)"});
}

// --- Top time, time-slot selection, selection ---

TEST_F(DayViewInteractionTest, OnlyATopTimeWithATimeOfDayIsRemembered) {
    struct Case {
        DateTime top;
        const char* remembered;
    };
    // The rows lie on both sides of a text longer than 10 characters. "12/25/2008" and "7:00:00
    // AM" have exactly 10 and are passed over, "10:00:00 AM" has 11 and is kept, and a date with a
    // time is well above.
    const Case cases[] = {
        {onToday(9, 30), "3/14/2008 9:30:00 AM"},
        {DateTime::fromDate(2008, 3, 14), "before"},
        {DateTime::fromDate(2008, 12, 25), "before"},
        // A time alone is a text of 10 or 11 characters.
        {DateTime::fromTime(7, 0), "before"},
        {DateTime::fromTime(10, 0), "10:00:00 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top.generalText());
        // With a known old value, a row that is passed over can be seen to leave it alone and not
        // to empty it.
        state().slots[4].rememberedTopTime = "before";
        control.interaction().topTimeChange(slot(4), c.top);
        EXPECT_EQ(state().slots[4].rememberedTopTime, c.remembered);
    }
    // A real scroll to a time alone arrives joined with the slot's date, so its text is long
    // enough to be remembered whatever the hour.
    ASSERT_TRUE(slot(4).userScroll(DateTime::fromTime(10, 0)));
    EXPECT_EQ(state().slots[4].rememberedTopTime, "3/14/2008 10:00:00 AM");
}

TEST_F(DayViewInteractionTest, ASelectedTimeSlotIsRememberedAndOtherSlotsLoseTheirs) {
    giveResource(0, "R1");
    giveResource(1, "R2");
    ASSERT_TRUE(slot(0).userSelectTimeSlots(onToday(9, 0), 1));
    // This array is indexed by the slot number from 1, unlike state().slots, which counts from 0.
    EXPECT_EQ(state().rememberedSelectedTimeSlot[1], onToday(9, 0));
    ASSERT_TRUE(slot(1).userSelectTimeSlots(onToday(10, 0), 2));
    EXPECT_EQ(state().rememberedSelectedTimeSlot[2], onToday(10, 0));
    // A default DateTime stands for no remembered selection. Selecting in slot 2 resets slot 1's
    // entry as well as the highlight on its screen.
    EXPECT_EQ(state().rememberedSelectedTimeSlot[1], DateTime());
    EXPECT_FALSE(slot(0).timeSlotSelected(onToday(9, 0)));
    EXPECT_EQ(ctx().focusedSlotText(), "2");
}

TEST_F(DayViewInteractionTest, SelectingInAnActiveSlotFocusesItAndClearsAnotherAppointmentsInfo) {
    giveResource(2, "R3");
    const auto a = addAppointment(2, "5012~~P77");
    const auto b = addAppointment(2, "5013~~P78", onToday(11, 0), onToday(11, 30));
    struct Case {
        const char* keyField;
        std::int32_t selected;
        bool cleared;
    };
    // The two appointments have keys 1 and 2. The field is compared as a number, so " 2 " matches
    // key 2 and nothing is cleared, while an empty text or "x" matches no key and the info is
    // cleared.
    const Case cases[] = {
        {"", a->key(), true},     {"1", a->key(), false}, {"1", b->key(), true},
        {" 2 ", b->key(), false}, {"x", b->key(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("key field '") + c.keyField + "'");
        text("txtResourceFocus").setText("1");
        text("txtAppKey").setText(c.keyField);
        text("txtAppComments").setText("kept?");
        ASSERT_TRUE(slot(2).userSelectAppointment(c.selected));
        EXPECT_EQ(ctx().focusedSlotText(), "3");
        EXPECT_EQ(text("txtAppComments").text(), c.cleared ? "" : "kept?");
        // The key field itself is left out of the clearing, whether or not the other fields are
        // emptied.
        EXPECT_EQ(text("txtAppKey").text(), c.keyField);
    }
    EXPECT_TRUE(host.log.empty());
}

TEST_F(DayViewInteractionTest, SelectingInASlotWithoutResourceDoesNothing) {
    // No resource is given to slot 3, so it is not active. The focus stays on slot 1, where the
    // fixture starts.
    const auto a = addAppointment(2, "5012~~P77");
    text("txtAppComments").setText("kept");
    ASSERT_TRUE(slot(2).userSelectAppointment(a->key()));
    EXPECT_EQ(ctx().focusedSlotText(), "1");
    EXPECT_EQ(text("txtAppComments").text(), "kept");
}

TEST_F(DayViewInteractionTest, ClearAdditionalAppInfoOnSelectWithoutSelectionDoesNothing) {
    text("txtAppComments").setText("kept");
    // The call is harmless when nothing is selected: it returns an empty value, raises no error
    // and leaves the fields as they were.
    EXPECT_EQ(control.call("ClearAdditionalAppInfoOnSelect"), Variant());
    EXPECT_EQ(text("txtAppComments").text(), "kept");
}

// --- Double click and cmdLoad_Click ---

TEST_F(DayViewInteractionTest, ADoubleClickWithoutSelectionOnlyForgetsTheLastAppointmentType) {
    giveResource(0, "R1");
    // Both values are filled so that the test can tell them apart. The type is forgotten on any
    // double click, while the loaded id changes only when an appointment is loaded.
    state().lastAppointmentType = "12";
    state().loadedAppointmentId = "4000";
    const auto point = slot(0).pointOfTime(onToday(10, 0));
    ASSERT_TRUE(slot(0).userDoubleClick(1, 0, point->first, point->second));
    EXPECT_EQ(state().lastAppointmentType, "");
    EXPECT_EQ(state().loadedAppointmentId, "4000");
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(ctx().enabled());
    EXPECT_EQ(text("txtAppKey").text(), "");
}

TEST_F(DayViewInteractionTest, ADoubleClickLoadsTheFocusedSlotsSelectedAppointment) {
    giveResource(1, "R2");
    const auto a = addAppointment(1, "5012~R9~P77");
    state().lastAppointmentType = "12";
    a->setSelected(true);
    const auto point = slot(1).pointOfAppointment(a->key());
    // The test sets no focus, yet the event names slot 2. The clicks that belong to the gesture
    // move the focus there before the load reads it.
    ASSERT_TRUE(slot(1).userDoubleClick(1, 0, point->first, point->second));
    EXPECT_EQ(host.log, Strings{"AppointmentSelected(2)"});
    EXPECT_FALSE(ctx().enabled());
    EXPECT_EQ(state().loadedAppointmentId, "5012");
    EXPECT_EQ(state().lastAppointmentType, "");
    EXPECT_EQ(text("txtAppAppointmentId").text(), "5012");
    EXPECT_EQ(text("txtAppRecurrenceId").text(), "R9");
}

TEST_F(DayViewInteractionTest, TheLoadWorksOnTheFocusedSlotNotOnTheOneDoubleClicked) {
    giveResource(1, "R2");
    const auto a = addAppointment(1, "5012~~P77");
    a->setSelected(true);
    text("txtResourceFocus").setText("2");
    // Calling the handler directly skips the clicks that would move the focus to slot 7, so the
    // load still works on slot 2.
    control.interaction().dblClick(slot(6));
    EXPECT_EQ(host.log, Strings{"AppointmentSelected(2)"});
}

TEST_F(DayViewInteractionTest, LoadingAnUnidentifiedAppointmentKeepsTheLoadedId) {
    giveResource(0, "R1");
    const auto a = addAppointment(0, "");
    a->setSelected(true);
    // An empty tag has no id to offer, so the earlier one stays. The host is told of the selection
    // all the same.
    state().loadedAppointmentId = "4000";
    control.call("cmdLoad_Click");
    EXPECT_EQ(state().loadedAppointmentId, "4000");
    EXPECT_EQ(host.log, Strings{"AppointmentSelected(1)"});
}

// --- Failures inside a notification stay inside the gesture ---

TEST_F(DayViewInteractionTest, AFailingDeleteIsReportedAndTheControlStaysUsable) {
    giveResource(0, "R1");
    giveResource(1, "R2");
    const auto a = addAppointment(1, "5012~~P77");
    rightClick(1, a->key());
    // The focused slot now points elsewhere, where no appointment has that key.
    text("txtResourceFocus").setText("1");
    // Chosen through the menu, the error ends up with the platform and the gesture still counts as
    // carried out. The direct call at the end shows the other path, where the caller receives the
    // error itself.
    ASSERT_TRUE(widgets().mnuRightClickSchedulerApp->userChoose(item("mnoDeleteApp")));
    ASSERT_EQ(platform.errors().size(), 1u);
    EXPECT_EQ(platform.errors()[0].number(), vb::err::InvalidProcedureCall);
    EXPECT_TRUE(ctx().enabled());
    EXPECT_VB_ERROR(control.call("mnoDeleteApp_Click"), vb::err::InvalidProcedureCall);
}

}  // namespace
}  // namespace ebron::testing
