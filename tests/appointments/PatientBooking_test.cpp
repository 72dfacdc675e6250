// PatientBooking: ScheduleApp, the "Schedule Patient" items and their refill, SetAppointmentType,
// the merge of default texts, and NextAvailableClick with the "Find Next Available" items.

#include "appointments/PatientBooking.h"

#include <gtest/gtest.h>

#include "appointments/AppointmentFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron::testing {
namespace {

using vb::Variant;

// The patient is checked first: with patient, resource and time block all lacking, only this text
// appears.
constexpr const char* selectPatient = "You must select a patient";
constexpr const char* selectResource = "You must select a resource in order to schedule a patient";
constexpr const char* selectTime =
    "You must first select a start time block on the schedule before scheduling a patient.";

// The constructor gives slot 1 a resource and fills in a patient, so a test has only to select a
// time block before it can book.
class PatientBookingTest : public AppointmentFixture {
  protected:
    PatientBookingTest() {
        giveResource(0, "R1");
        text("txtPatEID").setText("P77");
        text("txtPatName").setText("Doe, Pat");
    }
    void select(int index, int hour, int minute) {
        dayView(index).setTimeSlotSelected(at(hour, minute), true);
    }
    /// Offers a type list in slot 1's menu, as a click in its day view does.
    void offerTypes(const std::string& list) {
        // Two steps are needed because the list is first stored with the slot and reaches the menu
        // only at the refill. The first counts slots from 1 as a text, the second from 0 as an
        // index.
        control.booking().SetAppointmentType(list, "1");
        control.booking().refillTypeItems(0);
    }
    bool choose(std::string_view name, int index = -1) {
        return control.widgets().mnuRightClickScheduler->userChoose(item(name, index));
    }
    // Appointments come in the order of booking, so back() is the newest one. Several tests book
    // more than once in the same slot and rely on this.
    const std::vector<components::AppointmentRef>& booked(int index = 0) {
        return dayView(index).appointmentSet().items();
    }
    std::vector<std::string> visibleTypeCaptions() {
        std::vector<std::string> captions;
        // The type items are numbered from 1 to 50. Items that are not in use still exist and are
        // merely hidden, so visibility has to be asked before the caption.
        for (int k = 1; k <= 50; ++k)
            if (item("mnoSchedulePatientType", k).visible())
                captions.push_back(item("mnoSchedulePatientType", k).caption());
        return captions;
    }
};

TEST_F(PatientBookingTest, ChecksRefuseInTheirOrderAndChangeNothing) {
    struct Case {
        const char* name;
        const char* patient;
        bool resource;
        bool timeSlot;
        const char* message;
    };
    const Case cases[] = {
        {"no patient, no resource", "", false, false, selectPatient},
        {"patient of spaces", "   ", true, true, selectPatient},
        {"no resource", "P77", false, true, selectResource},
        {"resource of spaces", "P77", true, true, selectResource},
        {"no time block", "P77", true, false, selectTime},
    };
    // Counting starts at 1 because the constructor has already given index 0 a resource, which
    // would spoil the cases that need a slot without one.
    int slot = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.clearRecords();
        // A fresh slot for each case, focused.
        ctx().setFocusedSlot(slot);
        if (c.resource)
            giveResource(slot, std::string(c.name) == "resource of spaces" ? "  " : "R");
        if (c.timeSlot) select(slot, 9, 0);
        text("txtPatEID").setText(c.patient);
        // These are fields that a successful booking would overwrite or empty, so their old values
        // show that a refusal came before any change.
        text("txtAppPatEID").setText("before");
        text("txtAppRecurrenceId").setText("R1");
        text("txtAppComments").setText("typed");
        control.state().lastAppointmentType = "7";

        // The list goes to slot 1 while another slot has the focus. This works because the chosen
        // item carries its own entry, and the checks look at the focused slot.
        offerTypes("Consult|30|Default||12");
        control.booking().mnoSchedulePatientType_Click(1);
        control.call("ScheduleApp");

        // The same message appears twice, once for the typed item and once for ScheduleApp: both
        // ways of booking go through the same checks.
        EXPECT_EQ(messages(), (std::vector<std::string>{c.message, c.message}));
        EXPECT_EQ(booked(slot).size(), 0u);
        EXPECT_EQ(text("txtAppPatEID").text(), "before");
        EXPECT_EQ(text("txtAppRecurrenceId").text(), "R1");
        EXPECT_EQ(text("txtAppComments").text(), "typed");
        EXPECT_EQ(control.state().lastAppointmentType, "7");
        EXPECT_TRUE(ctx().enabled());
        ++slot;
    }
    EXPECT_TRUE(events.log.empty());
}

