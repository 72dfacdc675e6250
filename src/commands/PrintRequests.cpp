/*
 * Turns the print menu items and one button into host events. Requests about the day read the
 * resource and displayed date from the focused slot at the moment of the click, and those about an
 * appointment take its IDs from rightClickedIdentity, raising nothing when it returns none. Only
 * mnoPrint_Click refuses a blank resource; the day's face sheets and superbills are requested with
 * whatever resource is focused.
 */
#include "commands/PrintRequests.h"

#include "commands/ContextMenus.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "grid/TimeSlots.h"
#include "vb/Convert.h"
#include "vb/Text.h"

namespace ebron::commands {

namespace {

// A month, day or hour, [0, 99], as two digits.
std::string twoDigits(int n) {
    // 7 becomes "07" and 12 stays "12", which keeps the fields of scheduleInfo at a fixed width.
    std::string text = n < 10 ? "0" : "";
    text += vb::cstr(vb::Variant(static_cast<std::int16_t>(n)));
    return text;
}

}  // namespace

PrintRequests::PrintRequests(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    control::SchedulerContext& c = ctx_;
    w.menuItem("mnoPrint")->onClick = [this] { mnoPrint_Click(); };
    w.menuItem("mnoPrintDaysFacesheets")->onClick = [this, &c] {
        c.events().PrintDaysFacesheets(c.focusedResourceValue(), scheduleDate());
    };
    w.menuItem("mnoPrintDaySuperbills")->onClick = [this, &c] {
        c.events().PrintResourceSuperbills(c.focusedResourceValue(), scheduleDate());
    };
    w.menuItem("mnoPrintSuperbillApp")->onClick = [this] { mnoPrintSuperbillApp_Click(); };
    w.menuItem("mnoPrintFaceSheet")->onClick = [&c] {
        if (const auto id = c.menus().rightClickedIdentity())
            c.events().PrintFaceSheet(id->appointmentId, id->patientEid);
    };
    // Combines two sources: the IDs belong to the right-clicked appointment, the date to the
    // focused slot's day view.
    w.menuItem("mnoPrintTreatmentPlan")->onClick = [this, &c] {
        if (const auto id = c.menus().rightClickedIdentity())
            c.events().PrintTxPlan(id->appointmentId, id->patientEid, scheduleDate());
    };
    // The button always sends appointment "0", with no check of the patient.
    w.button("cmdPrintSuperbill").onClick = [&c] {
        c.events().PrintSuperbill("0", c.widgets().text("txtPatEID").text());
    };
}

std::string PrintRequests::scheduleInfo(const components::DayView& dayView) {
    // With 15-minute slots and business hours from 8:30 to 17:00, the part after the date is
    // "~15~08~17": the minutes of the business hours are dropped, and the interval is not padded.
    const vb::DateTime date = dayView.currentDate();
    return vb::cstr(vb::Variant(static_cast<std::int16_t>(date.year()))) + twoDigits(date.month()) +
           twoDigits(date.day()) + "~" +
           vb::cstr(vb::Variant(grid::TimeSlots::IntervalInMinutes(dayView))) + "~" +
           twoDigits(dayView.businessHoursBegin().hour()) + "~" +
           twoDigits(dayView.businessHoursEnd().hour());
}

std::string PrintRequests::scheduleDate() {
    // This is the general date text, not the undelimited form that scheduleInfo builds, so the two
    // cannot stand in for each other in an event.
    return ctx_.dayView(ctx_.focusedSlotText()).currentDate().generalText();
}

void PrintRequests::mnoPrint_Click() {
    const std::string resource = ctx_.focusedResourceValue();
    // A resource of spaces is refused too, but an accepted one is passed on untrimmed.
    if (vb::trim(resource).empty()) {
        ctx_.message("You must select a resource");
        return;
    }
    ctx_.events().PrintDay(resource, scheduleInfo(ctx_.dayView(ctx_.focusedSlotText())));
}

void PrintRequests::mnoPrintSuperbillApp_Click() {
    if (const auto id = ctx_.menus().rightClickedIdentity())
        ctx_.events().PrintSuperbill(id->appointmentId, id->patientEid);
}

void PrintRequests::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using Args = std::vector<vb::Variant>;
    // The entries capture nothing; they reach the print object through the control passed in, so
    // one table can serve several controls.
    t.method("mnoPrint_Click", {}, [](control::ctlScheduler& c, Args&) {
        c.printing().mnoPrint_Click();
        return vb::Variant();
    });
    t.method("mnoPrintSuperbillApp_Click", {}, [](control::ctlScheduler& c, Args&) {
        c.printing().mnoPrintSuperbillApp_Click();
        return vb::Variant();
    });
}

}  // namespace ebron::commands
