// AppointmentPlacement: AddAppointment, SetAppId, SetCurrentApp and the refresh items.

#include "appointments/AppointmentPlacement.h"

#include <gtest/gtest.h>

#include "appointments/AppointmentFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::testing {
namespace {

using vb::Variant;

class AppointmentPlacementTest : public AppointmentFixture {};

// The tag joins appointment ID, recurrence ID and patient with "~", and an empty part keeps its
// place. The recurrence is trimmed only to decide on the " (R)" mark: three spaces give no mark,
// yet they are stored in the tag as they came.
TEST_F(AppointmentPlacementTest, AddAppointmentStoresTheIdentityAndMarksRecurrences) {
    struct Case {
        const char* name;
        const char* recurrence;
        const char* description;
        const char* tag;
    };
    const Case cases[] = {
        {"no recurrence", "", "Doe, Pat", "5012~~P77"},
        {"recurrence", "R9", "Doe, Pat (R)", "5012~R9~P77"},
        {"recurrence of spaces", "   ", "Doe, Pat", "5012~   ~P77"},
        {"recurrence with spaces around", " R9 ", "Doe, Pat (R)", "5012~ R9 ~P77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Slots are named by text counted from 1, so "2" lands in the day view with index 1.
        const auto a = addAppointment("2", "5012", "", c.recurrence);
        EXPECT_EQ(a->description(), c.description);
        EXPECT_EQ(a->tag(), c.tag);
        EXPECT_EQ(a->startDateTime(), at(9, 0));
        EXPECT_EQ(a->endDateTime(), at(9, 30));
        // Compares addresses: the appointment must point back to the very day view that holds it,
        // not to an equal one.
        EXPECT_EQ(&a->origin(), &dayView(1));
    }
    // The cases share one slot that is not emptied between them, and their equal times do not stop
    // any of the four from being added.
    EXPECT_EQ(dayView(1).appointmentSet().count(), 4);
}

// Status names are trimmed but compared with case, so "  No-Show  " gets its colour while
// "checked-in" keeps the default one, as "Pending" and the empty name do.
TEST_F(AppointmentPlacementTest, AddAppointmentColoursByStatus) {
    setColours();
    struct Case {
        const char* status;
        std::int32_t colour;
    };
    const Case cases[] = {
        {"Scheduled", 100},
        {"  No-Show  ", 500},
        {"checked-in", components::PVAppointment::defaultColor},
        {"Pending", components::PVAppointment::defaultColor},
        {"", components::PVAppointment::defaultColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(addAppointment("1", "5012", c.status)->color(), c.colour);
    }
}

TEST_F(AppointmentPlacementTest, AddAppointmentIgnoresTheSlotsResourceAndDate) {
    // Slot 4 has no resource and shows another day; the same appointment twice is drawn twice.
    setDate(3, vb::DateTime::fromDate(2008, 3, 1));
    // Both are dated 1/8/2008 by at(), while the slot shows 3/1/2008, so neither the date nor the
    // missing resource holds the appointment back.
    addAppointment("4", "5012");
    addAppointment("4", "5012");
    EXPECT_EQ(dayView(3).appointmentSet().count(), 2);
}

// "0" and "11" convert to numbers but name no slot, which is error 9; "two" does not convert at
// all, which is error 13. The final loop covers every slot, so a misplaced appointment would show
// up too.
TEST_F(AppointmentPlacementTest, AddAppointmentWithoutSuchSlotFailsAndDrawsNothing) {
    EXPECT_VB_ERROR(addAppointment("0", "5012"), 9);
    EXPECT_VB_ERROR(addAppointment("11", "5012"), 9);
    EXPECT_VB_ERROR(addAppointment("two", "5012"), 13);
    for (int i = 0; i < control::slotCount; ++i) EXPECT_EQ(dayView(i).appointmentSet().count(), 0);
}

TEST_F(AppointmentPlacementTest, SetAppIdIdentifiesEveryAppointmentOfTheKey) {
    setColours();
    addAppointment("3", "100", "Confirmed");
    addAppointment("3", "200", "Scheduled");
    const auto third = addAppointment("3", "300", "No-Show", "R9");
    // A marker that must survive: SetAppId updates the loaded ID in the control's state, not the
    // ID box of the panel.
    text("txtAppAppointmentId").setText("old");

    // The last of three: reached only by a walk over all of them.
    control.placement().SetAppId("3", "5012", third->key(), "P77");

    const auto& items = dayView(2).appointmentSet().items();
    EXPECT_EQ(items[0]->tag(), "100~~P77");
    EXPECT_EQ(items[1]->tag(), "200~~P77");
    // The tag is rebuilt from the new ID and patient with an empty middle part, so R9 is gone,
    // while the " (R)" in the description, the colour and the times stay.
    EXPECT_EQ(third->tag(), "5012~~P77");
    EXPECT_EQ(third->description(), "Doe, Pat (R)");
    EXPECT_EQ(third->color(), 500);
    EXPECT_EQ(third->startDateTime(), at(9, 0));
    EXPECT_EQ(control.state().loadedAppointmentId, "5012");
    EXPECT_EQ(text("txtAppAppointmentId").text(), "old");
}

// Key 99 matches nothing, which is no error: the tags stay as they are and the loaded ID is still
// replaced.
TEST_F(AppointmentPlacementTest, SetAppIdWithAnUnknownKeySetsOnlyTheLoadedId) {
    const auto a = addAppointment("1", "100");
    control.placement().SetAppId("1", "5012", 99, "P77");
    EXPECT_EQ(a->tag(), "100~~P77");
    EXPECT_EQ(control.state().loadedAppointmentId, "5012");
}

// Both separators are written even with nothing after them, so the parts can still be told apart
// by position.
TEST_F(AppointmentPlacementTest, SetAppIdWithAnEmptyPatientLeavesThatPartEmpty) {
    const auto a = addAppointment("1", "100");
    control.placement().SetAppId("1", "5012", a->key(), "");
    EXPECT_EQ(a->tag(), "5012~~");
}

// The slot is resolved before the loaded ID is assigned, so a failed call leaves the state as it
// was.
TEST_F(AppointmentPlacementTest, SetAppIdWithoutSuchSlotFailsBeforeAnythingChanges) {
    control.state().loadedAppointmentId = "1";
    EXPECT_VB_ERROR(control.placement().SetAppId("12", "5012", 1, "P77"), 9);
    EXPECT_EQ(control.state().loadedAppointmentId, "1");
}

TEST_F(AppointmentPlacementTest, SetCurrentAppFillsTheAppointmentFields) {
    // The status text is read back from the colour, so the six colours must differ. Left at zero,
    // they would make this appointment read as "Cancelled".
    setColours();
    const auto a = addAppointment("1", "5012", "Checked-In", "R9");
    // The tag carries patient P77, but SetCurrentApp leaves the patient and comment boxes alone;
    // the markers prove it.
    text("txtAppPatEID").setText("keep");
    text("txtAppComments").setText("keep");

    control.placement().SetCurrentApp(a);

    EXPECT_EQ(text("txtAppStartDateTime").text(), "1/8/2008 9:00:00 AM");
    EXPECT_EQ(text("txtAppEndDateTime").text(), "1/8/2008 9:30:00 AM");
    EXPECT_EQ(text("txtAppDescription").text(), "Doe, Pat (R)");
    EXPECT_EQ(text("txtAppKey").text(), "1");
    EXPECT_EQ(text("txtAppStatus").text(), "Checked-In");
    EXPECT_EQ(text("txtAppAppointmentId").text(), "5012");
    EXPECT_EQ(text("txtAppRecurrenceId").text(), "R9");
    EXPECT_EQ(text("txtAppPatEID").text(), "keep");
    EXPECT_EQ(text("txtAppComments").text(), "keep");
}

// A tag of nothing but spaces counts as no identity, so both ID boxes keep their old text. The
// description and status are still written, the status as empty text because the default colour
// belongs to no status.
TEST_F(AppointmentPlacementTest, SetCurrentAppKeepsTheIdsForAnUnidentifiedAppointment) {
    const auto a = dayView(0).appointmentSet().add("Booked", at(10, 0), at(10, 15));
    a->setTag("   ");
    text("txtAppAppointmentId").setText("4711");
    text("txtAppRecurrenceId").setText("R1");
    control.placement().SetCurrentApp(a);
    EXPECT_EQ(text("txtAppDescription").text(), "Booked");
    EXPECT_EQ(text("txtAppStatus").text(), "");
    EXPECT_EQ(text("txtAppAppointmentId").text(), "4711");
    EXPECT_EQ(text("txtAppRecurrenceId").text(), "R1");
}

// Without "~" the whole tag is the appointment ID. The recurrence box is then emptied, unlike with
// a blank tag, where R1 would stay.
TEST_F(AppointmentPlacementTest, SetCurrentAppReadsATagWithoutSeparatorsAsTheId) {
    const auto a = dayView(0).appointmentSet().add("Odd", at(10, 0), at(10, 15));
    a->setTag("5012");
    text("txtAppRecurrenceId").setText("R1");
    control.placement().SetCurrentApp(a);
    EXPECT_EQ(text("txtAppAppointmentId").text(), "5012");
    EXPECT_EQ(text("txtAppRecurrenceId").text(), "");
}

TEST_F(AppointmentPlacementTest, DispatchCoercesArgumentsAndReturnsThemUnchanged) {
    std::vector<Variant> args{Variant(std::int16_t{2}),
                              "Doe, Pat",
                              "1/8/2008 9:00 AM",
                              Variant(at(9, 45)),
                              "5012",
                              "Scheduled",
                              "",
                              "P77"};
    // invoke works on the vector itself, so the conversions can be checked afterwards: the number
    // 2 has become the text "2" and the date text a date.
    const Variant result = control.invoke("AddAppointment", vb::CallKind::Method, args);
    EXPECT_TRUE(result.isEmpty());
    // By reference, coerced to their declared types, not changed.
    EXPECT_EQ(args[0], Variant("2"));
    EXPECT_EQ(args[2], Variant(at(9, 0)));
    ASSERT_EQ(dayView(1).appointmentSet().count(), 1);
    const auto a = dayView(1).appointmentSet().getFirst();
    EXPECT_EQ(a->endDateTime(), at(9, 45));

    // The key "1" is converted to a Long and matches the first appointment of the slot.
    control.call("SetAppId", {"2", "6000", "1", "P1"});
    EXPECT_EQ(a->tag(), "6000~~P1");

    control.call("SetCurrentApp", {Variant(a)});
    EXPECT_EQ(control.get("AppAppointmentId"), Variant("6000"));
}

// An empty object reference gives error 91, while an object of another class or a plain string
// gives error 13.
TEST_F(AppointmentPlacementTest, SetCurrentAppNeedsAnAppointment) {
    EXPECT_VB_ERROR(control.call("SetCurrentApp", {Variant::nothing()}), 91);
    EXPECT_VB_ERROR(control.call("SetCurrentApp", {Variant(control.GetDayView("1"))}), 13);
    EXPECT_VB_ERROR(control.call("SetCurrentApp", {"5012"}), 13);
}

TEST_F(AppointmentPlacementTest, RefreshItemsAskTheHostToReload) {
    control.placement().mnoRefreshAllSchedules_Click();
    control.call("mnoRefreshAllSchedulesApp_Click");
    ASSERT_TRUE(control.widgets().mnuRightClickScheduler->userChoose(item("mnoDisplayAll")));
    ASSERT_TRUE(
        control.widgets().mnuRightClickScheduler->userChoose(item("mnoRefreshAllSchedules")));
    ASSERT_TRUE(
        control.widgets().mnuRightClickSchedulerApp->userChoose(item("mnoRefreshAllSchedulesApp")));
    // The first two entries come from the direct and the dispatched call, the other three from the
    // menu items in the order chosen. Display All raises an event of its own.
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"RefreshAllSchedules()", "RefreshAllSchedules()",
                                        "RefreshAllDisplayAll()", "RefreshAllSchedules()",
                                        "RefreshAllSchedules()"}));
}