TEST_F(PatientBookingTest, GeneralBookingDrawsFillsDisablesAndTellsTheHost) {
    setColours();
    dayView(0).setIncrements(2);  // 15 minutes
    // The blocks are selected out of order on purpose. The booking starts at the earliest, 9:00,
    // and lasts one interval of 15 minutes, not the 45 that the selection covers.
    select(0, 9, 30);
    select(0, 9, 0);
    select(0, 9, 15);
    text("txtPatEID").setText(" P77 ");
    // The three leftovers meet different ends: the appointment id is still 4711 after the booking,
    // while the recurrence id and the appointment type are emptied.
    text("txtAppAppointmentId").setText("4711");
    text("txtAppRecurrenceId").setText("R9");
    control.state().lastAppointmentType = "12";
    bool enabledDuringEvent = true;
    // Reads the state from inside the event, because the control must already be disabled when the
    // host is called. If that came afterwards, it would undo a host that enables the control in
    // its handler.
    events.on["AddApptWithPatient"] = [&](std::vector<Variant>&) {
        enabledDuringEvent = ctx().enabled();
    };

    ASSERT_TRUE(choose("mnoSchedulePatientGeneral"));

    ASSERT_EQ(booked().size(), 1u);
    const auto& a = booked()[0];
    EXPECT_EQ(a->description(), "Doe, Pat");
    EXPECT_EQ(a->startDateTime(), at(9, 0));
    EXPECT_EQ(a->endDateTime(), at(9, 15));
    // A fresh booking has no identity. The tag stays empty until the host supplies an id through
    // SetAppId.
    EXPECT_EQ(a->tag(), "");
    EXPECT_TRUE(a->selected());
    EXPECT_EQ(events.log, std::vector<std::string>{"AddApptWithPatient(1|R1)"});
    EXPECT_FALSE(enabledDuringEvent);
    EXPECT_FALSE(ctx().enabled());
    EXPECT_EQ(control.get("AppStartDateTime"), Variant("1/8/2008 9:00:00 AM"));
    EXPECT_EQ(control.get("AppEndDateTime"), Variant("1/8/2008 9:15:00 AM"));
    EXPECT_EQ(control.get("AppDescription"), Variant("Doe, Pat"));
    EXPECT_EQ(control.get("AppKey"), Variant("1"));
    EXPECT_EQ(control.get("AppStatus"), Variant(""));
    // The patient id is passed on with its spaces; trimming is used only to decide whether a
    // patient was chosen.
    EXPECT_EQ(control.get("AppPatEID"), Variant(" P77 "));
    EXPECT_EQ(control.get("AppAppointmentId"), Variant("4711"));
    EXPECT_EQ(control.get("AppRecurrenceId"), Variant(""));
    EXPECT_EQ(control.get("AppointmentTypeID"), Variant(""));
}

TEST_F(PatientBookingTest, TheSlotsIntervalIsTheDefaultDuration) {
    const std::pair<int, int> cases[] = {{0, 60}, {1, 30}, {2, 15}, {3, 10}, {4, 5}};
    for (const auto& [code, minutes] : cases) {
        SCOPED_TRACE(code);
        // Each booking leaves the control disabled, so it is enabled again before the next one.
        ctx().setEnabled(true);
        dayView(0).setIncrements(code);
        select(0, 10, 0);
        control.booking().ScheduleApp();
        ASSERT_FALSE(booked().empty());
        EXPECT_EQ(vb::DateTime::minutesBetween(booked().back()->startDateTime(),
                                               booked().back()->endDateTime()),
                  minutes);
    }
}

