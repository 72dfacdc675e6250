// PVAppointment: its fields and their members reached by name (Description, StartDateTime,
// EndDateTime, Key, Tag, Color, Selected).

#include "components/PVAppointment.h"

#include <gtest/gtest.h>

#include "components/DayView.h"
#include "components/DayViewRecorder.h"
#include "support/VbErrorMatchers.h"

namespace ebron::components {
namespace {

using testing::DayViewHarness;
using testing::onTuesday;
using vb::CallKind;
using vb::Variant;

// Each test starts with a fresh day view holding one appointment, and reaches its fields through
// invoke, as a host does by name. The members initialise in declaration order and each needs the
// one above it: the harness makes the view, and the view's set makes the appointment.
class PVAppointmentTest : public ::testing::Test {
  protected:
    DayViewHarness h;
    std::shared_ptr<DayView> view = h.makeDayView("A");
    AppointmentRef a = view->appointmentSet().add("Checkup", onTuesday(9, 0), onTuesday(9, 45));

    Variant get(const char* name) {
        std::vector<Variant> none;
        return a->invoke(name, CallKind::Get, none);
    }
    // The value travels as the single argument of a Let call. An error thrown by invoke passes
    // straight through, which lets FailuresByName match it.
    void let(const char* name, Variant value) {
        std::vector<Variant> args{std::move(value)};
        a->invoke(name, CallKind::Let, args);
    }
};

TEST_F(PVAppointmentTest, ReadsByName) {
    a->setTag("A1~R1~P1");
    EXPECT_EQ(get("Description"), Variant("Checkup"));
    // The lower-case spelling shows that the name lookup ignores case.
    EXPECT_EQ(get("startdatetime"), Variant(onTuesday(9, 0)));
    EXPECT_EQ(get("EndDateTime"), Variant(onTuesday(9, 45)));
    EXPECT_EQ(get("Key"), Variant(std::int32_t{1}));
    EXPECT_EQ(get("Tag"), Variant("A1~R1~P1"));
    EXPECT_EQ(get("Color"), Variant(std::int32_t{16777215}));
    EXPECT_EQ(get("Selected"), Variant(false));
}

TEST_F(PVAppointmentTest, WritesByNameCoerceToTheDeclaredTypes) {
    let("Description", Variant(std::int32_t{42}));
    EXPECT_EQ(a->description(), "42");
    let("StartDateTime", Variant("1/8/2008 8:30:00 AM"));
    EXPECT_EQ(a->startDateTime(), onTuesday(8, 30));
    let("EndDateTime", Variant(onTuesday(10, 0)));
    EXPECT_EQ(a->endDateTime(), onTuesday(10, 0));
    let("Color", Variant("255"));
    EXPECT_EQ(a->color(), 255);
    let("Selected", Variant(true));
    EXPECT_TRUE(a->selected());
    // Writing Selected by name must also reach the owning set, so the set hands back this same
    // appointment.
    EXPECT_EQ(view->appointmentSet().getSelectedAppointment(), a);
}

TEST_F(PVAppointmentTest, TagKeepsTheTextOfAnyValue) {
    struct Case {
        const char* name;
        Variant value;
        std::string text;
    };
    const Case cases[] = {
        {"string", Variant("A1~~P1"), "A1~~P1"},
        {"integer", Variant(std::int16_t{12}), "12"},
        {"double", Variant(2.5), "2.5"},
        {"boolean", Variant(true), "True"},
        {"date", Variant(onTuesday(9, 0)), "1/8/2008 9:00:00 AM"},
        {"empty", Variant(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        let("Tag", c.value);
        EXPECT_EQ(a->tag(), c.text);
        // Reading back gives text whatever was written: Integer 12 returns as "12", and an Empty
        // value as "".
        EXPECT_EQ(get("Tag"), Variant(c.text));
    }
}

TEST_F(PVAppointmentTest, FailuresByName) {
    // A write to a read-only field and a read of an unknown name both give 438.
    EXPECT_VB_ERROR(let("Key", Variant(std::int32_t{5})), 438);  // read-only
    EXPECT_VB_ERROR(get("Subject"), 438);
    EXPECT_VB_ERROR(let("StartDateTime", Variant("not a date")), 13);
    // 1e12 is beyond the 32-bit limit of 2147483647, so the conversion overflows with 6.
    EXPECT_VB_ERROR(let("Color", Variant(1e12)), 6);
    // A refused write must leave the old value, so conversion has to succeed before the field is
    // assigned.
    EXPECT_EQ(a->key(), 1);
    EXPECT_EQ(a->startDateTime(), onTuesday(9, 0));
    EXPECT_EQ(a->color(), 16777215);
}

}  // namespace
}  // namespace ebron::components
