// AppointmentStatus: SetStatus, GetStatus, CheckCurrentAppStatus, the status request
// (UpdateStatus and the six status items) and its confirmation (UpdateCurrentAppStatus).

#include "appointments/AppointmentStatus.h"

#include <gtest/gtest.h>

#include "appointments/AppointmentFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::testing {
namespace {

using vb::Variant;

// checkedItems reports names in this order. It is not the order in which GetStatus compares
// colours, where Cancelled comes before the others.
constexpr const char* statusItems[] = {"mnoScheduled", "mnoConfirm", "mnoCheckIn",
                                       "mnoCheckOut",  "mnoNoShow",  "mnoCancelled"};

class AppointmentStatusTest : public AppointmentFixture {
  protected:
    // Adds straight to the first slot's set, past AddAppointment, so the result has no tag and the
    // default colour. Each call adds another appointment.
    components::AppointmentRef appointment() {
        return dayView(0).appointmentSet().add("Doe, Pat", at(9, 0), at(9, 30));
    }
    // Returns the ticked items in the order of statusItems, so a test can compare the whole list
    // and also catch an item ticked by mistake.
    std::vector<std::string> checkedItems() {
        std::vector<std::string> names;
        for (const char* name : statusItems)
            if (item(name).checked()) names.push_back(name);
        return names;
    }
};

// 777 is none of the six colours, so finding it afterwards means that the name matched nothing and
// the colour was left alone. Spaces around a name are ignored, but case and the hyphen count:
// "checked-in" and "No Show" both fail to match.
TEST_F(AppointmentStatusTest, SetStatusGivesTheColourOfATrimmedExactName) {
    setColours();
    struct Case {
        const char* status;
        std::int32_t colour;
    };
    const Case cases[] = {
        {"Scheduled", 100},   {"Confirmed", 200},  {"Checked-In", 300},
        {"Checked-Out", 400}, {"No-Show", 500},    {"Cancelled", 600},
        {"  No-Show  ", 500}, {"checked-in", 777}, {"CANCELLED", 777},
        {"Cancel", 777},      {"", 777},           {"No Show", 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const auto a = appointment();
        a->setColor(777);
        control.status().SetStatus(a, c.status);
        EXPECT_EQ(a->color(), c.colour);
    }
}

// An appointment stores no status of its own; the name is found by comparing its colour with the
// six configured ones. With 100 to 600 in use, 0 and 16777215 match none and give an empty name.
TEST_F(AppointmentStatusTest, GetStatusNamesTheFirstEqualColour) {
    setColours();
    struct Case {
        std::int32_t colour;
        const char* status;
    };
    const Case cases[] = {{100, "Scheduled"},
                          {200, "Confirmed"},
                          {300, "Checked-In"},
                          {400, "Checked-Out"},
                          {500, "No-Show"},
                          {600, "Cancelled"},
                          {0, ""},
                          {16777215, ""}};
    const auto a = appointment();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        a->setColor(c.colour);
        EXPECT_EQ(control.status().GetStatus(a), c.status);
    }
}

// Without setColours all six colours are zero. "Checked-Out" then paints 0, and reading 0 back
// stops at the first comparison, which is Cancelled, so the status that was set cannot be
// recovered.
TEST_F(AppointmentStatusTest, ColoursLeftAtZeroReadEveryStatusAsCancelled) {
    const auto a = appointment();
    EXPECT_EQ(a->color(), components::PVAppointment::defaultColor);
    control.status().SetStatus(a, "Checked-Out");
    EXPECT_EQ(a->color(), 0);
    EXPECT_EQ(control.status().GetStatus(a), "Cancelled");
    control.status().CheckCurrentAppStatus(a);
    EXPECT_EQ(checkedItems(), std::vector<std::string>{"mnoCancelled"});
}

TEST_F(AppointmentStatusTest, EqualColoursReadBackAsTheEarlierStatus) {
    setColours();
    // Confirmed and Checked-In now share 300. Setting works by name and still paints 300, but
    // reading meets Confirmed first, and the menu tick follows the same reading.
    control.state().ccConfirmed = control.state().ccCheckedIn;
    const auto a = appointment();
    control.status().SetStatus(a, "Checked-In");
    EXPECT_EQ(a->color(), 300);
    EXPECT_EQ(control.status().GetStatus(a), "Confirmed");
    control.status().CheckCurrentAppStatus(a);
    EXPECT_EQ(checkedItems(), std::vector<std::string>{"mnoConfirm"});
}

TEST_F(AppointmentStatusTest, CheckCurrentAppStatusTicksOnlyTheCurrentStatus) {
    setColours();
    const auto a = appointment();
    // Everything is ticked beforehand, so the test also shows that CheckCurrentAppStatus removes
    // old ticks. The second part uses a colour of no status, which must leave no item ticked.
    for (const char* name : statusItems) item(name).setChecked(true);
    control.status().SetStatus(a, "No-Show");
    control.status().CheckCurrentAppStatus(a);
    EXPECT_EQ(checkedItems(), std::vector<std::string>{"mnoNoShow"});

    a->setColor(12345);
    control.status().CheckCurrentAppStatus(a);
    EXPECT_TRUE(checkedItems().empty());
}

// A status change takes two steps. The item disables the control, fills the panel and raises
// UpdateAppStatus, but the appointment keeps its colour; only UpdateCurrentAppStatus from the host
// repaints it, and the host also enables the control again.
TEST_F(AppointmentStatusTest, StatusRequestDisablesFillsThePanelAndAsksTheHost) {
    setColours();
    giveResource(0, "R1");
    const auto a = addAppointment("1", "5012", "Scheduled");
    control.state().rightClickedAppointment = a;
    // Starts as true so that the check below fails if the handler never runs.
    bool enabledDuringEvent = true;
    std::string statusDuringEvent;
    events.on["UpdateAppStatus"] = [&](std::vector<Variant>&) {
        enabledDuringEvent = ctx().enabled();
        statusDuringEvent = text("txtAppStatus").text();
    };

    ASSERT_TRUE(control.widgets().mnuRightClickSchedulerApp->userChoose(item("mnoCheckIn")));

    EXPECT_EQ(events.log, std::vector<std::string>{"UpdateAppStatus(R1|Checked-In)"});
    EXPECT_FALSE(enabledDuringEvent);
    // The panel shows the present status while the event argument carries the wanted one, so the
    // host can see both.
    EXPECT_EQ(statusDuringEvent, "Scheduled");
    EXPECT_FALSE(ctx().enabled());
    EXPECT_EQ(text("txtAppAppointmentId").text(), "5012");
    // Still the Scheduled colour: the request alone changes nothing on the appointment.
    EXPECT_EQ(a->color(), 100);

    // Takes no appointment argument; it repaints the right-clicked one, which must therefore still
    // be set when the host answers.
    control.call("UpdateCurrentAppStatus", {"Checked-In"});
    EXPECT_EQ(a->color(), 300);
    control.set("UserControlEnabled", true);
    EXPECT_TRUE(ctx().enabled());
}

TEST_F(AppointmentStatusTest, TheHostMayConfirmInsideItsHandler) {
    setColours();
    const auto a = addAppointment("1", "5012", "Scheduled");
    control.state().rightClickedAppointment = a;
    // args[1] is the requested status, after the resource ID in args[0]. The control is disabled
    // before the event is raised and not again afterwards; otherwise the enabling done inside this
    // handler would be lost.
    events.on["UpdateAppStatus"] = [&](std::vector<Variant>& args) {
        control.call("UpdateCurrentAppStatus", {args[1]});
        control.set("UserControlEnabled", true);
    };
    control.call("mnoNoShow_Click");
    EXPECT_EQ(a->color(), 500);
    EXPECT_TRUE(ctx().enabled());
}

TEST_F(AppointmentStatusTest, EachStatusItemRequestsItsStatus) {
    giveResource(0, "R1");
    control.state().rightClickedAppointment = appointment();
    const std::pair<const char*, const char*> cases[] = {
        {"mnoScheduled", "Scheduled"},  {"mnoConfirm", "Confirmed"}, {"mnoCheckIn", "Checked-In"},
        {"mnoCheckOut", "Checked-Out"}, {"mnoNoShow", "No-Show"},    {"mnoCancelled", "Cancelled"}};
    for (const auto& [name, status] : cases) {
        SCOPED_TRACE(name);
        // Each request leaves the control disabled, and a disabled control refuses the menu
        // choice, so every pass has to enable it first.
        ctx().setEnabled(true);
        events.log.clear();
        ASSERT_TRUE(control.widgets().mnuRightClickSchedulerApp->userChoose(item(name)));
        EXPECT_EQ(events.log,
                  std::vector<std::string>{"UpdateAppStatus(R1|" + std::string(status) + ")"});
    }
}

// The first call leaves the control disabled, yet the next three still raise their events: calls
// by name are not held back as menu choices are. No slot has a resource here, so the first event
// argument is empty.
TEST_F(AppointmentStatusTest, PublishedStatusHandlersActAsTheItems) {
    control.state().rightClickedAppointment = appointment();
    for (const char* name :
         {"mnoCheckIn_Click", "mnoConfirm_Click", "mnoCheckOut_Click", "mnoNoShow_Click"})
        control.call(name);
    EXPECT_EQ(events.log, (std::vector<std::string>{
                              "UpdateAppStatus(|Checked-In)", "UpdateAppStatus(|Confirmed)",
                              "UpdateAppStatus(|Checked-Out)", "UpdateAppStatus(|No-Show)"}));
}

// The appointment lies in the first slot, whose resource is R1, but the request names R3, because
// the resource is taken from the slot in focus.
TEST_F(AppointmentStatusTest, TheRequestCarriesTheFocusedSlotsResource) {
    giveResource(0, "R1");
    giveResource(2, "R3");
    ctx().setFocusedSlot(2);
    control.status().UpdateStatus(appointment(), "Confirmed");
    EXPECT_EQ(events.log, std::vector<std::string>{"UpdateAppStatus(R3|Confirmed)"});
}

// The published handler finds no right-clicked appointment and UpdateStatus is given an empty
// reference. Both stop at the message, before the control is disabled, the panel filled or the
// event raised.
TEST_F(AppointmentStatusTest, WithoutAnAppointmentOnlyAMessageIsShown) {
    text("txtAppStatus").setText("before");
    control.call("mnoCheckIn_Click");
    control.call("UpdateStatus", {Variant::nothing(), "Confirmed"});
    EXPECT_EQ(messages(), (std::vector<std::string>{"No appointment has been selected",
                                                    "No appointment has been selected"}));
    EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::OK);
    EXPECT_EQ(platform.messages()[0].caption, "");
    EXPECT_TRUE(ctx().enabled());
    EXPECT_TRUE(events.log.empty());
    EXPECT_EQ(text("txtAppStatus").text(), "before");
}