TEST_F(PatientBookingTest, TheBookingTakesTheSlotsDateAndTheFocusedSlot) {
    giveResource(4, "R5");
    // A date that differs from that of the other slots shows that the booking takes the day from
    // its own slot.
    setDate(4, vb::DateTime::fromDate(2008, 2, 29));
    select(4, 14, 30);
    ctx().setFocusedSlot(4);
    control.booking().ScheduleApp();
    ASSERT_EQ(booked(4).size(), 1u);
    EXPECT_EQ(booked(4)[0]->startDateTime(), vb::DateTime::fromParts(2008, 2, 29, 14, 30));
    EXPECT_EQ(events.log, std::vector<std::string>{"AddApptWithPatient(5|R5)"});
}

TEST_F(PatientBookingTest, ATypedBookingTakesTheTypesDurationAndId) {
    select(0, 9, 0);
    offerTypes("Consult|30|||12~Follow-up||Recheck||13");
    EXPECT_EQ(visibleTypeCaptions(), (std::vector<std::string>{"Consult", "Follow-up"}));
    // The interval is set to 15 minutes so that the second type, which has no duration, ends at
    // 9:15 and cannot be confused with the first, which brings its own 30.
    dayView(0).setIncrements(2);
    select(0, 9, 0);

    ASSERT_TRUE(choose("mnoSchedulePatientType", 1));
    EXPECT_EQ(booked().back()->endDateTime(), at(9, 30));
    EXPECT_EQ(control.get("AppointmentTypeID"), Variant("12"));

    ctx().setEnabled(true);
    ASSERT_TRUE(choose("mnoSchedulePatientType", 2));
    EXPECT_EQ(booked().back()->endDateTime(), at(9, 15));
    EXPECT_EQ(control.get("AppointmentTypeID"), Variant("13"));
    EXPECT_EQ(text("txtAppComments").text(), "Recheck");

    ctx().setEnabled(true);
    ASSERT_TRUE(choose("mnoSchedulePatientGeneral"));
    // A general booking after a typed one has to empty the type id, or the 13 of the previous
    // booking would be passed to the host again.
    EXPECT_EQ(control.get("AppointmentTypeID"), Variant(""));
}

TEST_F(PatientBookingTest, MissingFieldsOfATypeEntryCountAsEmpty) {
    select(0, 9, 0);
    text("txtAppComments").setText("typed");
    // The first entry stops after its duration and the second after its caption. The first
    // therefore books 45 minutes without an id, and the second falls back to the slot's interval
    // of 30.
    offerTypes("Short|45~Caption only");
    control.booking().mnoSchedulePatientType_Click(1);
    EXPECT_EQ(booked().back()->endDateTime(), at(9, 45));
    EXPECT_EQ(control.state().lastAppointmentType, "");
    EXPECT_EQ(text("txtAppComments").text(), "typed");

    ctx().setEnabled(true);
    control.booking().mnoSchedulePatientType_Click(2);
    EXPECT_EQ(booked().back()->endDateTime(), at(9, 30));
}

