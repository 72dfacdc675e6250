// The control object: its state when new, initialisation, slot access, dispatch by name and the
// event interface.
#include "control/ctlScheduler.h"

#include <set>

#include "vb/Convert.h"

#include "ControlFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron {
namespace {

using testing::ControlFixture;
using vb::Variant;

class NewControl : public ControlFixture {};

// The expected Variants carry types as well as values: the colours are 32-bit integers, the
// resource count is a 16-bit one and the resource number is a string.
TEST_F(NewControl, StartsWithTheInitialState) {
    EXPECT_EQ(control.get("ResourceNumber"), Variant("1"));
    for (const char* colour :
         {"ccCancelled", "ccConfirmed", "ccCheckedIn", "ccCheckedOut", "ccNoShow", "ccScheduled"})
        EXPECT_EQ(control.get(colour), Variant(std::int32_t{0})) << colour;
    EXPECT_EQ(control.get("intResourceCount"), Variant(std::int16_t{0}));
    EXPECT_EQ(control.get("UserControlEnabled"), Variant(true));
    const control::ControlState& s = control.state();
    EXPECT_EQ(s.availableWidth, 14990);
    EXPECT_EQ(s.imagingEnabled, "N");
    for (const auto& slot : s.slots) EXPECT_EQ(slot.templateCount, 0);
    EXPECT_FALSE(s.loading);
    EXPECT_FALSE(s.dragInProgress);
    EXPECT_FALSE(s.photoShown);
}

TEST_F(NewControl, OffersTheFixedPickerEntriesWithNoneChosen) {
    const std::vector<std::string> increments = {"5", "10", "15", "30", "60"};
    // The entries are compared in order, and a list index of -1 means that nothing is chosen.
    for (auto* picker : control.widgets().cmbDayIncrement) {
        EXPECT_EQ(picker->entries(), increments);
        EXPECT_EQ(picker->listIndex(), -1);
    }
    EXPECT_EQ(control.widgets().cmbNumOfSchedules->entries(),
              (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(control.widgets().cmbNumOfSchedules->listIndex(), -1);
}

TEST_F(NewControl, HasItsWidgetsInTheirDesignerState) {
    control::ControlWidgets& w = control.widgets();
    // Widget arrays count from 0, so index 3 is the fourth slot's view.
    EXPECT_EQ(w.dvwResource[3]->left(), 4380);
    EXPECT_EQ(w.dvwResource[3]->top(), 3105);
    EXPECT_EQ(w.cmbResourceCatType[2]->left(), 4395);
    EXPECT_EQ(w.cmbResource[9]->left(), 13740);
    EXPECT_EQ(w.sbSchedule->top(), 10140);
    EXPECT_EQ(w.sbSchedule->min(), 1);
    EXPECT_EQ(w.sbSchedule->value(), 1);
    EXPECT_FALSE(w.cmbResource[0]->visible());
    EXPECT_FALSE(w.cmbResourceValue[0]->visible());
    for (const char* hidden : {"cmdQuickScan", "cmdQuickScanI1", "cmdQuickScanI2", "cmdTasking",
                               "cmdCalendar", "cmdPatientPhoto"})
        EXPECT_FALSE(w.button(hidden).visible()) << hidden;
    EXPECT_EQ(w.button("cmdSaveAdditionalAppInfo").caption(), "Save");
    EXPECT_EQ(w.button("cmdPatientSearch").toolTip(), "Search for a Patient (SHIFT+CTRL+O)");
    EXPECT_EQ(w.text("txtAppComments").maxLength(), 300);
    EXPECT_EQ(w.text("txtAppPriorAuthNum").maxLength(), 25);
    EXPECT_FALSE(w.text("txtPatEID").visible());
    EXPECT_EQ(w.menuItem("mnoSchedulePatientType", 20)->caption(), "Tyep20");
    EXPECT_FALSE(w.week.frmWeekView->visible());
    EXPECT_EQ(w.week.cmdClose->caption(), "Close");
}

TEST_F(NewControl, InitialisingAgainRefillsThePickersAndResetsTheFlags) {
    control::ControlWidgets& w = control.widgets();
    // Every value set up here differs from the initial one, so the checks below can tell a reset
    // from a call that did nothing.
    w.cmbResource[4]->addItem("Provider A");
    w.cmbResourceValue[4]->addItem("r1");
    w.cmbResourceCatType[4]->addItem("Providers");
    control::ControlState& s = control.state();
    s.availableWidth = 20000;
    s.imagingEnabled = "Y";
    s.dragInProgress = s.loading = s.photoShown = true;

    // Called by name, the same way a host reaches the control's members, to run the initialisation
    // a second time on a control already in use.
    control.call("UserControl_Initialize");

    EXPECT_EQ(w.cmbResource[4]->listCount(), 0);
    EXPECT_EQ(w.cmbResourceValue[4]->listCount(), 0);
    EXPECT_EQ(w.cmbResourceCatType[4]->listCount(), 1) << "category pickers are left alone";
    // The fixed lists already held five entries each. A second run that added without clearing
    // would leave ten, so five proves that they were emptied first.
    EXPECT_EQ(w.cmbDayIncrement[4]->listCount(), 5);
    EXPECT_EQ(w.cmbNumOfSchedules->listCount(), 5);
    EXPECT_EQ(s.availableWidth, 14990);
    EXPECT_EQ(s.imagingEnabled, "N");
    // One check covers the three flags; if it fails, it does not show which of them stayed set.
    EXPECT_FALSE(s.dragInProgress || s.loading || s.photoShown);
}

TEST_F(NewControl, PublicVariablesKeepWhatTheHostWrote) {
    // A write is converted to the variable's own type: the string "7" reads back as a 16-bit 7,
    // and the double 255.0 as a 32-bit 255.
    control.set("intResourceCount", Variant("7"));
    control.set("ccScheduled", Variant(255.0));
    EXPECT_EQ(control.get("intResourceCount"), Variant(std::int16_t{7}));
    EXPECT_EQ(control.get("ccScheduled"), Variant(std::int32_t{255}));
}

class SlotAccess : public ControlFixture {};

TEST_F(SlotAccess, GetDayViewConvertsTheSlotNumberAsCIntDoes) {
    struct Case {
        Variant number;
        int index;
    };
    // CInt rounds a half to the even neighbour, and the index is one less than the slot. So 3.5
    // becomes slot 4 and index 3, while 2.5 becomes slot 2 and index 1.
    for (const Case& c : {Case{Variant("1"), 0}, Case{Variant("10"), 9}, Case{Variant(3.5), 3},
                          Case{Variant(2.5), 1}, Case{Variant(std::int32_t{7}), 6}}) {
        SCOPED_TRACE(vb::cstr(c.number));
        std::vector<Variant> args{c.number};
        Variant result = control.invoke("GetDayView", vb::CallKind::Method, args);
        // Compares object identity, so a different view with equal contents would not pass.
        EXPECT_EQ(result.objectAs<components::DayView>(), control.widgets().dvwResource[c.index]);
    }
}

TEST_F(SlotAccess, GetDayViewRefusesWhatIsNoSlotNumber) {
    // The four cases fail at different stages. 0 and 11 convert but lie outside slots 1 to 10,
    // "two" is not a number, and 40000 exceeds the 16-bit limit of 32767, so it overflows before
    // any slot is looked up.
    EXPECT_VB_ERROR(control.call("GetDayView", {Variant("0")}), vb::err::SubscriptOutOfRange);
    EXPECT_VB_ERROR(control.call("GetDayView", {Variant("11")}), vb::err::SubscriptOutOfRange);
    EXPECT_VB_ERROR(control.call("GetDayView", {Variant("two")}), vb::err::TypeMismatch);
    EXPECT_VB_ERROR(control.call("GetDayView", {Variant("40000")}), vb::err::Overflow);
}

TEST_F(SlotAccess, ByReferenceArgumentsComeBackCoerced) {
    // The arguments sit in a named vector because invoke() writes converted values back into it;
    // here the integer 4 returns as the string "4".
    std::vector<Variant> args{Variant(std::int32_t{4})};
    control.invoke("GetDayView", vb::CallKind::Method, args);
    EXPECT_EQ(args[0], Variant("4")) << "the String parameter is passed by reference";
}

TEST_F(SlotAccess, NamesAreLateBoundWithoutRegardToCase) {
    EXPECT_EQ(control.get("resourcenumber"), Variant("1"));
    EXPECT_VB_ERROR(control.get("NoSuchMember"), vb::err::NoSuchMember);
    // Too few and too many arguments give the same error, so the single parameter is neither
    // optional nor followed by others.
    EXPECT_VB_ERROR(control.call("GetDayView", {}), vb::err::WrongArgumentCount);
    EXPECT_VB_ERROR(control.call("GetDayView", {Variant("1"), Variant("2")}),
                    vb::err::WrongArgumentCount);
    // ResourceNumber can be read but not written, and the failed write reports the same error as
    // an unknown name.
    EXPECT_VB_ERROR(control.set("ResourceNumber", Variant("2")), vb::err::NoSuchMember);
    EXPECT_VB_ERROR(control.get("NumOfSchedules"), vb::err::NoSuchMember);
}

TEST(EventInterface, HasThirtySevenEventsWithTheirDispatchIdentifiers) {
    const auto events = control::eventTable();
    ASSERT_EQ(events.size(), 37u);
    // These identifiers are listed because they mostly do not follow the table order:
    // RefreshAllDisplayAll stands 20th but has 31, and RefreshSchedule, in 21st place, has 20.
    const std::vector<std::pair<std::string, int>> unusual = {
        {"RefreshAllDisplayAll", 31}, {"RefreshSchedule", 20},     {"RefProviderSearch", 21},
        {"PrintSuperbill", 22},       {"PrintDaysFacesheets", 32}, {"PrintFaceSheet", 23},
        {"DisplayPhoto", 24},         {"HidePhoto", 25},           {"DisplayQuickScan", 26},
        {"QuickComments", 27},        {"DisplayTasking", 28},      {"DisplayRecallSetup", 29},
        {"DisplayRecallList", 30},    {"DisplayLegend", 33}};
    for (const auto& [name, memid] : unusual) {
        // Asserted rather than expected, since the next line dereferences the result.
        ASSERT_NE(control::findEvent(name), nullptr) << name;
        EXPECT_EQ(control::findEvent(name)->memid, memid) << name;
    }
    std::set<int> memids;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // Positions count from 1 and must match the place in the table, unlike the memids.
        EXPECT_EQ(events[i].position, static_cast<int>(i) + 1);
        memids.insert(events[i].memid);
    }
    // Together with the two checks below this leaves no gaps: 37 different whole numbers with 1 as
    // the lowest and 37 as the highest must be exactly 1 to 37.
    EXPECT_EQ(memids.size(), 37u) << "memids are unique";
    EXPECT_EQ(*memids.begin(), 1);
    EXPECT_EQ(*memids.rbegin(), 37);
}

TEST(EventInterface, EveryTypedEventReachesTheGenericFormWithItsArguments) {
    testing::RecordingEvents sink;
    // The typed methods are called through the base class, and the sink records what arrives in
    // the generic form. The calls follow the table order because the loop below compares by index,
    // so a new event must be called at its table position.
    control::SchedulerEvents& e = sink;
    // A named variable, because UpdateAppStatus takes the status by reference.
    vb::Variant status("Checked-In");
    e.ValidatePatient("P1");
    e.UpdateAppStatus("R1", status);
    e.SaveAdditionalAppInfo("R1");
    e.PrintDay("R1", "20080108~15~08~17");
    e.PrintResourceSuperbills("R1", "3/14/2008");
    e.AddApptWithPatient("2", "R1");
    e.PatientSearch();
    e.AppointmentSearch("2");
    e.AddEditRecurrence("5012~R9~P77", "2");
    e.OnWeekLoad("R1", vb::DateTime::fromDate(2008, 3, 14));
    e.OpenPatient("P1");
    e.OpenPatientHistory("P1");
    e.AppointmentSelected("2");
    e.ResourceBeforeRemove("R1", "3");
    e.ResourceAfterResize("R1", "3");
    e.ResourceAfterDrag("R1", "3");
    e.ResourceOnClick(3, "R1", vb::Variant(vb::DateTime::fromDate(2008, 3, 14)));
    e.NextAvailable("R1", "3");
    e.RefreshAllSchedules();
    e.RefreshAllDisplayAll();
    e.RefreshSchedule("3");
    e.RefProviderSearch();
    e.PrintSuperbill("0", "P1");
    e.PrintDaysFacesheets("R1", "3/14/2008");
    e.PrintFaceSheet("5012", "P1");
    e.DisplayPhoto("a", "b", "c", "d");
    e.HidePhoto();
    e.DisplayQuickScan("P1", 2);
    e.QuickComments("text", "Chief");
    e.DisplayTasking();
    e.DisplayRecallSetup("P1");
    e.DisplayRecallList();
    e.DisplayLegend();
    e.PrintTxPlan("5012", "P1", "3/14/2008");
    e.OpenQuickPay("5012", "P1");
    e.OpenAuthorization("5012", "P1");
    e.OpenOfficeCommunication("P1");

    const auto events = control::eventTable();
    // Stops the test on a missing or extra event, so that the loop cannot index past the recorded
    // ones.
    ASSERT_EQ(sink.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i].name);
        EXPECT_EQ(sink.events[i].name, events[i].name);
        EXPECT_EQ(sink.events[i].memid, events[i].memid);
        // Only the number of arguments is compared for every event; two values are checked after
        // the loop.
        EXPECT_EQ(sink.events[i].args.size(), events[i].params.size());
    }
    // Index 16 is ResourceOnClick and index 27 is DisplayQuickScan. Their plain integer arguments
    // must arrive as 16-bit Variants.
    EXPECT_EQ(sink.events[16].args[0], Variant(std::int16_t{3}));
    EXPECT_EQ(sink.events[27].args[1], Variant(std::int16_t{2}));
}

TEST(EventInterface, AHandlerMayChangeTheStatusPassedByReference) {
    // Overrides only the generic form, so the typed call must pass through it for the change to
    // happen.
    struct Changer : control::SchedulerEvents {
        void raised(const control::EventInfo&, std::vector<Variant>& args) override {
            // Index 1 is the status, after the resource at index 0.
            args[1] = Variant("No-Show");
        }
    } sink;
    Variant status("Checked-In");
    sink.UpdateAppStatus("R1", status);
    // Holds only if the typed method copies the changed argument back into the caller's variable
    // after raised() returns.
    EXPECT_EQ(status, Variant("No-Show"));
}

}  // namespace
}  // namespace ebron
