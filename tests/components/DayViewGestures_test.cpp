// DayView user gestures: click, doubleClick, selectTimeSlots, selectAppointment, drag, resize,
// remove, navigate, scroll, newAppointment, editAppointment; the notifications each raises in
// order, CancelAction from their handlers, gestures that cannot be done, a disabled control.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "components/DayView.h"
#include "components/DayViewRecorder.h"
#include "vb/VbError.h"

namespace ebron::components {
namespace {

using testing::DayViewHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::onTuesday;
using testing::timeOfDay;
using vb::DateTime;

// Fixture with two day views on one recorder, so a gesture that involves both leaves a single log
// in which the order across the views can be checked. Day view B starts empty, which means its
// first appointment gets key 1.
class DayViewGesturesTest : public ::testing::Test {
  protected:
    DayViewHarness h;
    std::shared_ptr<DayView> a;
    std::shared_ptr<DayView> b;

    // The setup lives in build() so that a test running a table of cases can call it again and
    // start each case from the same state.
    void SetUp() override { build(); }

    /// Fresh day views A (three appointments) and B (none), a clear log and no reactions.
    void build() {
        // The recorder belongs to the harness and outlasts the views. Without these two calls, the
        // log and the cancelling handler of one case would carry over into the next.
        h.recorder.log.clear();
        h.recorder.on.clear();
        a = h.makeDayView("A", 0);
        b = h.makeDayView("B", 1);
        auto& set = a->appointmentSet();
        set.add("one", onTuesday(9, 0), onTuesday(9, 45));
        set.add("two", onTuesday(10, 0), onTuesday(10, 30));
        set.add("three", onTuesday(11, 0), onTuesday(12, 0));
        // The tag and the colour differ from what a new appointment gets, so the drag tests can
        // tell a new appointment from a moved one.
        set.find(1)->setTag("A1~~P1");
        set.find(1)->setColor(255);
    }
    // Takes the view as a parameter because the drag tests compare the keys of the source and the
    // target.
    std::vector<std::int32_t> keys(const DayView& v) const {
        std::vector<std::int32_t> out;
        for (const auto& appointment : v.appointmentSet().items())
            out.push_back(appointment->key());
        return out;
    }
};

TEST_F(DayViewGesturesTest, EachGestureRaisesItsNotificationsInOrder) {
    struct Case {
        const char* name;
        std::function<bool()> gesture;
        std::vector<std::string> log;
    };
    // The gestures capture the fixture and look up the day views when they run, so they act on the
    // ones made by the latest build() and not on those present when the table was set up. Pixels
    // are reported in twips, 15 to the pixel here: a click at 100, 200 gives 1500, 3000.
    const Case cases[] = {
        {"click",
         [this] { return a->userClick(2, 1, 100, 200); },
         {"A:Click", "A:MouseUp(2,1,1500,3000)"}},
        {"double click",
         [this] { return a->userDoubleClick(1, 0, 60, 30); },
         {"A:Click", "A:MouseUp(1,0,900,450)", "A:DblClick"}},
        {"select time slots",
         [this] { return a->userSelectTimeSlots(onTuesday(9, 10), 3); },
         {"A:TimeSlotSelect(1/8/2008 9:00:00 AM)", "A:SelectionChange"}},
        {"select an appointment",
         [this] { return a->userSelectAppointment(2); },
         {"A:SelectionChange"}},
        {"drag within the day view",
         [this] { return a->userDrag(1, *a, onTuesday(14, 0)); },
         {"A:BeforeDrag(1)", "A:BeforeRemove(1)", "A:AppointmentAdded(4)", "A:AfterDrag(4)"}},
        {"drag to another day view",
         [this] { return a->userDrag(1, *b, onTuesday(14, 0)); },
         {"A:BeforeDrag(1)", "A:BeforeRemove(1)", "B:AppointmentAdded(1)", "B:AfterDrag(1)"}},
        {"resize the end",
         [this] { return a->userResize(2, std::nullopt, onTuesday(11, 0)); },
         {"A:AfterResize(2)"}},
        {"remove", [this] { return a->userRemove(2); }, {"A:BeforeRemove(2)"}},
        {"navigate a day on", [this] { return a->userNavigate(1); }, {"A:DateChange(1/8/2008)"}},
        {"navigate to a date",
         [this] { return a->userNavigateTo(DateTime::fromParts(2008, 2, 1, 9, 0)); },
         {"A:DateChange(1/8/2008)"}},
        {"navigate to the date shown",
         [this] { return a->userNavigateTo(DateTime::fromDate(2008, 1, 8)); },
         {}},
        {"scroll",
         [this] { return a->userScroll(DateTime::fromParts(2000, 1, 1, 10, 0)); },
         {"A:TopTimeChange(1/8/2008 10:00:00 AM)"}},
        {"new appointment",
         [this] { return a->userNewAppointment(onTuesday(15, 10)); },
         {"A:BeforeNewAppointment", "A:AppointmentAdded(4)"}},
        {"edit an appointment",
         [this] { return a->userEditAppointment(3); },
         {"A:BeforeEditAppointment(3)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        // The result says that the gesture could be carried out, not that something was reported:
        // navigating to the date already shown is also true, with an empty log.
        EXPECT_TRUE(c.gesture());
        EXPECT_EQ(h.recorder.log, c.log);
    }
}

TEST_F(DayViewGesturesTest, MouseUpTakesTwipsPerPixelInEachDirection) {
    h.platform.setTwipsPerPixel(12, 10);
    // Unequal factors show that the two directions are not mixed up: 100 * 12 = 1200 and 200 * 10
    // = 2000.
    a->userClick(1, 0, 100, 200);
    EXPECT_THAT(h.recorder.log, ElementsAre("A:Click", "A:MouseUp(1,0,1200,2000)"));
}

TEST_F(DayViewGesturesTest, SelectTimeSlotsReplacesTheSelection) {
    // A slot selected beforehand, well away from the new ones. It must be gone afterwards, as the
    // gesture replaces the selection and does not add to it.
    a->setTimeSlotSelected(timeOfDay(16, 0), true);
    // Just the time of day counts, so the year 2000 does no harm. 9:10 is taken to the slot
    // starting at 9:00, and three half-hour slots follow from there.
    a->userSelectTimeSlots(DateTime::fromParts(2000, 1, 1, 9, 10), 3);
    EXPECT_THAT(a->selectedTimeSlots(),
                ElementsAre(onTuesday(9, 0), onTuesday(9, 30), onTuesday(10, 0)));
}

TEST_F(DayViewGesturesTest, SelectTimeSlotsStopsAtTheEndOfTheDay) {
    // Five slots are asked for but the day has two left, 23:00 and 23:30. The surplus is dropped,
    // and the selection does not run on into the next day.
    a->userSelectTimeSlots(onTuesday(23, 0), 5);
    EXPECT_THAT(a->selectedTimeSlots(), ElementsAre(onTuesday(23, 0), onTuesday(23, 30)));
}

TEST_F(DayViewGesturesTest, SelectTimeSlotsOnAnotherDateReportsTheDisplayedDate) {
    a->setCurrentDate(DateTime::fromDate(2008, 3, 4));
    // Drops whatever the change of date has logged, so that the comparison below sees the gesture
    // alone.
    h.recorder.log.clear();
    a->userSelectTimeSlots(onTuesday(13, 0), 1);
    EXPECT_THAT(h.recorder.log,
                ElementsAre("A:TimeSlotSelect(3/4/2008 1:00:00 PM)", "A:SelectionChange"));
}

TEST_F(DayViewGesturesTest, SelectAppointmentMakesItTheSelectedOne) {
    a->userSelectAppointment(1);
    a->userSelectAppointment(3);
    EXPECT_EQ(a->appointmentSet().getSelectedAppointment(), a->appointmentSet().find(3));
    EXPECT_FALSE(a->appointmentSet().find(1)->selected());
}

TEST_F(DayViewGesturesTest, DragAddsANewAppointmentWithTheSameTextAndLength) {
    const AppointmentRef original = a->appointmentSet().find(1);
    // The original is selected so that the test can show the selection ending with it and not
    // pointing to an appointment that has left the set.
    original->setSelected(true);
    ASSERT_TRUE(a->userDrag(1, *b, DateTime::fromParts(2008, 1, 8, 14, 10)));

    // A drag removes the original and adds another object; it does not move the existing one. A
    // reference kept from before the drag therefore shows a removed appointment with its old
    // times.
    EXPECT_TRUE(original->removed());
    EXPECT_THAT(keys(*a), ElementsAre(2, 3));
    EXPECT_EQ(a->appointmentSet().getSelectedAppointment(), nullptr);
    ASSERT_EQ(b->appointmentSet().count(), 1);
    const AppointmentRef dropped = b->appointmentSet().getFirst();
    EXPECT_EQ(dropped->key(), 1);
    EXPECT_EQ(dropped->description(), "one");
    // The drop keeps the exact time given, 14:10, and is not taken to the start of the slot,
    // unlike a new appointment made by the user.
    EXPECT_EQ(dropped->startDateTime(), onTuesday(14, 10));
    EXPECT_EQ(dropped->endDateTime(), onTuesday(14, 55));  // 45 minutes, as before
    EXPECT_EQ(dropped->color(), 16777215);                 // not the original's colour
    EXPECT_EQ(dropped->tag(), "");
    EXPECT_EQ(&dropped->origin(), b.get());
}

TEST_F(DayViewGesturesTest, DragWithinTheDayViewGivesANewKey) {
    a->userDrag(2, *a, onTuesday(8, 0));
    // The original is removed before the new appointment is added, and key 2 is not given again,
    // so the dropped appointment is found under 4, even in the same day view.
    EXPECT_THAT(keys(*a), ElementsAre(1, 3, 4));
    EXPECT_EQ(a->appointmentSet().find(4)->startDateTime(), onTuesday(8, 0));
    EXPECT_EQ(a->appointmentSet().find(4)->endDateTime(), onTuesday(8, 30));
}

TEST_F(DayViewGesturesTest, DragCancelledAtEachStep) {
    struct Case {
        const char* cancelAt;
        std::vector<std::string> log;
        std::vector<std::int32_t> sourceKeys;
        std::vector<std::int32_t> targetKeys;
    };
    // What remains depends on how far the drag had come. Cancelling before the removal leaves both
    // views as they were. Cancelling AppointmentAdded empties the target again but does not bring
    // back the original, which has already left the source, so the source keeps 2 and 3.
    const Case cases[] = {
        {"BeforeDrag", {"A:BeforeDrag(1)"}, {1, 2, 3}, {}},
        {"BeforeRemove", {"A:BeforeDrag(1)", "A:BeforeRemove(1)"}, {1, 2, 3}, {}},
        // The added appointment is taken out again and nothing follows.
        {"AppointmentAdded",
         {"A:BeforeDrag(1)", "A:BeforeRemove(1)", "B:AppointmentAdded(1)"},
         {2, 3},
         {}},
        // AfterDrag is no rejected notification: the drop stays.
        {"AfterDrag",
         {"A:BeforeDrag(1)", "A:BeforeRemove(1)", "B:AppointmentAdded(1)", "B:AfterDrag(1)"},
         {2, 3},
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAt);
        build();
        // The handler must be set after build(), which clears the reactions.
        h.recorder.on[c.cancelAt] = [](DayView& v) { v.cancelAction(); };
        // A drag cancelled by a handler still returns true. False is kept for gestures that could
        // not begin, such as one with a missing key.
        EXPECT_TRUE(a->userDrag(1, *b, onTuesday(14, 0)));
        EXPECT_EQ(h.recorder.log, c.log);
        EXPECT_EQ(keys(*a), c.sourceKeys);
        EXPECT_EQ(keys(*b), c.targetKeys);
    }
}

TEST_F(DayViewGesturesTest, RejectedDropOntoAnotherDayViewCanBePutBackIntoTheSource) {
    // What the control does for a drop onto a slot without resource: it cancels the addition
    // and adds a copy to the day view where the drag began.
    DateTime start, end;
    // The times have to be saved now: when AppointmentAdded arrives, the original has already been
    // removed from A and find(1) would return null there.
    h.recorder.on["BeforeDrag"] = [&](DayView& v) {
        const AppointmentRef dragged = v.appointmentSet().find(1);
        start = dragged->startDateTime();
        end = dragged->endDateTime();
    };
    h.recorder.on["AppointmentAdded"] = [&](DayView& v) {
        // One handler serves both day views, so it checks which of them raised the notification
        // before rejecting the drop.
        if (&v != b.get()) return;
        v.cancelAction();
        // The text is read while the rejected appointment is still in B, since it is taken out
        // after the handler returns. Adding to A from code raises no AppointmentAdded, so the
        // handler is not entered again.
        a->appointmentSet().add(v.appointmentSet().getFirst()->description(), start, end);
    };
    a->userDrag(1, *b, onTuesday(14, 0));
    EXPECT_THAT(h.recorder.log,
                ElementsAre("A:BeforeDrag(1)", "A:BeforeRemove(1)", "B:AppointmentAdded(1)"));
    EXPECT_EQ(b->appointmentSet().count(), 0);
    EXPECT_THAT(keys(*a), ElementsAre(2, 3, 4));
    const AppointmentRef copy = a->appointmentSet().find(4);
    EXPECT_EQ(copy->description(), "one");
    EXPECT_EQ(copy->startDateTime(), onTuesday(9, 0));
    EXPECT_EQ(copy->endDateTime(), onTuesday(9, 45));
}

TEST_F(DayViewGesturesTest, ResizeMovesTheGivenEdges) {
    const AppointmentRef two = a->appointmentSet().find(2);
    // An edge without a value stays where it is. The given edge is used as it stands: 9:45 is kept
    // although the slots are half an hour long.
    a->userResize(2, onTuesday(9, 45), std::nullopt);
    EXPECT_EQ(two->startDateTime(), onTuesday(9, 45));
    EXPECT_EQ(two->endDateTime(), onTuesday(10, 30));
    a->userResize(2, onTuesday(9, 30), onTuesday(11, 15));
    EXPECT_EQ(two->startDateTime(), onTuesday(9, 30));
    EXPECT_EQ(two->endDateTime(), onTuesday(11, 15));
    EXPECT_THAT(h.recorder.log, ElementsAre("A:AfterResize(2)", "A:AfterResize(2)"));
}

TEST_F(DayViewGesturesTest, ResizeHandlerSeesTheNewTimesAndACancelRestoresTheOld) {
    DateTime seenEnd;
    h.recorder.on["AfterResize"] = [&](DayView& v) {
        // The new times are already in place when AfterResize is raised, so a handler can judge
        // them here. The old pair must therefore be kept by the gesture for the case that the
        // handler cancels.
        seenEnd = v.appointmentSet().find(2)->endDateTime();
        v.cancelAction();
    };
    a->userResize(2, onTuesday(9, 30), onTuesday(12, 0));
    EXPECT_EQ(seenEnd, onTuesday(12, 0));
    EXPECT_EQ(a->appointmentSet().find(2)->startDateTime(), onTuesday(10, 0));
    EXPECT_EQ(a->appointmentSet().find(2)->endDateTime(), onTuesday(10, 30));
}

TEST_F(DayViewGesturesTest, RemoveUnlessCancelled) {
    a->userRemove(2);
    EXPECT_THAT(keys(*a), ElementsAre(1, 3));
    h.recorder.on["BeforeRemove"] = [](DayView& v) { v.cancelAction(); };
    // The log below also names 3: BeforeRemove is raised before the decision falls, so an entry
    // for it does not prove that the appointment is gone.
    a->userRemove(3);
    EXPECT_THAT(keys(*a), ElementsAre(1, 3));
    EXPECT_THAT(h.recorder.log, ElementsAre("A:BeforeRemove(2)", "A:BeforeRemove(3)"));
}

TEST_F(DayViewGesturesTest, NavigateMovesByDaysBothWays) {
    // Eight days back from 8 January 2008 crosses into the previous year, to 31 December 2007.
    a->userNavigate(-8);
    EXPECT_EQ(a->currentDate(), DateTime::fromDate(2007, 12, 31));
    a->userNavigate(1);
    EXPECT_EQ(a->currentDate(), DateTime::fromDate(2008, 1, 1));
    // DateChange carries the date being left and not the new one: 1/8/2008 for the first move and
    // 12/31/2007 for the second.
    EXPECT_THAT(h.recorder.log, ElementsAre("A:DateChange(1/8/2008)", "A:DateChange(12/31/2007)"));
}

TEST_F(DayViewGesturesTest, ScrollSetsTopIndex) {
    a->setCurrentDate(DateTime::fromDate(2008, 1, 10));
    h.recorder.log.clear();
    a->userScroll(onTuesday(13, 30));
    EXPECT_EQ(a->topIndex(), timeOfDay(13, 30));
    // The gesture was given a time on 8 January, but the notification combines its time of day
    // with the displayed date, 10 January. topIndex itself holds the time without a date.
    EXPECT_THAT(h.recorder.log, ElementsAre("A:TopTimeChange(1/10/2008 1:30:00 PM)"));
}

TEST_F(DayViewGesturesTest, NewAppointmentFillsTheSlotHoldingTheStart) {
    // Sets 15-minute slots, so 15:10 belongs to the slot from 15:00 to 15:15, and the new
    // appointment takes both ends from that slot.
    a->setIncrements(2);
    a->userNewAppointment(DateTime::fromParts(2000, 1, 1, 15, 10));
    const AppointmentRef added = a->appointmentSet().find(4);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->description(), "");
    EXPECT_EQ(added->startDateTime(), onTuesday(15, 0));
    EXPECT_EQ(added->endDateTime(), onTuesday(15, 15));
}

TEST_F(DayViewGesturesTest, NewAppointmentRejected) {
    struct Case {
        const char* cancelAt;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"BeforeNewAppointment", {"A:BeforeNewAppointment"}},
        {"AppointmentAdded", {"A:BeforeNewAppointment", "A:AppointmentAdded(4)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancelAt);
        // The day views are not built anew between these cases. That lets the second case show key
        // 4, proving that a cancel in BeforeNewAppointment uses up no key, while the cancelled
        // addition does.
        h.recorder.log.clear();
        h.recorder.on.clear();
        h.recorder.on[c.cancelAt] = [](DayView& v) { v.cancelAction(); };
        a->userNewAppointment(onTuesday(15, 0));
        EXPECT_EQ(h.recorder.log, c.log);
        EXPECT_THAT(keys(*a), ElementsAre(1, 2, 3));
    }
    // Keys taken by rejected additions are not given again.
    EXPECT_EQ(a->appointmentSet().add("x", onTuesday(8, 0), onTuesday(8, 30))->key(), 5);
}

TEST_F(DayViewGesturesTest, EditAppointmentChangesNothingEitherWay) {
    // The gesture is tried once with a cancel and once without. The day view merely announces the
    // edit, so both runs leave the appointment as it was.
    h.recorder.on["BeforeEditAppointment"] = [](DayView& v) { v.cancelAction(); };
    a->userEditAppointment(1);
    h.recorder.on.clear();
    a->userEditAppointment(1);
    EXPECT_THAT(h.recorder.log,
                ElementsAre("A:BeforeEditAppointment(1)", "A:BeforeEditAppointment(1)"));
    EXPECT_EQ(a->appointmentSet().find(1)->description(), "one");
    EXPECT_THAT(keys(*a), ElementsAre(1, 2, 3));
}

TEST_F(DayViewGesturesTest, GesturesThatCannotBeDoneReturnFalseAndRaiseNothing) {
    struct Case {
        const char* name;
        std::function<bool()> gesture;
    };
    // Selecting no slots and resizing without an edge fail as well as the missing keys, because
    // there is nothing to do. These calls are turned down before a notification is raised.
    const Case cases[] = {
        {"select time slots, none", [&] { return a->userSelectTimeSlots(onTuesday(9, 0), 0); }},
        {"select a missing key", [&] { return a->userSelectAppointment(9); }},
        {"drag a missing key", [&] { return a->userDrag(9, *b, onTuesday(9, 0)); }},
        {"resize a missing key", [&] { return a->userResize(9, onTuesday(9, 0), std::nullopt); }},
        {"resize without an edge", [&] { return a->userResize(1, std::nullopt, std::nullopt); }},
        {"remove a missing key", [&] { return a->userRemove(9); }},
        {"edit a missing key", [&] { return a->userEditAppointment(9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Since none of these gestures may change anything, the cases share one setup, and a
        // single check after the loop covers them together.
        EXPECT_FALSE(c.gesture());
    }
    EXPECT_THAT(h.recorder.log, IsEmpty());
    EXPECT_THAT(a->selectedTimeSlots(), IsEmpty());
    EXPECT_THAT(keys(*a), ElementsAre(1, 2, 3));
}

TEST_F(DayViewGesturesTest, NothingHappensWhileTheControlIsDisabled) {
    // The keys and times below are ones that exist, so false can be put down to the disabled
    // control and not to an argument that would be refused anyway.
    h.surface.setEnabled(false);
    EXPECT_FALSE(a->userClick(2, 0, 100, 100));
    EXPECT_FALSE(a->userDoubleClick(1, 0, 100, 100));
    EXPECT_FALSE(a->userSelectTimeSlots(onTuesday(9, 0), 1));
    EXPECT_FALSE(a->userSelectAppointment(1));
    EXPECT_FALSE(a->userDrag(1, *b, onTuesday(14, 0)));
    EXPECT_FALSE(a->userResize(1, std::nullopt, onTuesday(14, 0)));
    EXPECT_FALSE(a->userRemove(1));
    EXPECT_FALSE(a->userNavigate(1));
    EXPECT_FALSE(a->userNavigateTo(DateTime::fromDate(2008, 2, 1)));
    EXPECT_FALSE(a->userScroll(timeOfDay(12, 0)));
    EXPECT_FALSE(a->userNewAppointment(onTuesday(15, 0)));
    EXPECT_FALSE(a->userEditAppointment(1));
    EXPECT_THAT(h.recorder.log, IsEmpty());
    EXPECT_THAT(keys(*a), ElementsAre(1, 2, 3));
    EXPECT_EQ(b->appointmentSet().count(), 0);
    // Date, top time, end time and selection are compared with the values from the setup, since a
    // gesture that returned false might still have changed something without logging it.
    EXPECT_EQ(a->currentDate(), DateTime::fromDate(2008, 1, 8));
    EXPECT_EQ(a->topIndex(), timeOfDay(8, 0));
    EXPECT_EQ(a->appointmentSet().find(1)->endDateTime(), onTuesday(9, 45));
    EXPECT_EQ(a->appointmentSet().getSelectedAppointment(), nullptr);

    // Code still runs while the control is disabled.
    a->appointmentSet().remove(1);
    EXPECT_THAT(h.recorder.log, ElementsAre("A:BeforeRemove(1)"));
}

TEST_F(DayViewGesturesTest, AFailingHandlerIsReportedAndTheDayViewStaysUsable) {
    // The error thrown by the handler does not reach the caller of the gesture. It ends the rest
    // of the sequence and is passed to the platform, where the test reads it back.
    h.recorder.on["Click"] = [](DayView&) { throw vb::VbError(91); };
    EXPECT_TRUE(a->userClick(1, 0, 10, 10));              // done, though it failed on the way
    EXPECT_THAT(h.recorder.log, ElementsAre("A:Click"));  // MouseUp never came
    // The count must be checked with an assertion that stops the test, as the next line reads the
    // first entry.
    ASSERT_EQ(h.platform.errors().size(), 1u);
    EXPECT_EQ(h.platform.errors()[0].number(), 91);

    h.recorder.on.clear();
    h.recorder.log.clear();
    // The same click without the failing handler runs through to MouseUp at 10 * 15 = 150 twips,
    // so the earlier error has left no state behind that blocks later gestures.
    EXPECT_TRUE(a->userClick(1, 0, 10, 10));
    EXPECT_THAT(h.recorder.log, ElementsAre("A:Click", "A:MouseUp(1,0,150,150)"));
}

}  // namespace
}  // namespace ebron::components