TEST_F(PatientBookingTest, ADurationThatIsNoWholeNumberOfMinutesRefusesTheBooking) {
    // The flag is on, yet the typed comment must survive: the duration is checked before the
    // fields are emptied. A missing patient, by contrast, is noticed only after that.
    control.set("ClearCommentsEnabled", "Y");
    select(0, 9, 0);
    text("txtAppComments").setText("typed");
    control.state().lastAppointmentType = "7";
    // The rows cover a text, zero, a negative number, a fraction, a number followed by a word, and
    // a value too large for a 32-bit integer. All of them give the same message.
    for (const char* duration : {"abc", "0", "-15", "12.5", "30 minutes", "99999999999"}) {
        SCOPED_TRACE(duration);
        platform.clearRecords();
        offerTypes(std::string("Bad|") + duration + "|Default|Chief|12");
        control.booking().mnoSchedulePatientType_Click(1);
        EXPECT_EQ(messages(), std::vector<std::string>{
                                  "The appointment type's duration must be a whole number of "
                                  "minutes."});
        EXPECT_TRUE(booked().empty());
        EXPECT_EQ(text("txtAppComments").text(), "typed");
        EXPECT_EQ(control.state().lastAppointmentType, "7");
        EXPECT_TRUE(ctx().enabled());
    }
    EXPECT_TRUE(events.log.empty());
}

TEST_F(PatientBookingTest, ADurationWithSpacesOrADecimalPointOfZeroIsWhole) {
    select(0, 9, 0);
    // What counts is the value and not the spelling: both texts come to 20 minutes, so the booking
    // ends at 9:20.
    for (const char* duration : {" 20 ", "20.0"}) {
        SCOPED_TRACE(duration);
        ctx().setEnabled(true);
        offerTypes(std::string("T|") + duration + "|||1");
        control.booking().mnoSchedulePatientType_Click(1);
        ASSERT_FALSE(booked().empty());
        EXPECT_EQ(booked().back()->endDateTime(), at(9, 20));
    }
}

TEST_F(PatientBookingTest, MergePutsTheDefaultFirst) {
    struct Case {
        const char* defaultText;
        const char* text;
        const char* merged;
    };
    // The default is joined on with a full stop and two spaces, and the stop is not doubled in
    // "Recheck.". It is left out when the text already contains it in the same case. The reverse
    // does not count: "Rech" lies within "Recheck" and is still appended.
    const Case cases[] = {
        {"Recheck", "", "Recheck"},
        {"", "Pain", "Pain"},
        {"", "", ""},
        {"Recheck", "Pain", "Recheck.  Pain"},
        {"Recheck.", "Pain", "Recheck.  Pain"},
        {"Recheck", "Pain; Recheck soon", "Pain; Recheck soon"},
        {"Recheck", "recheck soon", "Recheck.  recheck soon"},
        {"Recheck", "Rech", "Recheck.  Rech"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.defaultText) + " / " + c.text);
        EXPECT_EQ(appointments::PatientBooking::merge(c.defaultText, c.text), c.merged);
    }
}

TEST_F(PatientBookingTest, ATypedBookingMergesItsDefaultsIntoBothFields) {
    select(0, 9, 0);
    // The two fields show the two outcomes. "Recheck." goes in front of "Pain", while "Knee. Left"
    // already contains the default "Knee" and stays as it is.
    text("txtAppComments").setText("Pain");
    text("txtAppChiefComplaint").setText("Knee. Left");
    offerTypes("Consult|30|Recheck.|Knee|12");
    control.booking().mnoSchedulePatientType_Click(1);
    EXPECT_EQ(control.get("AppComments"), Variant("Recheck.  Pain"));
    EXPECT_EQ(control.get("AppChiefComplaint"), Variant("Knee. Left"));
}

