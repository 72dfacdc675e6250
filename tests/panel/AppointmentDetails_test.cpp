// AppointmentDetails: the App properties, ClearAdditionalAppInfo, the save button with its
// check against the loaded appointment ID, the quick-comment and referring-provider buttons.

#include "panel/AppointmentDetails.h"

#include <gtest/gtest.h>

#include "appointments/AppointmentFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::testing {
namespace {

using vb::Variant;

// Both the round-trip test and the dispatch test read this list, so a property added here is
// checked for its behaviour and for its declaration.
constexpr const char* appProperties[] = {"AppComments",    "AppChiefComplaint", "AppPriorAuthNum",
                                         "AppRefProvider", "AppRefProviderEID", "AppPatEID",
                                         "AppStatus",      "AppStartDateTime",  "AppEndDateTime",
                                         "AppDescription", "AppAppointmentId",  "AppRecurrenceId",
                                         "AppKey"};

class AppointmentDetailsTest : public AppointmentFixture {
  protected:
    ui::Button& button(std::string_view name) { return control.widgets().button(name); }
    // Writes straight to the widgets, bypassing the properties. These are the five fields that
    // ClearAdditionalAppInfo empties, and each text differs so that a mix-up between fields would
    // show.
    void fillAdditionalInfo() {
        text("txtAppChiefComplaint").setText("Headache");
        text("txtAppComments").setText("Call back");
        text("txtAppRefProvider").setText("Dr. Who");
        text("txtAppPriorAuthNum").setText("PA-1");
        text("txtAppRefProviderEID").setText("E9");
    }
};

TEST_F(AppointmentDetailsTest, EveryAppPropertyReadsAndWritesItsFieldAndSignalsItsName) {
    expectFieldProperties(appProperties);
}

TEST_F(AppointmentDetailsTest, AppPropertiesTakeAnyValueAsText) {
    // An integer goes in and a string comes out: the field holds text, so the number 17 reads back
    // as "17".
    control.set("AppKey", Variant(std::int32_t{17}));
    EXPECT_EQ(control.get("AppKey"), Variant("17"));
    // Code may write past the length the user may type.
    const std::string long_(400, 'x');
    control.set("AppComments", long_);
    EXPECT_EQ(control.get("AppComments"), Variant(long_));
}

TEST_F(AppointmentDetailsTest, ClearAdditionalAppInfoEmptiesOnlyTheFiveFields) {
    fillAdditionalInfo();
    // The other eight properties get a non-empty value first, so a clear that reached too far
    // would be noticed below.
    for (const char* name : {"AppAppointmentId", "AppKey", "AppStatus", "AppStartDateTime",
                             "AppEndDateTime", "AppRecurrenceId", "AppPatEID", "AppDescription"})
        control.set(name, "kept");
    // Property writes are recorded as changes. The record is emptied here so that the last check
    // sees only what the clear itself signals.
    events.changes.clear();

    EXPECT_TRUE(control.call("ClearAdditionalAppInfo").isEmpty());

    for (const char* name : {"AppChiefComplaint", "AppComments", "AppRefProvider",
                             "AppPriorAuthNum", "AppRefProviderEID"})
        EXPECT_EQ(control.get(name), Variant("")) << name;
    for (const char* name : {"AppAppointmentId", "AppKey", "AppStatus", "AppStartDateTime",
                             "AppEndDateTime", "AppRecurrenceId", "AppPatEID", "AppDescription"})
        EXPECT_EQ(control.get(name), Variant("kept")) << name;
    // Unlike a property write, the clear empties the fields without signalling any change.
    EXPECT_TRUE(events.changes.empty());
}

TEST_F(AppointmentDetailsTest, SaveWithoutASelectedAppointmentShowsAMessage) {
    giveResource(0, "R1");
    // The appointment exists but is not selected, so the save must go by the selection and not by
    // the mere presence of an appointment.
    addAppointment("1", "5012");
    ASSERT_TRUE(button("cmdSaveAdditionalAppInfo").userClick());
    EXPECT_EQ(messages(), std::vector<std::string>{"No appointment has been selected"});
    // The save gives up before it disables the control, so the user can select an appointment and
    // try again.
    EXPECT_TRUE(ctx().enabled());
    EXPECT_TRUE(events.log.empty());
}

// Two attempts with the same selected appointment, 5012: the first is refused because 6000 is
// loaded, the second goes through once the loaded ID is 5012 too.
TEST_F(AppointmentDetailsTest, SaveChecksTheSelectedAppointmentAgainstTheLoadedId) {
    setColours();
    giveResource(0, "R1");
    const auto a = addAppointment("1", "5012", "Confirmed");
    a->setSelected(true);
    fillAdditionalInfo();

    control.placement().SetAppId("1", "6000", 99, "P77");
    ASSERT_TRUE(button("cmdSaveAdditionalAppInfo").userClick());
    EXPECT_EQ(messages(),
              std::vector<std::string>{"Unable to save because the selected appointment does "
                                       "not match the selected patient."});
    EXPECT_TRUE(ctx().enabled());
    EXPECT_TRUE(events.log.empty());
    // The selected appointment is "Confirmed", yet the status field is still empty: the ID check
    // comes before any field is refreshed, so a refused save leaves the panel as it was.
    EXPECT_EQ(text("txtAppStatus").text(), "");

    control.state().loadedAppointmentId = "5012";
    // Starts as true so that the check below also fails if the handler never runs.
    bool enabledDuringEvent = true;
    events.on["SaveAdditionalAppInfo"] = [&](std::vector<Variant>&) {
        // Reads the state from inside the event, which shows that the control is disabled before
        // the host is told and not afterwards.
        enabledDuringEvent = ctx().enabled();
    };
    ASSERT_TRUE(button("cmdSaveAdditionalAppInfo").userClick());
    EXPECT_EQ(events.log, std::vector<std::string>{"SaveAdditionalAppInfo(R1)"});
    EXPECT_FALSE(enabledDuringEvent);
    // The control is still disabled after the click has returned; the save does not enable it
    // again.
    EXPECT_FALSE(ctx().enabled());
    // The appointment's fields are refreshed; the additional information stays as typed.
    EXPECT_EQ(text("txtAppStatus").text(), "Confirmed");
    EXPECT_EQ(text("txtAppAppointmentId").text(), "5012");
    EXPECT_EQ(text("txtAppComments").text(), "Call back");
    EXPECT_EQ(text("txtAppRefProviderEID").text(), "E9");
}

// The IDs are compared as text, with no trimming and no conversion to a number: "5012 " and
// "05012" both differ from "5012". An empty loaded ID is a mismatch as well, not a reason to skip
// the check.
TEST_F(AppointmentDetailsTest, SaveComparesTheIdExactly) {
    giveResource(0, "R1");
    const auto a = addAppointment("1", "5012");
    a->setSelected(true);
    for (const char* loaded : {"5012 ", "", "05012"}) {
        SCOPED_TRACE(loaded);
        control.state().loadedAppointmentId = loaded;
        control.details().saveAdditionalAppInfo();
        EXPECT_TRUE(events.log.empty());
    }
    // The messages are not cleared between passes, so three refusals leave three of them.
    EXPECT_EQ(messages().size(), 3u);
}

TEST_F(AppointmentDetailsTest, SaveOfAnUnidentifiedAppointmentSkipsTheCheck) {
    giveResource(0, "R1");
    // Added directly to the day view's set, without the appointment ID that the fixture's
    // addAppointment takes. With no ID to compare, the loaded "6000" does not block the save.
    const auto booked = dayView(0).appointmentSet().add("Doe, Pat", at(10, 0), at(10, 30));
    booked->setSelected(true);
    control.state().loadedAppointmentId = "6000";
    control.details().saveAdditionalAppInfo();
    EXPECT_EQ(events.log, std::vector<std::string>{"SaveAdditionalAppInfo(R1)"});
    EXPECT_TRUE(messages().empty());
    // The fields are refreshed even without an ID: the first appointment in the set has the key
    // "1".
    EXPECT_EQ(text("txtAppKey").text(), "1");
}

TEST_F(AppointmentDetailsTest, SaveUsesTheFocusedSlot) {
    giveResource(0, "R1");
    giveResource(1, "R2");
    dayView(0).appointmentSet().add("One", at(10, 0), at(10, 30))->setSelected(true);
    // Slots count from 0 here, so this is the second one, holding R2. The selection in the first
    // slot is ignored from now on, and the save reports that nothing is selected.
    ctx().setFocusedSlot(1);
    control.details().saveAdditionalAppInfo();
    EXPECT_EQ(messages(), std::vector<std::string>{"No appointment has been selected"});
    // Both slots now have a selected appointment; the event and the description field must come
    // from the focused one.
    dayView(1).appointmentSet().add("Two", at(11, 0), at(11, 30))->setSelected(true);
    control.details().saveAdditionalAppInfo();
    EXPECT_EQ(events.log, std::vector<std::string>{"SaveAdditionalAppInfo(R2)"});
    EXPECT_EQ(text("txtAppDescription").text(), "Two");
}

TEST_F(AppointmentDetailsTest, QuickCommentsNeedAChartNumber) {
    // A patient ID alone is not enough. The buttons look at the chart number, which stays empty
    // here, and each refused click shows its own message.
    text("txtPatEID").setText("P77");
    text("txtAppComments").setText("Call back");
    ASSERT_TRUE(button("cmdCommentQuickComment").userClick());
    ASSERT_TRUE(button("cmdChiefComplainQuickComment").userClick());
    EXPECT_EQ(messages(),
              (std::vector<std::string>{"Please select a patient", "Please select a patient"}));
    EXPECT_TRUE(events.log.empty());
}

TEST_F(AppointmentDetailsTest, QuickCommentsCarryTheFieldsTextAndType) {
    // The chart number is not trimmed: a space is a chart number.
    text("txtPatChartNumber").setText(" ");
    text("txtAppComments").setText("  Call back ");
    ASSERT_TRUE(button("cmdCommentQuickComment").userClick());
    ASSERT_TRUE(button("cmdChiefComplainQuickComment").userClick());
    // The comment keeps its surrounding spaces, and the empty chief complaint is sent as empty
    // text instead of being refused. The second argument tells the host which of the two fields
    // asked.
    EXPECT_EQ(events.log, (std::vector<std::string>{"QuickComments(  Call back |Comment)",
                                                    "QuickComments(|Chief)"}));
    EXPECT_TRUE(messages().empty());
}

TEST_F(AppointmentDetailsTest, RefProviderButtonAsksTheHostToSearch) {
    // Neither a patient nor an appointment is set up: the search has no precondition.
    ASSERT_TRUE(button("cmdRefProvider").userClick());
    EXPECT_EQ(events.log, std::vector<std::string>{"RefProviderSearch()"});
}

TEST_F(AppointmentDetailsTest, ButtonsDoNothingWhileTheControlIsDisabled) {
    // With a chart number present the quick-comment buttons would raise their events, so the
    // silence below can only come from the disabled control.
    text("txtPatChartNumber").setText("C1");
    ctx().setEnabled(false);
    for (const char* name : {"cmdSaveAdditionalAppInfo", "cmdCommentQuickComment",
                             "cmdChiefComplainQuickComment", "cmdRefProvider"})
        EXPECT_FALSE(button(name).userClick()) << name;
    EXPECT_TRUE(events.log.empty());
    // An enabled save button would complain that no appointment is selected; no message means that
    // its handler did not run at all.
    EXPECT_TRUE(messages().empty());
}

TEST(AppointmentDetailsDispatch, DeclaresItsMembers) {
    expectStringProperties({std::begin(appProperties), std::end(appProperties)});
    // The empty braces stand for a method without parameters.
    expectDeclared({{"ClearAdditionalAppInfo", {}}});
}

}  // namespace
}  // namespace ebron::testing