// The confirmation follows the name rules of SetStatus: "checked-in" and "Done" change nothing and
// raise no error, while " Cancelled " is trimmed and gives 600.
TEST_F(AppointmentStatusTest, ConfirmationIgnoresUnknownNames) {
    setColours();
    const auto a = appointment();
    control.state().rightClickedAppointment = a;
    control.status().UpdateCurrentAppStatus("checked-in");
    control.status().UpdateCurrentAppStatus("Done");
    EXPECT_EQ(a->color(), components::PVAppointment::defaultColor);
    control.status().UpdateCurrentAppStatus(" Cancelled ");
    EXPECT_EQ(a->color(), 600);
}

TEST_F(AppointmentStatusTest, AppointmentArgumentsMustBeSet) {
    // An unknown name never reaches the appointment; a known one needs it.
    control.call("SetStatus", {Variant::nothing(), "Done"});
    EXPECT_VB_ERROR(control.call("SetStatus", {Variant::nothing(), "Scheduled"}), 91);
    EXPECT_VB_ERROR(control.call("GetStatus", {Variant::nothing()}), 91);
    // Fails for the same reason as the calls above, since no appointment has been right-clicked in
    // this test.
    EXPECT_VB_ERROR(control.call("UpdateCurrentAppStatus", {"Scheduled"}), 91);
    EXPECT_VB_ERROR(control.call("GetStatus", {"5012"}), 13);

    item("mnoScheduled").setChecked(true);
    EXPECT_VB_ERROR(control.call("CheckCurrentAppStatus", {Variant::nothing()}), 91);
    // The ticks are removed before the appointment is read, so they are gone even though the call
    // fails.
    EXPECT_FALSE(item("mnoScheduled").checked());
}