TEST_F(PatientBookingTest, TheClearCommentsFlagEmptiesTheFieldsFirst) {
    select(0, 9, 0);
    offerTypes("Consult|30|Recheck|Knee|12");

    // Off: a booking keeps what the fields held.
    text("txtAppComments").setText("Old comment");
    text("txtAppChiefComplaint").setText("Old chief");
    control.booking().ScheduleApp();
    EXPECT_EQ(control.get("AppComments"), Variant("Old comment"));
    EXPECT_EQ(control.get("AppChiefComplaint"), Variant("Old chief"));

    // On: emptied before the merge, so the defaults stand alone.
    control.set("ClearCommentsEnabled", "Y");
    ctx().setEnabled(true);
    control.booking().mnoSchedulePatientType_Click(1);
    EXPECT_EQ(control.get("AppComments"), Variant("Recheck"));
    EXPECT_EQ(control.get("AppChiefComplaint"), Variant("Knee"));

    // Emptied even when a check then refuses the booking.
    text("txtPatEID").setText("");
    ctx().setEnabled(true);
    control.booking().ScheduleApp();
    EXPECT_EQ(messages(), std::vector<std::string>{selectPatient});
    EXPECT_EQ(control.get("AppComments"), Variant(""));
    EXPECT_EQ(control.get("AppChiefComplaint"), Variant(""));

    // Only "Y" sets the flag.
    control.set("ClearCommentsEnabled", "y");
    text("txtAppComments").setText("Kept");
    // The patient field is still empty, so this booking is refused too. That is enough here, since
    // the fields would be emptied before the check if the flag were set.
    control.booking().ScheduleApp();
    EXPECT_EQ(control.get("AppComments"), Variant("Kept"));
}

TEST_F(PatientBookingTest, AnEmptyTypeEntryBooksAsGeneral) {
    select(0, 9, 0);
    control.set("ClearCommentsEnabled", "Y");
    text("txtAppComments").setText("Old");
    control.state().lastAppointmentType = "12";
    // The "~" at the end opens a second, empty entry, which appears as an item without a caption.
    // Choosing it gives the slot's 30 minutes and no type id, not the 45 and 12 of its neighbour.
    offerTypes("Consult|45|||12~");
    ASSERT_EQ(visibleTypeCaptions(), (std::vector<std::string>{"Consult", ""}));
    control.booking().mnoSchedulePatientType_Click(2);
    EXPECT_EQ(booked().back()->endDateTime(), at(9, 30));
    EXPECT_EQ(control.get("AppointmentTypeID"), Variant(""));
    EXPECT_EQ(control.get("AppComments"), Variant(""));
}

TEST_F(PatientBookingTest, RefillOffersTheSlotsListOnly) {
    control.booking().SetAppointmentType("A|5|||1~B|10|||2~C|15|||3", "1");
    control.booking().SetAppointmentType("D|5|||4", "3");
    // Nothing changes in the menu until a refill.
    EXPECT_TRUE(visibleTypeCaptions().empty());
    control.booking().refillTypeItems(0);
    EXPECT_EQ(visibleTypeCaptions(), (std::vector<std::string>{"A", "B", "C"}));
    // The item keeps its whole entry in its tag, and the caption alone would not be enough to find
    // the duration, defaults and id when it is chosen.
    EXPECT_EQ(item("mnoSchedulePatientType", 2).tag(), "B|10|||2");
    control.booking().refillTypeItems(2);
    EXPECT_EQ(visibleTypeCaptions(), std::vector<std::string>{"D"});

    // An empty list takes the types away from slot 3. The general item is not part of the refill
    // and stays on offer.
    control.call("SetAppointmentType", {"", "3"});
    control.booking().refillTypeItems(2);
    EXPECT_TRUE(visibleTypeCaptions().empty());
    EXPECT_TRUE(item("mnoSchedulePatientGeneral").visible());
}

TEST_F(PatientBookingTest, AListOfMoreThanFiftyTypesOffersTheFirstFifty) {
    std::string list;
    // Builds "T1|5|||1~T2|5|||2" and so on, so that each caption tells its place in the list.
    for (int k = 1; k <= 55; ++k)
        list += (k > 1 ? "~T" : "T") + std::to_string(k) + "|5|||" + std::to_string(k);
    control.call("SetAppointmentType", {list, "1"});
    control.booking().refillTypeItems(0);
    const std::vector<std::string> captions = visibleTypeCaptions();
    ASSERT_EQ(captions.size(), 50u);
    EXPECT_EQ(captions.front(), "T1");
    // The five entries beyond the last item are dropped without an error.
    EXPECT_EQ(captions.back(), "T50");
    EXPECT_EQ(item("mnoSchedulePatientType", 20).caption(), "T20");
}

