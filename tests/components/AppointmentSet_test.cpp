// AppointmentSet: add, count, getFirst/getNext, find, remove (BeforeRemove), clear, the selected
// appointment, and its members reached by name.

#include "components/AppointmentSet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "components/DayView.h"
#include "components/DayViewRecorder.h"
#include "support/VbErrorMatchers.h"

namespace ebron::components {
namespace {

using testing::DayViewHarness;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::onTuesday;
using vb::CallKind;
using vb::Variant;

// Fixture on one new day view named A per test. The set is a reference into the view, so it is
// valid only while the view lives: a test that resets the view must not touch the set afterwards.
// The members are initialised in the order they are declared, so the harness must come before the
// view, and the view before the set.
class AppointmentSetTest : public ::testing::Test {
  protected:
    DayViewHarness h;
    std::shared_ptr<DayView> view = h.makeDayView("A");
    AppointmentSet& set = view->appointmentSet();

    // In a new set these get keys 1, 2 and 3, half an hour each at 9, 10 and 11 o'clock. The tests
    // name appointments by those keys, so an addition made before this call would shift them.
    void addThree() {
        set.add("one", onTuesday(9, 0), onTuesday(9, 30));
        set.add("two", onTuesday(10, 0), onTuesday(10, 30));
        set.add("three", onTuesday(11, 0), onTuesday(11, 30));
    }
    // Returns the keys in the order items() gives them, so a comparison with ElementsAre checks
    // the order as well as what is still held.
    std::vector<std::int32_t> keys() const {
        std::vector<std::int32_t> out;
        for (const auto& a : set.items()) out.push_back(a->key());
        return out;
    }
};

TEST_F(AppointmentSetTest, AddGivesGrowingKeysWhiteAndEmptyTagAndReportsNothing) {
    addThree();
    const AppointmentRef a = set.add("four", onTuesday(12, 0), onTuesday(12, 45));

    EXPECT_EQ(a->key(), 4);
    EXPECT_EQ(a->description(), "four");
    EXPECT_EQ(a->startDateTime(), onTuesday(12, 0));
    EXPECT_EQ(a->endDateTime(), onTuesday(12, 45));
    EXPECT_EQ(a->color(), 16777215);
    EXPECT_EQ(a->tag(), "");
    EXPECT_FALSE(a->selected());
    EXPECT_FALSE(a->removed());
    EXPECT_EQ(&a->origin(), view.get());
    EXPECT_EQ(set.count(), 4);
    EXPECT_THAT(keys(), ElementsAre(1, 2, 3, 4));
    // An addition made by code raises no notification. AppointmentAdded belongs to the user
    // gestures, so a handler may call add() without being called again for it.
    EXPECT_THAT(h.recorder.log, IsEmpty());
}

TEST_F(AppointmentSetTest, KeysAreNeverReusedAfterRemoveOrClear) {
    addThree();
    // The highest key is the telling one to remove: a next key worked out from the largest key
    // still held would be 3 again, where 4 is expected.
    set.remove(3);
    EXPECT_EQ(set.add("x", onTuesday(9, 0), onTuesday(9, 30))->key(), 4);
    // Emptying the set does not restart the count either. Keys 1 to 4 have been used, so the next
    // is 5, even though no appointment is left to compare with.
    set.clear();
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(set.add("y", onTuesday(9, 0), onTuesday(9, 30))->key(), 5);
}

TEST_F(AppointmentSetTest, KeysStartAtOneInEachDayView) {
    addThree();
    // The second day view comes from the same harness while A already holds keys 1 to 3, so a
    // counter shared between views would show up here as key 4.
    auto other = h.makeDayView("B");
    EXPECT_EQ(other->appointmentSet().add("x", onTuesday(9, 0), onTuesday(9, 30))->key(), 1);
}

TEST_F(AppointmentSetTest, WalkInKeyOrderEndsWithNull) {
    // An empty set answers null, so the loop form used below needs no separate check for having no
    // appointments.
    EXPECT_EQ(set.getFirst(), nullptr);
    addThree();
    set.remove(2);
    std::vector<std::int32_t> walked;
    // getNext goes by key, so the gap left by 2 is stepped over: 1 leads to 3. After 3 it returns
    // null, which ends the loop.
    for (AppointmentRef a = set.getFirst(); a; a = set.getNext(*a)) walked.push_back(a->key());
    EXPECT_THAT(walked, ElementsAre(1, 3));
}

TEST_F(AppointmentSetTest, WalkThatRemovesAsItGoesReachesEveryAppointment) {
    addThree();
    set.add("four", onTuesday(12, 0), onTuesday(12, 30));
    std::vector<std::int32_t> walked;
    for (AppointmentRef a = set.getFirst(); a; a = set.getNext(*a)) {
        walked.push_back(a->key());
        // The appointment is removed before the loop asks for its successor. This works because
        // the loop variable keeps the object alive and getNext accepts an appointment that is no
        // longer held; a walk by position would skip one after each removal.
        set.remove(a->key());
        EXPECT_TRUE(a->removed());
    }
    EXPECT_THAT(walked, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(set.count(), 0);
}

TEST_F(AppointmentSetTest, GetNextOfARemovedAppointmentSkipsOtherRemovedKeys) {
    addThree();
    set.add("four", onTuesday(12, 0), onTuesday(12, 30));
    // The reference is taken before the removal, because find(1) returns null afterwards and there
    // would be nothing to pass to getNext.
    const AppointmentRef first = set.find(1);
    set.remove(1);
    set.remove(2);
    // Key 2 directly follows 1 but is gone too, so the search has to continue to the next key
    // still held, which is 3. The null check must stop the test here, as the next line
    // dereferences the result.
    ASSERT_NE(set.getNext(*first), nullptr);
    EXPECT_EQ(set.getNext(*first)->key(), 3);
}

TEST_F(AppointmentSetTest, FindByKey) {
    addThree();
    ASSERT_NE(set.find(2), nullptr);
    EXPECT_EQ(set.find(2)->description(), "two");
    // 0 lies just below the first key and 4 just above the last one given. A key that is not held
    // yields null here, whereas remove() raises an error for it.
    EXPECT_EQ(set.find(0), nullptr);
    EXPECT_EQ(set.find(4), nullptr);
    set.remove(2);
    EXPECT_EQ(set.find(2), nullptr);
}

TEST_F(AppointmentSetTest, RemoveRaisesBeforeRemoveThenErases) {
    addThree();
    // Keeps the object reachable after the set has dropped it, so that its removed state, origin
    // and text can still be read below.
    const AppointmentRef two = set.find(2);
    set.remove(2);
    EXPECT_THAT(h.recorder.log, ElementsAre("A:BeforeRemove(2)"));
    EXPECT_THAT(keys(), ElementsAre(1, 3));
    EXPECT_TRUE(two->removed());
    // The object lives on and still names the day view it came from.
    EXPECT_EQ(&two->origin(), view.get());
    EXPECT_EQ(two->description(), "two");
}

TEST_F(AppointmentSetTest, RemoveCancelledByTheHandlerKeepsTheAppointment) {
    addThree();
    // The handler rejects the removal by calling cancelAction on the view that raised the
    // notification. remove() then returns normally: a cancelled removal is not an error, and the
    // caller learns of it only by looking at the set.
    h.recorder.on["BeforeRemove"] = [](DayView& v) { v.cancelAction(); };
    set.remove(2);
    EXPECT_THAT(h.recorder.log, ElementsAre("A:BeforeRemove(2)"));
    EXPECT_THAT(keys(), ElementsAre(1, 2, 3));
    EXPECT_FALSE(set.find(2)->removed());
}

TEST_F(AppointmentSetTest, RemoveOfAKeyNotHeldFailsWith5AndReportsNothing) {
    addThree();
    set.remove(3);
    // The first removal of 3 succeeded and was logged. That entry is dropped so the log can show
    // that the failing calls raise nothing.
    h.recorder.log.clear();
    // Three ways for a key not to be held: 3 was used and removed, 0 lies below the first key, and
    // 99 has not been reached. The key is checked before BeforeRemove is raised, so handlers never
    // hear of a key they could not find.
    EXPECT_VB_ERROR(set.remove(3), 5);
    EXPECT_VB_ERROR(set.remove(0), 5);
    EXPECT_VB_ERROR(set.remove(99), 5);
    EXPECT_THAT(h.recorder.log, IsEmpty());
    EXPECT_EQ(set.count(), 2);
}

TEST_F(AppointmentSetTest, CancelFlagsOfNestedRemovalsStaySeparate) {
    addThree();
    // The handler of 1 cancels and then removes 2, whose own removal goes ahead; later the
    // handler of 3 removes 1 from inside, and only that inner removal is cancelled.
    h.recorder.on["BeforeRemove"] = [this](DayView& v) {
        // This refers to an entry inside the log, and the nested removal below appends to that
        // log, which may move its entries. It must therefore not be read after set.remove(2).
        const std::string& last = h.recorder.log.back();
        if (last == "A:BeforeRemove(1)") {
            v.cancelAction();
            if (set.find(2)) set.remove(2);
        }
    };
    // The handler runs twice, for 1 and then for 2 from inside. The cancel for 1 must not stop the
    // removal of 2, and finishing with 2 must not wipe the cancel for 1, which leaves 1 and 3.
    set.remove(1);
    EXPECT_THAT(h.recorder.log, ElementsAre("A:BeforeRemove(1)", "A:BeforeRemove(2)"));
    EXPECT_THAT(keys(), ElementsAre(1, 3));

    h.recorder.log.clear();
    h.recorder.on["BeforeRemove"] = [this](DayView& v) {
        if (h.recorder.log.back() == "A:BeforeRemove(3)")
            set.remove(1);
        else
            v.cancelAction();
    };
    // Now the cancel comes from the inner call: removing 3 starts the removal of 1, whose handler
    // run takes the else branch. If that flag leaked outwards, 3 would stay as well; instead 3
    // goes and 1 remains.
    set.remove(3);
    EXPECT_THAT(h.recorder.log, ElementsAre("A:BeforeRemove(3)", "A:BeforeRemove(1)"));
    EXPECT_THAT(keys(), ElementsAre(1));
}

TEST_F(AppointmentSetTest, ClearReportsNothingAndMarksEveryAppointmentRemoved) {
    addThree();
    const AppointmentRef one = set.find(1);
    // Unlike remove(), clear() does not ask through BeforeRemove, so a handler cannot keep an
    // appointment from being cleared.
    set.clear();
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(set.getFirst(), nullptr);
    EXPECT_TRUE(one->removed());
    EXPECT_THAT(h.recorder.log, IsEmpty());
}

TEST_F(AppointmentSetTest, AnAppointmentHeldByAHostOutlivesItsDayView) {
    const AppointmentRef a = set.add("one", onTuesday(9, 0), onTuesday(9, 30));
    a->setSelected(true);
    // Destroys the day view and its set while the appointment is still held. From here on just the
    // appointment may be used, since the fixture's set reference no longer refers to a living
    // object.
    view.reset();
    EXPECT_TRUE(a->removed());
    EXPECT_FALSE(a->selected());
    a->setColor(255);  // no day view left to tell
    a->setSelected(true);
    // The colour belongs to the appointment itself and is still stored. Being selected needs a set
    // that holds the appointment, so that request has no effect.
    EXPECT_EQ(a->color(), 255);
    EXPECT_FALSE(a->selected());
}

TEST_F(AppointmentSetTest, AtMostOneAppointmentIsSelected) {
    addThree();
    EXPECT_EQ(set.getSelectedAppointment(), nullptr);
    set.find(1)->setSelected(true);
    // Selecting 3 takes the selection away from 1 without an explicit deselect, since the set has
    // a single selected appointment.
    set.find(3)->setSelected(true);
    EXPECT_FALSE(set.find(1)->selected());
    EXPECT_TRUE(set.find(3)->selected());
    EXPECT_EQ(set.getSelectedAppointment(), set.find(3));

    set.find(1)->setSelected(false);  // not the selected one: changes nothing
    EXPECT_EQ(set.getSelectedAppointment(), set.find(3));
    set.find(3)->setSelected(false);
    EXPECT_EQ(set.getSelectedAppointment(), nullptr);
    EXPECT_THAT(h.recorder.log, IsEmpty());
}

TEST_F(AppointmentSetTest, RemovingOrClearingTheSelectedAppointmentClearsTheSelection) {
    addThree();
    set.find(2)->setSelected(true);
    // Removing an appointment that is not selected must leave the selection where it is; only the
    // removal of 2 itself clears it.
    set.remove(1);
    EXPECT_EQ(set.getSelectedAppointment(), set.find(2));
    const AppointmentRef two = set.find(2);
    set.remove(2);
    EXPECT_EQ(set.getSelectedAppointment(), nullptr);
    EXPECT_FALSE(two->selected());
    two->setSelected(true);  // no longer held: cannot become selected
    EXPECT_EQ(set.getSelectedAppointment(), nullptr);

    set.find(3)->setSelected(true);
    set.clear();
    EXPECT_EQ(set.getSelectedAppointment(), nullptr);
    // A later appointment does not inherit a stale selection.
    set.add("x", onTuesday(9, 0), onTuesday(9, 30));
    EXPECT_EQ(set.getSelectedAppointment(), nullptr);
}

TEST_F(AppointmentSetTest, EveryVisibleChangeTellsTheDayViewsListeners) {
    int changes = 0;
    // The listener counts calls, which lets the test see both a missing notification and a doubled
    // one.
    view->subscribe([&] { ++changes; });
    const AppointmentRef a = set.add("one", onTuesday(9, 0), onTuesday(9, 30));
    EXPECT_EQ(changes, 1);
    a->setColor(255);
    a->setDescription("renamed");
    a->setStartDateTime(onTuesday(8, 30));
    a->setEndDateTime(onTuesday(9, 45));
    a->setTag("A1~~P1");
    a->setSelected(true);
    // One for the addition and one for each of the six setters since: colour, description, start,
    // end, tag and selected.
    EXPECT_EQ(changes, 7);
    a->setColor(255);  // no change
    EXPECT_EQ(changes, 7);
    // A removal counts as one change, although the selected appointment goes with it and the
    // selection is cleared at the same time.
    set.remove(1);
    EXPECT_EQ(changes, 8);
    a->setColor(0);  // no longer shown
    EXPECT_EQ(changes, 8);
    set.clear();  // already empty
    EXPECT_EQ(changes, 8);
}

TEST_F(AppointmentSetTest, MembersByName) {
    // The times are passed as text and must be coerced to dates, as happens with arguments in
    // Visual Basic. The result is compared with onTuesday(9, 0), which is the same 9:00 on 8
    // January 2008.
    std::vector<Variant> args{Variant("first"), Variant("1/8/2008 9:00 AM"),
                              Variant("1/8/2008 9:30 AM")};
    const Variant added = set.invoke("Add", CallKind::Method, args);
    const auto a = added.objectAs<PVAppointment>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->startDateTime(), onTuesday(9, 0));
    set.add("second", onTuesday(10, 0), onTuesday(10, 30));

    std::vector<Variant> none;
    // The name is written in lower case here and as Count further down; member names are matched
    // without regard to case.
    EXPECT_EQ(set.invoke("count", CallKind::Get, none), Variant(std::int32_t{2}));
    EXPECT_EQ(set.invoke("GetFirst", CallKind::Method, none).objectAs<PVAppointment>(), a);
    std::vector<Variant> next{Variant(set.find(2))};
    // Appointment 2 is the last, so the null pointer of the C++ call arrives as Nothing, a value
    // the caller can test, and not as an error.
    EXPECT_TRUE(set.invoke("GetNext", CallKind::Method, next).isNothing());
    EXPECT_TRUE(set.invoke("GetSelectedAppointment", CallKind::Method, none).isNothing());

    std::vector<Variant> remove{Variant("1")};  // coerced to Long
    set.invoke("Remove", CallKind::Method, remove);
    EXPECT_THAT(h.recorder.log, ElementsAre("A:BeforeRemove(1)"));
    // An appointment already removed is still a valid argument, so a walk that removes as it goes
    // also works through calls by name.
    std::vector<Variant> removed{Variant(a)};
    EXPECT_EQ(set.invoke("GetNext", CallKind::Method, removed).objectAs<PVAppointment>(),
              set.find(2));

    set.invoke("Clear", CallKind::Method, none);
    EXPECT_EQ(set.count(), 0);
}

TEST_F(AppointmentSetTest, MembersByNameFail) {
    std::vector<Variant> none;
    // 438 is raised for a name the object does not offer. The C++ method items() is not among the
    // members reached by name.
    EXPECT_VB_ERROR(set.invoke("Items", CallKind::Get, none), 438);
    std::vector<Variant> count{Variant(std::int32_t{3})};
    EXPECT_VB_ERROR(set.invoke("Count", CallKind::Let, count), 438);  // read-only
    EXPECT_VB_ERROR(set.invoke("Remove", CallKind::Method, none), 450);
    std::vector<Variant> nothing{Variant::nothing()};
    // Nothing and an object of the wrong class are told apart: 91 for an object that is not set,
    // and 13, a type mismatch, for the day view passed below.
    EXPECT_VB_ERROR(set.invoke("GetNext", CallKind::Method, nothing), 91);
    std::vector<Variant> notAnAppointment{Variant(view)};
    EXPECT_VB_ERROR(set.invoke("GetNext", CallKind::Method, notAnAppointment), 13);
    std::vector<Variant> missing{Variant(std::int32_t{7})};
    // 7 is a proper number, so it reaches the set and fails there like a direct remove(7). The
    // text "seven" cannot become a number and fails earlier, in the coercion, with 13.
    EXPECT_VB_ERROR(set.invoke("Remove", CallKind::Method, missing), 5);
    std::vector<Variant> text{Variant("seven")};
    EXPECT_VB_ERROR(set.invoke("Remove", CallKind::Method, text), 13);
}

}  // namespace
}  // namespace ebron::components
