// PrintRequests: mnoPrint_Click with its ScheduleInfo, the day's face sheets and superbills,
// the appointment print items, mnoPrintSuperbillApp_Click and the superbill button.

#include "commands/PrintRequests.h"

#include <gtest/gtest.h>

#include "commands/InteractionFixture.h"

namespace ebron::testing {
namespace {

using vb::DateTime;
using Strings = std::vector<std::string>;

// Checks what the print requests send to the host: which slot, resource, date and appointment end
// up in each event, and which requests stop with a message instead. Day requests read the focused
// slot, chosen here through txtResourceFocus or left at slot 1. Appointment requests use the
// identity left by the last right click, so that click must come before the handler is called.
class PrintRequestsTest : public InteractionFixture {};

TEST_F(PrintRequestsTest, ScheduleInfoDescribesTheFocusedSlotsDay) {
    struct Case {
        const char* name;
        DateTime date;
        int increments;
        DateTime begin;
        DateTime end;
        const char* info;
    };
    // The info is date, minutes per row, first hour and last hour. Increments is an index, not
    // minutes: 0 to 4 stand for 60, 30, 15, 10 and 5. Hours are cut, not rounded, so 7:45 to 18:30
    // gives 07 and 18, and an end at midnight gives 00, not 24.
    const Case cases[] = {
        {"worked example", DateTime::fromDate(2008, 1, 8), 2, DateTime::fromTime(8, 30),
         DateTime::fromTime(17, 0), "20080108~15~08~17"},
        {"minutes dropped", DateTime::fromDate(2008, 1, 8), 1, DateTime::fromTime(7, 45),
         DateTime::fromTime(18, 30), "20080108~30~07~18"},
        {"ends at midnight", DateTime::fromDate(2008, 12, 25), 0, DateTime::fromTime(8, 0),
         DateTime::fromTime(0, 0), "20081225~60~08~00"},
        {"5 minutes", DateTime::fromDate(2008, 3, 14), 4, DateTime::fromTime(9, 0),
         DateTime::fromTime(23, 0), "20080314~5~09~23"},
        {"10 minutes", DateTime::fromDate(2008, 3, 14), 3, DateTime::fromTime(8, 0),
         DateTime::fromTime(17, 0), "20080314~10~08~17"},
    };
    giveResource(3, "R4");
    // The focus text counts from 1, so "4" selects the slot at index 3.
    text("txtResourceFocus").setText("4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLogs();
        components::DayView& dv = dayView(3);
        setDate(3, c.date);
        dv.setIncrements(c.increments);
        dv.setBusinessHoursBegin(c.begin);
        dv.setBusinessHoursEnd(c.end);
        control.call("mnoPrint_Click");
        EXPECT_EQ(host.log, Strings{std::string("PrintDay(R4|") + c.info + ")"});
    }
}

// Slot 2 has a date but no resource. The schedule print refuses that, while the two day lists go
// out with an empty resource and the date.
TEST_F(PrintRequestsTest, PrintScheduleWantsAResourceTheDaysListsDoNot) {
    text("txtResourceFocus").setText("2");
    setDate(1, DateTime::fromDate(2008, 3, 20));
    control.call("mnoPrint_Click");
    EXPECT_EQ(messages(), Strings{"You must select a resource"});
    EXPECT_EQ(platform.messages()[0].buttons, ui::MessageButtons::OK);
    EXPECT_TRUE(host.log.empty());

    // Removes the refusal's message, so the final check speaks for the two day lists alone.
    clearLogs();
    ASSERT_TRUE(widgets().mnuRightClickScheduler->userChoose(item("mnoPrintDaysFacesheets")));
    ASSERT_TRUE(widgets().mnuRightClickScheduler->userChoose(item("mnoPrintDaySuperbills")));
    EXPECT_EQ(host.log,
              (Strings{"PrintDaysFacesheets(|3/20/2008)", "PrintResourceSuperbills(|3/20/2008)"}));
    EXPECT_TRUE(platform.messages().empty());
}

// Spaces are ignored when testing for a blank resource but kept in the event. The second
// giveResource adds another entry and selects it, replacing the blank choice.
TEST_F(PrintRequestsTest, ABlankResourceIsRefusedButOneWithSpacesIsPassedOnUntrimmed) {
    giveResource(0, "   ");
    control.call("mnoPrint_Click");
    EXPECT_EQ(messages(), Strings{"You must select a resource"});
    clearLogs();
    giveResource(0, " R1 ");
    control.call("mnoPrint_Click");
    EXPECT_EQ(host.log, Strings{"PrintDay( R1 |20080314~30~08~17)"});
}

TEST_F(PrintRequestsTest, TheSuperbillButtonSendsAppointmentZeroWithoutCheck) {
    struct Case {
        const char* eid;
        const char* event;
    };
    // The button has no appointment to name and sends 0. An empty patient ID goes through without
    // a message, whereas the quick scan button refuses one.
    const Case cases[] = {{"", "PrintSuperbill(0|)"}, {"E1", "PrintSuperbill(0|E1)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        clearLogs();
        text("txtPatEID").setText(c.eid);
        ASSERT_TRUE(widgets().button("cmdPrintSuperbill").userClick());
        EXPECT_EQ(host.log, Strings{c.event});
        EXPECT_TRUE(platform.messages().empty());
    }
}

TEST_F(PrintRequestsTest, TheAppointmentSuperbillNamesTheRightClickedAppointment) {
    giveResource(4, "R5");
    const auto a = addAppointment(4, "5012~R9~P77");
    // This click stores the identity that the handler reads; without it the handler refuses, as
    // the next test shows.
    rightClick(4, a->key());
    control.call("mnoPrintSuperbillApp_Click");
    EXPECT_EQ(host.log, Strings{"PrintSuperbill(5012|P77)"});
}

TEST_F(PrintRequestsTest, TheAppointmentSuperbillBeforeAnyAppointmentMenuIsRefused) {
    control.call("mnoPrintSuperbillApp_Click");
    EXPECT_EQ(messages(), Strings{"Error: Appointment information is blank"});
    EXPECT_TRUE(host.log.empty());
}

TEST_F(PrintRequestsTest, TheTreatmentPlanCarriesTheFocusedSlotsDate) {
    giveResource(1, "R2");
    setDate(1, DateTime::fromDate(2008, 3, 18));
    // The explicit times put the appointment on the day the slot shows. With the default of 14
    // March it would not be on that day, and the right click needs its box in view.
    const auto a = addAppointment(1, "5012~~P77", DateTime::fromParts(2008, 3, 18, 9, 0),
                                  DateTime::fromParts(2008, 3, 18, 9, 30));
    rightClick(1, a->key());
    ASSERT_TRUE(widgets().mnuRightClickSchedulerApp->userChoose(item("mnoPrintTreatmentPlan")));
    // The date is the slot's 3/18/2008, not the platform's today, 3/14/2008.
    EXPECT_EQ(host.log, Strings{"PrintTxPlan(5012|P77|3/18/2008)"});
}

}  // namespace
}  // namespace ebron::testing