TEST_F(PatientBookingTest, SetAppointmentTypeOutsideTheSlotsFailsAndChangesNothing) {
    control.booking().SetAppointmentType("A|5|||1", "1");
    // Slots run from 1 to 10, so 0 and 11 lie just outside and give a subscript error (9). "one"
    // cannot be read as a number and gives a type mismatch (13).
    EXPECT_VB_ERROR(control.call("SetAppointmentType", {"B|5|||2", "0"}), 9);
    EXPECT_VB_ERROR(control.call("SetAppointmentType", {"B|5|||2", "11"}), 9);
    EXPECT_VB_ERROR(control.call("SetAppointmentType", {"B|5|||2", "one"}), 13);
    // The list is stored in the day view's tag. Going through all the slots shows that a failed
    // call neither replaced slot 1's list nor wrote to another slot.
    for (int i = 0; i < control::slotCount; ++i)
        EXPECT_EQ(dayView(i).tag(), i == 0 ? "A|5|||1" : "") << i;
}

TEST_F(PatientBookingTest, NextAvailableCarriesTheFocusedSlotWithoutAnyCheck) {
    // Slot 3 has no resource, and the event is raised anyway with an empty name. A booking would
    // be refused at this point.
    ctx().setFocusedSlot(2);
    control.call("NextAvailableClick");
    ctx().setFocusedSlot(0);
    ASSERT_TRUE(choose("mnoFindNextAvailable"));
    ASSERT_TRUE(
        control.widgets().mnuRightClickSchedulerApp->userChoose(item("mnoFindNextAvailableApp")));
    control.call("mnoFindNextAvailable_Click");
    control.call("mnoFindNextAvailableApp_Click");
    EXPECT_EQ(events.log, (std::vector<std::string>{"NextAvailable(|3)", "NextAvailable(R1|1)",
                                                    "NextAvailable(R1|1)", "NextAvailable(R1|1)",
                                                    "NextAvailable(R1|1)"}));
    EXPECT_TRUE(messages().empty());
    // Unlike a booking, this request leaves the control enabled, so the five calls can follow one
    // another without any reset.
    EXPECT_TRUE(ctx().enabled());
}

TEST_F(PatientBookingTest, TheHostIdentifiesTheBookingAndGivesTheControlBack) {
    select(0, 9, 0);
    // Plays a host that answers inside the event. It passes back the slot number with its own id
    // 5012, and together with the patient this becomes the tag "5012~~P77", whose recurrence part
    // is empty.
    events.on["AddApptWithPatient"] = [&](std::vector<Variant>& args) {
        control.call("SetAppId",
                     {args[0], "5012", control.get("AppKey"), control.get("AppPatEID")});
        // This holds after ScheduleApp returns, because the control is disabled before the event
        // and not touched again after it.
        control.set("UserControlEnabled", true);
    };
    control.call("ScheduleApp");
    ASSERT_EQ(booked().size(), 1u);
    EXPECT_EQ(booked()[0]->tag(), "5012~~P77");
    EXPECT_EQ(control.state().loadedAppointmentId, "5012");
    EXPECT_TRUE(ctx().enabled());
}

TEST(PatientBookingDispatch, DeclaresItsMembers) {
    using vb::ParamType;
    expectDeclared({
        {"ScheduleApp", {}},
        {"SetAppointmentType", {{ParamType::String, false}, {ParamType::String, false}}},
        {"NextAvailableClick", {}},
        {"mnoFindNextAvailable_Click", {}},
        {"mnoFindNextAvailableApp_Click", {}},
    });
    // Handlers of their items only, not published.
    const auto& table = control::ctlScheduler::dispatchTable();
    // The two handlers are reached only by choosing their menu items, so a call by name must not
    // find them. The find-next handlers above are published and can be called both ways.
    EXPECT_EQ(table.find("mnoSchedulePatientGeneral_Click"), nullptr);
    EXPECT_EQ(table.find("mnoSchedulePatientType_Click"), nullptr);
}

}  // namespace
}  // namespace ebron::testing
