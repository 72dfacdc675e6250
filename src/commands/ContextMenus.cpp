/*
 * Connects popup menu items and command buttons to host events or to other parts of the control.
 * Requests that need the right-clicked appointment's IDs go through rightClickedIdentity, which
 * reads them from the appointment's tag; when it shows a message and returns none, no event is
 * raised. The recurrence request passes the tag on unchecked instead, and the quick scans use the
 * EID in txtPatEID rather than the right-clicked appointment.
 */
#include "commands/ContextMenus.h"

#include "appointments/AppointmentPlacement.h"
#include "appointments/DayViewInteraction.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "grid/DateNavigation.h"
#include "vb/Text.h"
#include "weekview/WeekViewWindow.h"

namespace ebron::commands {

ContextMenus::ContextMenus(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    // Capturing this reference by reference in the handlers binds them to the context itself, not
    // to a local of the constructor, so they stay valid as long as the context lives.
    control::SchedulerContext& c = ctx_;
    // The two helpers capture w by reference because they run only inside this constructor. The
    // handlers they store run later and must bring along whatever they need themselves.
    auto item = [&w](const char* name, std::function<void()> handler) {
        w.menuItem(name)->onClick = std::move(handler);
    };
    auto button = [&w](const char* name, std::function<void()> handler) {
        w.button(name).onClick = std::move(handler);
    };

    // Empty-time menu.
    item("mnoSearchAppointments", [this] { mnoSearchAppointments_Click(); });
    item("mnoRecallList", [&c] { c.events().DisplayRecallList(); });
    item("mnoShowToday", [&c] { c.dates().mnoShowToday_Click(); });
    item("mnoWeekView", [&c] { c.week().mnoWeekView_Click(); });

    // Appointment menu.
    item("mnoAddEditRecurrenceApp", [this] { mnoAddEditRecurrenceApp_Click(); });
    // patientRequest calls the inner function before it returns, or not at all when the identity
    // is incomplete.
    item("mnoAddToRecallList", [this, &c] {
        patientRequest([&c](const std::string& eid) { c.events().DisplayRecallSetup(eid); });
    });
    item("mnuRecallList", [&c] { c.events().DisplayRecallList(); });
    item("mnoSearchAppointmentsApp", [this] { mnoSearchAppointmentsApp_Click(); });
    item("mnoValidatePatientApp", [this, &c] {
        patientRequest([&c](const std::string& eid) { c.events().ValidatePatient(eid); });
    });
    item("mnoOfficeCommunication", [this, &c] {
        patientRequest([&c](const std::string& eid) { c.events().OpenOfficeCommunication(eid); });
    });
    item("mnoOpenPatientSetup", [this, &c] {
        patientRequest([&c](const std::string& eid) { c.events().OpenPatient(eid); });
    });
    item("mnoOpenPatientHistory", [this, &c] {
        patientRequest([&c](const std::string& eid) { c.events().OpenPatientHistory(eid); });
    });
    // Needs the appointment ID as well as the EID, so it asks for the identity directly;
    // patientRequest hands on the EID alone.
    item("mnoOpenQuickPay", [this, &c] {
        if (const auto id = rightClickedIdentity())
            c.events().OpenQuickPay(id->appointmentId, id->patientEid);
    });
    item("mnoAuthorization", [this, &c] {
        if (const auto id = rightClickedIdentity())
            c.events().OpenAuthorization(id->appointmentId, id->patientEid);
    });
    item("mnoDeleteApp", [&c] { c.interaction().mnoDeleteApp_Click(); });

    // Command buttons.
    button("cmdLegend", [&c] { c.events().DisplayLegend(); });
    button("cmdTasking", [&c] { c.events().DisplayTasking(); });
    button("cmdQuickScan", [this] { quickScan(1); });
    // Button suffix and scan number differ by one: I1 sends 2 and I2 sends 3, because the button
    // without a suffix already sends 1.
    button("cmdQuickScanI1", [this] { quickScan(2); });
    button("cmdQuickScanI2", [this] { quickScan(3); });
}

std::optional<ContextMenus::AppointmentIdentity> ContextMenus::rightClickedIdentity() {
    const components::AppointmentRef& a = ctx_.state().rightClickedAppointment;
    // With no right-clicked appointment the identity counts as empty, so that case and an
    // appointment without a tag end in the same message.
    const std::string identity = a ? a->tag() : std::string();
    if (vb::trim(identity).empty()) {
        ctx_.message("Error: Appointment information is blank");
        return std::nullopt;
    }
    using appointments::AppointmentPlacement;
    AppointmentIdentity id{AppointmentPlacement::identityPart(identity, 0),
                           AppointmentPlacement::identityPart(identity, 2)};
    // Trimming serves the tests only; the parts are returned as stored. The appointment ID is not
    // tested, so a request can go out with an empty one as long as the EID is present.
    if (vb::trim(id.patientEid).empty()) {
        ctx_.message("Error: Patient ID is blank");
        return std::nullopt;
    }
    return id;
}

void ContextMenus::patientRequest(const std::function<void(const std::string&)>& raise) {
    if (const auto id = rightClickedIdentity()) raise(id->patientEid);
}

void ContextMenus::quickScan(std::int16_t scanNumber) {
    // Not trimmed: an EID of spaces passes.
    const std::string& eid = ctx_.widgets().text("txtPatEID").text();
    if (eid.empty()) {
        ctx_.message("Please select a patient.");
        return;
    }
    ctx_.events().DisplayQuickScan(eid, scanNumber);
}

void ContextMenus::mnoSearchAppointments_Click() {
    ctx_.events().AppointmentSearch(ctx_.focusedSlotText());
}

void ContextMenus::mnoSearchAppointmentsApp_Click() {
    ctx_.events().AppointmentSearch(ctx_.focusedSlotText());
}

void ContextMenus::mnoAddEditRecurrenceApp_Click() {
    const components::AppointmentRef& a = ctx_.state().rightClickedAppointment;
    // Does not go through rightClickedIdentity: a blank identity shows no message and the event is
    // still raised.
    ctx_.events().AddEditRecurrence(a ? a->tag() : std::string(), ctx_.focusedSlotText());
}

void ContextMenus::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using Args = std::vector<vb::Variant>;
    // The stored function copies the member pointer and looks up the menus object from the control
    // it is called with, so an entry is tied to no single control. Handlers registered this way
    // must take no arguments, and callers get an empty Variant back.
    auto method = [&t](const char* name, void (ContextMenus::*handler)()) {
        t.method(name, {}, [handler](control::ctlScheduler& c, Args&) {
            (c.menus().*handler)();
            return vb::Variant();
        });
    };
    method("mnoSearchAppointments_Click", &ContextMenus::mnoSearchAppointments_Click);
    method("mnoSearchAppointmentsApp_Click", &ContextMenus::mnoSearchAppointmentsApp_Click);
    method("mnoAddEditRecurrenceApp_Click", &ContextMenus::mnoAddEditRecurrenceApp_Click);
}

}  // namespace ebron::commands
