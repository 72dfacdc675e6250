// PatientPanel: the Pat properties, PatientLoaded (insurance rule, RHC notice, photo offer),
// ClearPatient and the validate, open, search, photo and calendar buttons.

#include "panel/PatientPanel.h"

#include <gtest/gtest.h>

#include "appointments/AppointmentFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::testing {
namespace {

using vb::Variant;

// Only properties backed by a text field belong here. The ClearPatient test expects each of them
// to be empty afterwards, so PatDOD and the two active values, which survive a clear, are handled
// separately.
constexpr const char* fieldProperties[] = {
    "PatEID",          "PatName",       "PatHomePhone",     "PatHomePhoneExt", "PatWorkPhone",
    "PatWorkPhoneExt", "PatOtherPhone", "PatOtherPhoneExt", "PatPriIns",       "PatSecIns",
    "PatChartNumber",  "PatPCP",        "PatBalance30",     "PatBalance60",    "PatBalance90",
    "PatBalance180",   "PatSex",        "PatDOB",           "PatPrimaryCoPay", "PatSecondaryCoPay"};

class PatientPanelTest : public AppointmentFixture {
  protected:
    ui::Button& button(std::string_view name) { return control.widgets().button(name); }
    // Sets the properties as a host would but leaves PatientLoaded to the caller, so a test can
    // change single values first. Both insurances are active, and no PatDOD is set, so
    // PatientLoaded shows no notice unless a test adds one.
    void loadPatient() {
        control.set("PatEID", "P77");
        control.set("PatName", "Doe, Pat");
        control.set("PatChartNumber", "C-1");
        control.set("PatPriIns", "Acme Health");
        control.set("PatSecIns", "Second Care");
        control.set("PatPrimaryActive", "Y");
        control.set("PatSecondaryActive", "Y");
    }
};

TEST_F(PatientPanelTest, EveryFieldPropertyReadsAndWritesItsFieldAndSignalsItsName) {
    expectFieldProperties(fieldProperties);
}

TEST_F(PatientPanelTest, StoredPropertiesKeepTheirTextOutsideTheFields) {
    // Each property is paired with a pointer to its member in ControlState, so the loop can check
    // the stored string itself as well as what the getter returns.
    const std::pair<const char*, std::string control::ControlState::*> cases[] = {
        {"PatDOD", &control::ControlState::patDOD},
        {"PatPrimaryActive", &control::ControlState::patPrimaryActive},
        {"PatSecondaryActive", &control::ControlState::patSecondaryActive}};
    for (const auto& [name, field] : cases) {
        SCOPED_TRACE(name);
        // Emptied on each pass so that exactly one name, the current one, is expected below.
        events.changes.clear();
        EXPECT_EQ(control.get(name), Variant(""));
        // The spaces must survive: these values are stored as given, and PatientLoaded later
        // depends on their exact text.
        control.set(name, " y ");
        EXPECT_EQ(control.state().*field, " y ");
        EXPECT_EQ(control.get(name), Variant(" y "));
        EXPECT_EQ(events.changes, std::vector<std::string>{name});
    }
}

TEST_F(PatientPanelTest, PatNameIsAlsoItsFieldsTooltip) {
    control.set("PatName", "Doe, Pat");
    EXPECT_EQ(text("txtPatName").toolTip(), "Doe, Pat");
    // The counterexample: an ordinary field property sets the text and leaves the tooltip alone.
    control.set("PatChartNumber", "C-1");
    EXPECT_EQ(text("txtPatChartNumber").toolTip(), "");
}

TEST_F(PatientPanelTest, InsuranceShowsOnlyWhenItsActiveValueIsExactlyY) {
    struct Case {
        const char* active;
        const char* shown;
        const char* primaryTip;
    };
    // Only a capital "Y" with nothing around it counts as active. Lower case, a longer word, a
    // leading space and empty text all hide the insurance.
    const Case cases[] = {{"Y", "Acme Health", "Primary insurance is active"},
                          {"y", "", "Primary insurance is not active"},
                          {"Yes", "", "Primary insurance is not active"},
                          {" Y", "", "Primary insurance is not active"},
                          {"", "", "Primary insurance is not active"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        // PatientLoaded erases the text of an inactive insurance, so it is written afresh on each
        // pass. Otherwise the cases after "y" would find the field already empty and prove
        // nothing.
        loadPatient();
        // A colour other than 0 makes the difference visible: an active insurance resets it to 0,
        // while an inactive one leaves 255 in place.
        text("txtPatPriIns").setForeColor(255);
        // Overrides the "Y" that loadPatient has just set.
        control.set("PatPrimaryActive", c.active);
        control.call("PatientLoaded");
        EXPECT_EQ(control.get("PatPriIns"), Variant(c.shown));
        EXPECT_EQ(text("txtPatPriIns").toolTip(), c.primaryTip);
        EXPECT_EQ(text("txtPatPriIns").foreColor(), std::string(c.active) == "Y" ? 0 : 255);
        // The secondary insurance follows its own value.
        EXPECT_EQ(control.get("PatSecIns"), Variant("Second Care"));
        EXPECT_EQ(text("txtPatSecIns").toolTip(), "Secondary insurance is active");
    }
    // The mirror case: now the secondary insurance alone changes, and its text and tooltip must
    // follow.
    control.set("PatSecondaryActive", "N");
    control.call("PatientLoaded");
    EXPECT_EQ(control.get("PatSecIns"), Variant(""));
    EXPECT_EQ(text("txtPatSecIns").toolTip(), "Secondary insurance is not active");
}

TEST_F(PatientPanelTest, WritingTheInsuranceAfterPatientLoadedShowsItAgain) {
    loadPatient();
    control.set("PatPrimaryActive", "N");
    control.call("PatientLoaded");
    // The rule runs once, inside PatientLoaded. The property does not consult the active value, so
    // a later write shows the insurance even though "N" is still stored.
    control.set("PatPriIns", "Acme Health");
    EXPECT_EQ(control.get("PatPriIns"), Variant("Acme Health"));
}

TEST_F(PatientPanelTest, RhcNoticeNamesThePatientAndTheUntrimmedDate) {
    loadPatient();
    // Without a PatDOD the notice is left out.
    control.call("PatientLoaded");
    EXPECT_TRUE(messages().empty());

    control.set("PatDOD", "12/1/2007");
    control.call("PatientLoaded");
    // Two spaces are not empty text, so the notice still appears. Its message ends in three
    // spaces: one from the sentence and two from the value.
    control.set("PatDOD", "  ");
    control.call("PatientLoaded");
    EXPECT_EQ(messages(), (std::vector<std::string>{"Doe, Pat has an RHC date of 12/1/2007",
                                                    "Doe, Pat has an RHC date of   "}));
    EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::OK);
    EXPECT_EQ(platform.messages()[0].caption, "");
}

TEST_F(PatientPanelTest, PatientLoadedAppliesTheInsuranceRuleBeforeTheNotice) {
    loadPatient();
    control.set("PatPrimaryActive", "N");
    control.set("PatDOD", "12/1/2007");
    // An ID of "0" makes PatientLoaded raise HidePhoto, which gives the test an event to place
    // against the notice.
    control.set("PhotoImageId", "0");
    std::string insuranceAtNotice = "unread";
    // Runs while the notice is being shown and captures the insurance field at that moment. The
    // initial "unread" would remain, and fail the check, if no message came.
    platform.onMessage = [&](const auto&) { insuranceAtNotice = text("txtPatPriIns").text(); };
    events.on["HidePhoto"] = [&](std::vector<Variant>&) {
        // One message already recorded inside the photo event means that the notice was shown
        // first. The whole order is insurance, notice, photo.
        EXPECT_EQ(messages().size(), 1u) << "the notice comes before the photo";
    };
    control.call("PatientLoaded");
    EXPECT_EQ(insuranceAtNotice, "");
    EXPECT_EQ(events.log, std::vector<std::string>{"HidePhoto()"});
}

TEST_F(PatientPanelTest, AfterClearPatientTheStoredValuesStillApply) {
    loadPatient();
    control.set("PatDOD", "12/1/2007");
    // Empties the name but not PatDOD or the active value, so the next notice starts with a space
    // where the name would be, and the insurance written afterwards stays visible under the old
    // "Y".
    control.call("ClearPatient");
    control.set("PatPriIns", "Acme Health");
    control.call("PatientLoaded");
    EXPECT_EQ(messages(), std::vector<std::string>{" has an RHC date of 12/1/2007"});
    EXPECT_EQ(control.get("PatPriIns"), Variant("Acme Health"));
}

TEST_F(PatientPanelTest, PhotoIdsOfZeroOrNothingWithdrawThePhoto) {
    for (const char* id : {"0", ""}) {
        SCOPED_TRACE(id);
        // The buttons and the flag start in the opposite state, so each pass proves that
        // PatientLoaded changes them.
        button("cmdPatientPhoto").setVisible(true);
        button("cmdCalendar").setVisible(true);
        control.state().photoShown = true;
        events.log.clear();
        control.set("PhotoImageId", id);
        control.call("PatientLoaded");
        EXPECT_FALSE(button("cmdPatientPhoto").visible());
        EXPECT_FALSE(button("cmdCalendar").visible());
        EXPECT_FALSE(control.state().photoShown);
        EXPECT_EQ(events.log, std::vector<std::string>{"HidePhoto()"});
    }
}

TEST_F(PatientPanelTest, APhotoIdOffersThePhotoAndReplacesAShownOne) {
    control.set("PhotoServerUsed", "srv");
    control.set("PhotoServerPath", "/photos");
    control.set("PhotoImageId", "17");
    control.set("PhotoSaveLoc", "C:\\tmp");
    control.call("PatientLoaded");
    EXPECT_TRUE(button("cmdPatientPhoto").visible());
    EXPECT_TRUE(button("cmdCalendar").visible());
    // Loading a patient only makes the two buttons visible. The photo itself waits for the user's
    // click.
    EXPECT_TRUE(events.log.empty());

    ASSERT_TRUE(button("cmdPatientPhoto").userClick());
    EXPECT_TRUE(control.state().photoShown);
    control.set("PhotoImageId", "18");
    // While a photo is on show, PatientLoaded displays the current one at once, without a click.
    // It does not compare IDs, so the second call sends 18 again.
    control.call("PatientLoaded");
    control.call("PatientLoaded");
    EXPECT_EQ(events.log, (std::vector<std::string>{"DisplayPhoto(srv|/photos|17|C:\\tmp)",
                                                    "DisplayPhoto(srv|/photos|18|C:\\tmp)",
                                                    "DisplayPhoto(srv|/photos|18|C:\\tmp)"}));

    events.log.clear();
    // The calendar button takes the photo away and resets photoShown. The next PatientLoaded then
    // falls back to merely offering the photo, so HidePhoto remains the only event.
    ASSERT_TRUE(button("cmdCalendar").userClick());
    EXPECT_FALSE(control.state().photoShown);
    control.call("PatientLoaded");
    EXPECT_EQ(events.log, std::vector<std::string>{"HidePhoto()"});
}

TEST_F(PatientPanelTest, ClearPatientEmptiesThePatientAndTheAdditionalInformation) {
    for (const char* name : fieldProperties) control.set(name, "x");
    control.set("PatDOD", "12/1/2007");
    control.set("PatPrimaryActive", "Y");
    control.set("PhotoImageId", "17");
    control.call("PatientLoaded");
    for (const char* name :
         {"AppComments", "AppChiefComplaint", "AppPriorAuthNum", "AppAppointmentId", "AppKey"})
        control.set(name, "y");

    EXPECT_TRUE(control.call("ClearPatient").isEmpty());

    for (const char* name : fieldProperties) EXPECT_EQ(control.get(name), Variant("")) << name;
    EXPECT_EQ(control.get("AppComments"), Variant(""));
    EXPECT_EQ(control.get("AppChiefComplaint"), Variant(""));
    EXPECT_EQ(control.get("AppPriorAuthNum"), Variant(""));
    // The appointment's identity is kept: of the App properties set above, only the additional
    // information is emptied with the patient.
    EXPECT_EQ(control.get("AppAppointmentId"), Variant("y"));
    EXPECT_EQ(control.get("AppKey"), Variant("y"));
    EXPECT_EQ(control.get("PatDOD"), Variant("12/1/2007"));
    EXPECT_EQ(control.get("PatPrimaryActive"), Variant("Y"));
    // The tooltips and the photo button also keep their state, so after a clear the name field is
    // empty while its tooltip still shows the last name.
    EXPECT_EQ(text("txtPatName").toolTip(), "x");
    EXPECT_EQ(text("txtPatPriIns").toolTip(), "Primary insurance is active");
    EXPECT_TRUE(button("cmdPatientPhoto").visible());
}

TEST_F(PatientPanelTest, ClearButtonHandlerClearsThePatient) {
    control.set("PatName", "Doe, Pat");
    control.call("cmdClear_Click");
    EXPECT_EQ(control.get("PatName"), Variant(""));
}

TEST_F(PatientPanelTest, ValidateAndOpenRefuseABlankPatient) {
    for (const char* eid : {"", "   "}) {
        SCOPED_TRACE(eid);
        // Drops the messages of the previous pass, so each blank value must produce exactly two:
        // one from the click and one from the call by name.
        platform.clearRecords();
        control.set("PatEID", eid);
        ASSERT_TRUE(button("cmdValidatePatient").userClick());
        control.call("cmdOpenPatient_Click");
        EXPECT_EQ(messages(),
                  (std::vector<std::string>{"No Patient is selected", "No Patient is selected"}));
    }
    EXPECT_TRUE(events.log.empty());
}

TEST_F(PatientPanelTest, ValidateAndOpenPassTheUntrimmedPatient) {
    // The spaces are ignored only when deciding whether a patient is given; the event carries the
    // ID with them.
    control.set("PatEID", " P77 ");
    ASSERT_TRUE(button("cmdValidatePatient").userClick());
    ASSERT_TRUE(button("cmdOpenPatient").userClick());
    control.call("cmdValidatePatient_Click");
    EXPECT_EQ(events.log, (std::vector<std::string>{"ValidatePatient( P77 )", "OpenPatient( P77 )",
                                                    "ValidatePatient( P77 )"}));
}

TEST_F(PatientPanelTest, SearchEmptiesThePanelBeforeAskingTheHost) {
    loadPatient();
    control.set("AppComments", "Call back");
    std::string nameDuringSearch = "unread";
    events.on["PatientSearch"] = [&](std::vector<Variant>&) {
        // Joins a patient field and an additional-information field, so one comparison shows that
        // both were already empty when the host was asked.
        nameDuringSearch = text("txtPatName").text() + text("txtAppComments").text();
    };
    ASSERT_TRUE(button("cmdPatientSearch").userClick());
    control.call("cmdPatientSearch_Click");
    EXPECT_EQ(nameDuringSearch, "");
    EXPECT_EQ(events.log, (std::vector<std::string>{"PatientSearch()", "PatientSearch()"}));
}

TEST_F(PatientPanelTest, PanelButtonsDoNothingWhileTheControlIsDisabled) {
    loadPatient();
    // Made visible so that the disabled control, and not a hidden button, is what stops these
    // clicks.
    button("cmdPatientPhoto").setVisible(true);
    button("cmdCalendar").setVisible(true);
    ctx().setEnabled(false);
    for (const char* name : {"cmdValidatePatient", "cmdOpenPatient", "cmdPatientSearch",
                             "cmdPatientPhoto", "cmdCalendar"})
        EXPECT_FALSE(button(name).userClick()) << name;
    EXPECT_TRUE(events.log.empty());
    // An executed search would have emptied the panel, so the surviving name shows that its
    // handler did not run.
    EXPECT_EQ(control.get("PatName"), Variant("Doe, Pat"));
}

TEST(PatientPanelDispatch, DeclaresItsMembers) {
    std::vector<std::string> names(std::begin(fieldProperties), std::end(fieldProperties));
    // These three have no field but are declared as string properties like the rest.
    names.insert(names.end(), {"PatDOD", "PatPrimaryActive", "PatSecondaryActive"});
    expectStringProperties(names);
    // The click handlers are declared as members too, which is what lets the tests above call them
    // by name instead of through the buttons.
    expectDeclared({{"PatientLoaded", {}},
                    {"ClearPatient", {}},
                    {"cmdClear_Click", {}},
                    {"cmdOpenPatient_Click", {}},
                    {"cmdPatientSearch_Click", {}},
                    {"cmdValidatePatient_Click", {}}});
}

}  // namespace
}  // namespace ebron::testing
