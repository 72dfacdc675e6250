// The host's per-slot property families and control-wide settings: what each reads and writes,
// and the change it signals.
#include "control/HostProperties.h"

#include "ControlFixture.h"
#include "support/VbErrorMatchers.h"

namespace ebron {
namespace {

using vb::Variant;

// Drives the control by property name, as a host does, and checks the widgets behind it and the
// signals the recorder collects. Names count slots from 1 while the widget arrays count from 0, so
// Resource3Value belongs to index 2.
class HostPropertiesTest : public testing::ControlFixture {
  protected:
    // Gives a slot's value picker its choices. This has to come before a write of the slot's Value
    // or ValueListIndex, since the picker refuses what is not in its list.
    void fillValuePicker(int index, std::initializer_list<const char*> ids) {
        for (const char* id : ids) control.widgets().cmbResourceValue[index]->addItem(id);
    }
};

TEST_F(HostPropertiesTest, EveryFamilyMemberSignalsItsOwnSlotsName) {
    struct Case {
        std::string member;
        Variant value;
        std::string signal;
    };
    fillValuePicker(2, {"r1", "r2"});
    // The signal is mostly the member's own name, but Resource3ValueListIndex signals
    // Resource3ListIndex.
    const std::vector<Case> cases = {
        {"DayIncrement3", Variant("15"), "DayIncrement3"},
        {"Resource3Value", Variant("r2"), "Resource3Value"},
        {"Resource3ValueListIndex", Variant("0"), "Resource3ListIndex"},
        {"Resource3TopIndex", Variant("9:30 AM"), "Resource3TopIndex"},
        {"Resource3Date", Variant("3/20/2008"), "Resource3Date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Emptied for each case, so the comparison also proves that one write gives exactly one
        // signal.
        recorder.signals.clear();
        control.set(c.member, c.value);
        EXPECT_EQ(recorder.signals, std::vector<std::string>{c.signal});
    }
    recorder.signals.clear();
    // Tested apart from the table because this member takes an index, the time of the slot,
    // besides its value.
    control.set("Resource3TimeSlotSelected", Variant(true), {Variant("3/14/2008 9:00:00 AM")});
    EXPECT_EQ(recorder.signals, std::vector<std::string>{"Resource3TimeSlotSelected"});
}

TEST_F(HostPropertiesTest, ReadsReflectTheWidgetsAndDayViews) {
    fillValuePicker(3, {"r1", "r2", "r3"});
    // Position "2" is the third entry, so Value then reads "r3". Resource4ListIndex reads a
    // different selection and stays at -1, even though it shares its name with the signal of this
    // write.
    control.set("Resource4ValueListIndex", Variant("2"));
    EXPECT_EQ(control.get("Resource4ValueListIndex"), Variant("2"));
    EXPECT_EQ(control.get("Resource4Value"), Variant("r3"));
    EXPECT_EQ(control.get("Resource4ListIndex"), Variant("-1"));
    EXPECT_EQ(control.get("DayIncrement4"), Variant(""));

    // Index 9 is slot 10. The time is set on the day view itself, so the read by name must fetch
    // it from there, and the line after checks that reading did not move it.
    control.widgets().dvwResource[9]->setTopIndex(vb::DateTime::fromTime(10, 15));
    EXPECT_EQ(control.get("Resource10TopIndex"), Variant(vb::DateTime::fromTime(10, 15)));
    EXPECT_EQ(control.widgets().dvwResource[9]->topIndex(), vb::DateTime::fromTime(10, 15));

    // This slot was given no date, so it shows the platform's today.
    EXPECT_EQ(control.get("Resource2Date"), Variant(vb::DateTime::fromDate(2008, 3, 14)));
    // Just the time of day counts: the year 2000 date does not matter, and 9:10 selects the time
    // slot that also contains 9:00 but not 9:30.
    control.set("Resource2TimeSlotSelected", Variant(true), {Variant("1/1/2000 9:10:00 AM")});
    EXPECT_EQ(control.get("Resource2TimeSlotSelected", {Variant("9:00 AM")}), Variant(true));
    EXPECT_EQ(control.get("Resource2TimeSlotSelected", {Variant("9:30 AM")}), Variant(false));
}

TEST_F(HostPropertiesTest, AWriteTheWidgetRefusesChangesNothingAndSignalsNothing) {
    fillValuePicker(0, {"r1"});
    control.set("Resource1Value", Variant("r1"));
    recorder.signals.clear();
    // Text that is not in the list gives TextReadOnly, a position past the end gives
    // InvalidPropertyValue (with one entry, "1" is already too far), and text that does not
    // convert gives TypeMismatch.
    EXPECT_VB_ERROR(control.set("Resource1Value", Variant("r9")), vb::err::TextReadOnly);
    EXPECT_VB_ERROR(control.set("Resource1ValueListIndex", Variant("1")),
                    vb::err::InvalidPropertyValue);
    EXPECT_VB_ERROR(control.set("Resource1ValueListIndex", Variant("x")), vb::err::TypeMismatch);
    EXPECT_VB_ERROR(control.set("NumOfSchedules", Variant("6")), vb::err::TextReadOnly);
    EXPECT_VB_ERROR(control.set("Resource1TopIndex", Variant("noon")), vb::err::TypeMismatch);
    EXPECT_VB_ERROR(control.set("DayIncrement1", Variant("20")), vb::err::TextReadOnly);
    // The earlier choice survives all the refused writes, and no signal may be sent before the
    // widget has accepted the value.
    EXPECT_EQ(control.get("Resource1Value"), Variant("r1"));
    EXPECT_EQ(control.widgets().cmbNumOfSchedules->listIndex(), -1);
    EXPECT_TRUE(recorder.signals.empty());
}

TEST_F(HostPropertiesTest, FeatureSwitchesCompareExactly) {
    control::ControlWidgets& w = control.widgets();
    // The comparison is case-sensitive: "True" leaves the button hidden and "true" shows it.
    // Writing "false" afterwards changes the stored setting but does not hide the button again.
    control.set("TaskingEnabled", Variant("True"));
    EXPECT_FALSE(w.button("cmdTasking").visible());
    control.set("TaskingEnabled", Variant("true"));
    control.set("TaskingEnabled", Variant("false"));
    EXPECT_TRUE(w.button("cmdTasking").visible()) << "only \"true\" changes the button";
    EXPECT_EQ(control.get("TaskingEnabled"), Variant("false"));

    control.set("ImagingEnabled", Variant("Y"));
    EXPECT_TRUE(w.button("cmdQuickScanI2").visible());
    control.set("ImagingEnabled", Variant("y"));
    EXPECT_FALSE(w.button("cmdQuickScan").visible());
    // The text is stored as written, in its own case, even though just "Y" switches the feature
    // on.
    EXPECT_EQ(control.state().imagingEnabled, "y");

    control.set("ClearCommentsEnabled", Variant("Y"));
    EXPECT_TRUE(control.state().clearComments);
    control.set("ClearCommentsEnabled", Variant("N"));
    EXPECT_FALSE(control.state().clearComments);
    // This setting can be written but not read by name, so its effect is checked through the
    // control's state.
    EXPECT_VB_ERROR(control.get("ClearCommentsEnabled"), vb::err::NoSuchMember);
}

TEST_F(HostPropertiesTest, PhotoSettingsAreStoredAndSignalled) {
    for (const char* member :
         {"PhotoServerUsed", "PhotoServerPath", "PhotoImageId", "PhotoSaveLoc"}) {
        SCOPED_TRACE(member);
        recorder.signals.clear();
        EXPECT_EQ(control.get(member), Variant(""));
        // The value is built from the member's name, so a setting stored under another one's name
        // would show up. The reads around the write add no signal.
        control.set(member, Variant(std::string(member) + "!"));
        EXPECT_EQ(control.get(member), Variant(std::string(member) + "!"));
        EXPECT_EQ(recorder.signals, std::vector<std::string>{member});
    }
}

TEST_F(HostPropertiesTest, UserControlEnabledBlocksTheUser) {
    bool clicked = false;
    // Replaces the button's own handler, so that a click does nothing but set the flag.
    control.widgets().button("cmdLegend").onClick = [&] { clicked = true; };
    control.set("UserControlEnabled", Variant(false));
    EXPECT_EQ(control.get("UserControlEnabled"), Variant(false));
    EXPECT_FALSE(control.widgets().button("cmdLegend").userClick());
    EXPECT_FALSE(clicked);
    // Unlike TaskingEnabled, this setting converts its value to a Boolean, so the text "True"
    // works.
    control.set("UserControlEnabled", Variant("True"));
    EXPECT_TRUE(control.widgets().button("cmdLegend").userClick());
    EXPECT_TRUE(clicked);
    // One signal for each of the two writes; the read and the clicks add none.
    EXPECT_EQ(recorder.signals,
              (std::vector<std::string>{"UserControlEnabled", "UserControlEnabled"}));
}

}  // namespace
}  // namespace ebron
