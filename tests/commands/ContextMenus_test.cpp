// ContextMenus: every item of both popup menus and every command button reaching its action or
// event, the checks of the requests about the right-clicked appointment, and the public
// handlers mnoSearchAppointments_Click, mnoSearchAppointmentsApp_Click and
// mnoAddEditRecurrenceApp_Click.

#include "commands/ContextMenus.h"

#include <gtest/gtest.h>

#include "commands/InteractionFixture.h"

namespace ebron::testing {
namespace {

using ui::MessageAnswer;
using Strings = std::vector<std::string>;

// Drives the scheduler control as a user would, by right clicks, menu choices and button clicks,
// and compares the host's event log and the platform's messages with exact expected texts. A right
// click on an appointment focuses its slot and leaves its identity string to the menu handlers;
// requests that need an appointment or patient split it at '~' and use the first and third parts.
// Slots are indexed from 0 in the helpers but numbered from 1 in events, so dayView(2) is slot 3.
// Logs pile up until clearLogs runs, so loops reset them before they act.
class ContextMenusTest : public InteractionFixture {
  protected:
    /// Slot 3 shows resource R3; its appointment with that identity string is right-clicked.
    components::AppointmentRef rightClickInSlot3(const std::string& tag) {
        giveResource(2, "R3");
        // addAppointment defaults to 9:00 to 9:30, so without this an appointment from an earlier
        // loop pass would share that time with the new one.
        dayView(2).appointmentSet().clear();
        const auto a = addAppointment(2, tag);
        rightClick(2, a->key());
        // Drops the popup record and whatever the setup logged, so a test sees just what its own
        // menu choice causes.
        clearLogs();
        return a;
    }
    /// The user chooses an item of the menu it belongs to.
    void choose(const char* name) {
        // Looks in the empty-time menu first and falls back to the appointment menu. A failed
        // ASSERT below leaves this helper but not the calling test.
        ui::PopupMenu& menu = widgets().mnuRightClickScheduler->find(name)
                                  ? *widgets().mnuRightClickScheduler
                                  : *widgets().mnuRightClickSchedulerApp;
        ASSERT_TRUE(menu.userChoose(item(name))) << name;
    }
};

// Every item that is a command has a handler: none is left unconnected by any subsystem.
TEST_F(ContextMenusTest, EveryCommandOfBothMenusIsConnected) {
    // Needs std::function, because a lambda held in auto could not call itself by name; the
    // capture by reference lets the inner call reach the finished object.
    std::function<void(const ui::MenuItem&)> visit = [&](const ui::MenuItem& parent) {
        for (const auto& child : parent.items()) {
            if (child->isSeparator()) continue;
            // An item with children opens a submenu, so its children are checked in its place and
            // it needs no handler itself.
            if (!child->items().empty()) {
                visit(*child);
                continue;
            }
            EXPECT_TRUE(child->onClick) << child->name() << " " << child->index();
        }
    };
    visit(*widgets().mnuRightClickScheduler);
    visit(*widgets().mnuRightClickSchedulerApp);
}

TEST_F(ContextMenusTest, EachRequestAboutTheRightClickedAppointmentRaisesItsEvent) {
    struct Case {
        const char* item;
        const char* event;
    };
    // From 5012~R9~P77 the patient requests take P77 and the billing and print requests take 5012
    // and P77, the treatment plan adding the slot's date. The recurrence request gets the whole
    // string with slot number 3, the search the slot number alone.
    const Case cases[] = {
        {"mnoAddToRecallList", "DisplayRecallSetup(P77)"},
        {"mnoValidatePatientApp", "ValidatePatient(P77)"},
        {"mnoOfficeCommunication", "OpenOfficeCommunication(P77)"},
        {"mnoOpenPatientSetup", "OpenPatient(P77)"},
        {"mnoOpenPatientHistory", "OpenPatientHistory(P77)"},
        {"mnoOpenQuickPay", "OpenQuickPay(5012|P77)"},
        {"mnoAuthorization", "OpenAuthorization(5012|P77)"},
        {"mnoPrintSuperbillApp", "PrintSuperbill(5012|P77)"},
        {"mnoPrintFaceSheet", "PrintFaceSheet(5012|P77)"},
        {"mnoPrintTreatmentPlan", "PrintTxPlan(5012|P77|3/14/2008)"},
        {"mnoAddEditRecurrenceApp", "AddEditRecurrence(5012~R9~P77|3)"},
        {"mnoSearchAppointmentsApp", "AppointmentSearch(3)"},
        {"mnuRecallList", "DisplayRecallList()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        rightClickInSlot3("5012~R9~P77");
        choose(c.item);
        // Comparing the whole log also fails on a second, unexpected event from the same choice.
        EXPECT_EQ(host.log, Strings{c.event});
        EXPECT_TRUE(platform.messages().empty());
    }
}

TEST_F(ContextMenusTest, TheEmptyTimeMenusRequestsRaiseTheirEventsForTheFocusedSlot) {
    // ID and name differ on purpose: the events below must carry R3, not Dr Three.
    giveResource(2, "R3", "Dr Three");
    rightClickTime(2, onToday(15, 0));
    // Stops here if the click hit something other than empty time, since the choices below depend
    // on slot 3 having taken the focus.
    ASSERT_EQ(popups(), Strings{"mnuRightClickScheduler"});
    struct Case {
        const char* item;
        const char* event;
    };
    const Case cases[] = {
        {"mnoSearchAppointments", "AppointmentSearch(3)"},
        {"mnoRecallList", "DisplayRecallList()"},
        {"mnoWeekView", "OnWeekLoad(R3|3/14/2008)"},
        {"mnoPrint", "PrintDay(R3|20080314~30~08~17)"},
        {"mnoPrintDaysFacesheets", "PrintDaysFacesheets(R3|3/14/2008)"},
        {"mnoPrintDaySuperbills", "PrintResourceSuperbills(R3|3/14/2008)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        clearLogs();
        choose(c.item);
        EXPECT_EQ(host.log, Strings{c.event});
    }
}

// The first half relies on slot 1 holding the focus before any click. Its log must show one event,
// so neither giveResource nor setDate may raise any.
TEST_F(ContextMenusTest, ShowTodayAndDeleteLeadToTheirActions) {
    giveResource(0, "R1");
    setDate(0, vb::DateTime::fromDate(2008, 3, 20));
    choose("mnoShowToday");
    EXPECT_EQ(dayView(0).currentDate(), onToday(0, 0));
    EXPECT_EQ(host.log, Strings{"ResourceOnClick(1|R1|3/14/2008)"});

    const auto a = rightClickInSlot3("5012~~P77");
    // The answer has to be queued before the choice, because the delete action asks its question
    // while choose is still running.
    platform.queueAnswer(MessageAnswer::Yes);
    choose("mnoDeleteApp");
    EXPECT_EQ(host.log, Strings{"ResourceBeforeRemove(R3|3)"});
    EXPECT_EQ(dayView(2).appointmentSet().find(a->key()), nullptr);
}

TEST_F(ContextMenusTest, RequestsRefuseAnAppointmentWithoutIdentityOrPatient) {
    // These ten requests need a patient ID. The recurrence item is left out because it passes the
    // identity on unchecked, as a later test shows.
    const char* items[] = {"mnoAddToRecallList",     "mnoValidatePatientApp",
                           "mnoOfficeCommunication", "mnoOpenPatientSetup",
                           "mnoOpenPatientHistory",  "mnoOpenQuickPay",
                           "mnoAuthorization",       "mnoPrintSuperbillApp",
                           "mnoPrintFaceSheet",      "mnoPrintTreatmentPlan"};
    struct Case {
        const char* tag;
        const char* message;
    };
    // The whole string is tested before the patient part, so a blank one gives just the first
    // message. The patient part counts as blank when it is empty (5012~~), all spaces (5012~R9~
    // and two spaces) or not there at all (5012).
    const Case cases[] = {
        {"", "Error: Appointment information is blank"},
        {"   ", "Error: Appointment information is blank"},
        {"5012~~", "Error: Patient ID is blank"},
        {"5012~R9~  ", "Error: Patient ID is blank"},
        {"5012", "Error: Patient ID is blank"},
    };
    for (const Case& c : cases) {
        for (const char* name : items) {
            SCOPED_TRACE(std::string(name) + " on '" + c.tag + "'");
            rightClickInSlot3(c.tag);
            choose(name);
            EXPECT_EQ(messages(), Strings{c.message});
            EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::OK);
            EXPECT_TRUE(host.log.empty());
        }
    }
}

TEST_F(ContextMenusTest, RequestsPassThePartsOnUntrimmedAndAnEmptyAppointmentId) {
    struct Case {
        const char* tag;
        const char* item;
        const char* event;
    };
    // Spaces matter to the blank test but are kept in what is sent: " 5012 ~~ P77 " yields " 5012
    // " and " P77 ". An empty first part is accepted, and a fourth part is ignored.
    const Case cases[] = {
        {"~~P77", "mnoOpenQuickPay", "OpenQuickPay(|P77)"},
        {" 5012 ~~ P77 ", "mnoAuthorization", "OpenAuthorization( 5012 | P77 )"},
        {" 5012 ~~ P77 ", "mnoOpenPatientSetup", "OpenPatient( P77 )"},
        {"5012~~P77~extra", "mnoPrintFaceSheet", "PrintFaceSheet(5012|P77)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        rightClickInSlot3(c.tag);
        choose(c.item);
        EXPECT_EQ(host.log, Strings{c.event});
    }
}

TEST_F(ContextMenusTest, PatientSetupNamesTheAppointmentsPatientNotThePanels) {
    // A different ID in the patient panel makes a mix-up of the two sources visible in the event.
    text("txtPatEID").setText("E-PANEL");
    rightClickInSlot3("5012~~P77");
    choose("mnoOpenPatientSetup");
    EXPECT_EQ(host.log, Strings{"OpenPatient(P77)"});
}

TEST_F(ContextMenusTest, TheRecurrenceItemPassesTheIdentityAsStoredWithoutCheck) {
    rightClickInSlot3("");
    choose("mnoAddEditRecurrenceApp");
    // The empty identity still goes out with slot number 3, where the other appointment requests
    // would show an error.
    EXPECT_EQ(host.log, Strings{"AddEditRecurrence(|3)"});
    EXPECT_TRUE(platform.messages().empty());
}

TEST_F(ContextMenusTest, BeforeAnyAppointmentMenuTheHandlersActAsOnNoAppointment) {
    control.call("mnoAddEditRecurrenceApp_Click");
    EXPECT_EQ(host.log, Strings{"AddEditRecurrence(|1)"});
    clearLogs();
    // Called for its message alone; the empty log afterwards shows that the refusal raises no
    // event.
    control.menus().rightClickedIdentity();
    EXPECT_EQ(messages(), Strings{"Error: Appointment information is blank"});
    EXPECT_TRUE(host.log.empty());
}

TEST_F(ContextMenusTest, TheSearchHandlersCarryTheFocusedSlotNumberEvenWithoutResource) {
    // Sets the focus text directly, with no click and no resource, so the 7 in both events can
    // come from nowhere but this box.
    text("txtResourceFocus").setText("7");
    control.call("mnoSearchAppointments_Click");
    control.call("mnoSearchAppointmentsApp_Click");
    EXPECT_EQ(host.log, (Strings{"AppointmentSearch(7)", "AppointmentSearch(7)"}));
}

TEST_F(ContextMenusTest, EveryCommandButtonRaisesItsEvent) {
    // Both settings are needed, as the tasking and quick scan buttons are otherwise hidden and
    // refuse clicks. The two spellings, "true" and "Y", both count as on.
    control.set("TaskingEnabled", vb::Variant("true"));
    control.set("ImagingEnabled", vb::Variant("Y"));
    text("txtPatEID").setText("E1");
    struct Case {
        const char* button;
        const char* event;
    };
    const Case cases[] = {
        {"cmdLegend", "DisplayLegend()"},
        {"cmdTasking", "DisplayTasking()"},
        {"cmdQuickScan", "DisplayQuickScan(E1|1)"},
        {"cmdQuickScanI1", "DisplayQuickScan(E1|2)"},
        {"cmdQuickScanI2", "DisplayQuickScan(E1|3)"},
        {"cmdPrintSuperbill", "PrintSuperbill(0|E1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        clearLogs();
        ASSERT_TRUE(widgets().button(c.button).userClick());
        EXPECT_EQ(host.log, Strings{c.event});
    }
}

TEST_F(ContextMenusTest, TheQuickScanNumberIsASixteenBitInteger) {
    control.set("ImagingEnabled", vb::Variant("Y"));
    text("txtPatEID").setText("E1");
    std::vector<vb::Variant> args;
    // The log writes the number as plain text, which hides its type, so the arguments are copied
    // out while the event runs.
    host.on["DisplayQuickScan"] = [&](std::vector<vb::Variant>& a) { args = a; };
    ASSERT_TRUE(widgets().button("cmdQuickScanI2").userClick());
    ASSERT_EQ(args.size(), 2u);
    // The type is spelled out because a bare 3 would build the Variant from an int.
    EXPECT_EQ(args[1], vb::Variant(std::int16_t{3}));
}

TEST_F(ContextMenusTest, QuickScanWantsAPatientEidButDoesNotTrimIt) {
    control.set("ImagingEnabled", vb::Variant("Y"));
    struct Case {
        const char* eid;
        Strings messages;
        Strings events;
    };
    // Unlike the patient part of an identity string, a single space counts as a patient here and
    // reaches the event unchanged.
    const Case cases[] = {
        {"", {"Please select a patient."}, {}},
        {" ", {}, {"DisplayQuickScan( |1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.eid + "'");
        clearLogs();
        text("txtPatEID").setText(c.eid);
        ASSERT_TRUE(widgets().button("cmdQuickScan").userClick());
        EXPECT_EQ(messages(), c.messages);
        EXPECT_EQ(host.log, c.events);
    }
}

TEST_F(ContextMenusTest, HiddenButtonsTakeNoClick) {
    // Confirms the starting state: with neither setting switched on the button is hidden, so the
    // refused clicks below follow from that.
    ASSERT_FALSE(widgets().button("cmdTasking").visible());
    EXPECT_FALSE(widgets().button("cmdTasking").userClick());
    EXPECT_FALSE(widgets().button("cmdQuickScan").userClick());
    EXPECT_TRUE(host.log.empty());
}

}  // namespace
}  // namespace ebron::testing