// userChoose reports false for a disabled control and the item's handler does not run, so the host
// is not asked.
TEST_F(AppointmentPlacementTest, RefreshItemsDoNothingWhileTheControlIsDisabled) {
    ctx().setEnabled(false);
    EXPECT_FALSE(
        control.widgets().mnuRightClickScheduler->userChoose(item("mnoRefreshAllSchedules")));
    EXPECT_TRUE(events.log.empty());
}

TEST(AppointmentPlacementDispatch, DeclaresItsMembers) {
    using vb::ParamType;
    // The bool is the by-reference flag: text stands for a String parameter passed by reference.
    const std::pair<ParamType, bool> text{ParamType::String, true};
    expectDeclared({
        {"AddAppointment",
         {text, text, {ParamType::Date, true}, {ParamType::Date, true}, text, text, text, text}},
        {"SetCurrentApp", {{ParamType::Object, true}}},
        {"SetAppId", {text, text, {ParamType::Long, true}, text}},
        {"mnoRefreshAllSchedules_Click", {}},
        {"mnoRefreshAllSchedulesApp_Click", {}},
    });
    // The item works from the menu, as tested above, but its handler cannot be called by name.
    EXPECT_EQ(control::ctlScheduler::dispatchTable().find("mnoDisplayAll_Click"), nullptr);
}

}  // namespace
}  // namespace ebron::testing