TEST_F(AppointmentStatusTest, DispatchReturnsTheStatusAndTheArgumentsByReference) {
    setColours();
    const auto a = appointment();
    // The number 5 is converted to the text "5" and handed back that way. As a status name it
    // matches nothing, so the colour stays the default.
    std::vector<Variant> args{Variant(a), Variant(std::int32_t{5})};
    control.invoke("SetStatus", vb::CallKind::Method, args);
    EXPECT_EQ(args[1], Variant("5"));
    EXPECT_EQ(a->color(), components::PVAppointment::defaultColor);
    control.call("SetStatus", {Variant(a), "Confirmed"});
    EXPECT_EQ(control.call("GetStatus", {Variant(a)}), Variant("Confirmed"));
}

TEST(AppointmentStatusDispatch, DeclaresItsMembers) {
    using vb::ParamType;
    const std::pair<ParamType, bool> app{ParamType::Object, true};
    const std::pair<ParamType, bool> status{ParamType::String, true};
    // UpdateCurrentAppStatus is the one method here that takes its status by value; the others
    // with a status take it by reference.
    expectDeclared({
        {"SetStatus", {app, status}},
        {"GetStatus", {app}},
        {"UpdateStatus", {app, status}},
        {"UpdateCurrentAppStatus", {{ParamType::String, false}}},
        {"CheckCurrentAppStatus", {app}},
        {"mnoCheckIn_Click", {}},
        {"mnoConfirm_Click", {}},
        {"mnoCheckOut_Click", {}},
        {"mnoNoShow_Click", {}},
    });
    // Handlers of their items only, not published.
    const auto& table = control::ctlScheduler::dispatchTable();
    EXPECT_EQ(table.find("mnoScheduled_Click"), nullptr);
    EXPECT_EQ(table.find("mnoCancelled_Click"), nullptr);
}

}  // namespace
}  // namespace ebron::testing
