/*
 * Translates between status names, appointment colours and menu items through one table, and runs
 * the exchange with the host that changes a status. A menu click does not recolour anything:
 * UpdateStatus disables the control, fills the detail panel and raises an event. The colour
 * changes when SetStatus runs, which UpdateCurrentAppStatus does for the appointment last
 * right-clicked. That appointment is kept in the shared control state, so a click handler depends
 * on the right click that came before it.
 */
#include "appointments/AppointmentStatus.h"

#include <array>

#include "appointments/AppointmentPlacement.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::appointments {

namespace {

// One row joins the three forms of a status. The colour is a pointer to a member of the control
// state, not a value, so a lookup uses whatever colour the state holds at that moment.
struct StatusInfo {
    const char* name;
    std::int32_t control::ControlState::*colour;
    const char* menuItem;
};

// In the order a colour is read back and a name is matched.
constexpr std::array<StatusInfo, 6> statuses{{
    {"Cancelled", &control::ControlState::ccCancelled, "mnoCancelled"},
    {"Confirmed", &control::ControlState::ccConfirmed, "mnoConfirm"},
    {"Checked-In", &control::ControlState::ccCheckedIn, "mnoCheckIn"},
    {"Scheduled", &control::ControlState::ccScheduled, "mnoScheduled"},
    {"Checked-Out", &control::ControlState::ccCheckedOut, "mnoCheckOut"},
    {"No-Show", &control::ControlState::ccNoShow, "mnoNoShow"},
}};

// The order in which the check marks are taken off.
constexpr std::array<const char*, 6> menuOrder{"mnoScheduled", "mnoCancelled", "mnoConfirm",
                                               "mnoCheckIn",   "mnoCheckOut",  "mnoNoShow"};

}  // namespace

// The handlers capture this, so the object must live as long as these menu items can be clicked.
AppointmentStatus::AppointmentStatus(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    w.menuItem("mnoScheduled")->onClick = [this] { mnoScheduled_Click(); };
    w.menuItem("mnoConfirm")->onClick = [this] { mnoConfirm_Click(); };
    w.menuItem("mnoCheckIn")->onClick = [this] { mnoCheckIn_Click(); };
    w.menuItem("mnoCheckOut")->onClick = [this] { mnoCheckOut_Click(); };
    w.menuItem("mnoNoShow")->onClick = [this] { mnoNoShow_Click(); };
    w.menuItem("mnoCancelled")->onClick = [this] { mnoCancelled_Click(); };
}

// " Confirmed " matches after trimming, but "confirmed" does not, and the loop then ends without a
// change.
vb::Variant AppointmentStatus::SetStatus(const components::AppointmentRef& app,
                                         const std::string& strStatus) {
    const std::string name = vb::trim(strStatus);
    for (const StatusInfo& s : statuses) {
        if (name != s.name) continue;
        // Tested only after a name has matched, so unknown text without an appointment returns
        // quietly instead of raising 91.
        if (!app) throw vb::VbError(vb::err::ObjectNotSet);
        app->setColor(ctx_.state().*s.colour);
        break;
    }
    return {};
}

// Table order settles equal colours: if ccConfirmed and ccScheduled hold the same value, an
// appointment set to "Scheduled" reads back as "Confirmed". A colour changed in the state after an
// appointment was painted can likewise leave that appointment without a match.
std::string AppointmentStatus::GetStatus(const components::AppointmentRef& app) {
    if (!app) throw vb::VbError(vb::err::ObjectNotSet);
    for (const StatusInfo& s : statuses)
        if (app->color() == ctx_.state().*s.colour) return s.name;
    return {};
}

void AppointmentStatus::UpdateStatus(const components::AppointmentRef& app,
                                     const std::string& strStatus) {
    const std::string resource = ctx_.focusedResourceValue();
    if (!app) {
        ctx_.message("No appointment has been selected");
        return;
    }
    // The panel is filled before the event is raised, so a host that reads its fields while
    // handling the event finds this appointment there. The control is not enabled again in this
    // method.
    ctx_.setEnabled(false);
    ctx_.placement().SetCurrentApp(app);
    vb::Variant status(strStatus);
    ctx_.events().UpdateAppStatus(resource, status);
}

// With no right-clicked appointment, a known name fails with 91 in SetStatus.
void AppointmentStatus::UpdateCurrentAppStatus(const std::string& strStatus) {
    SetStatus(ctx_.state().rightClickedAppointment, strStatus);
}

vb::Variant AppointmentStatus::CheckCurrentAppStatus(const components::AppointmentRef& app) {
    control::ControlWidgets& w = ctx_.widgets();
    // All six marks come off before the status is read, so a colour that matches no status leaves
    // the menu without a tick.
    for (const char* item : menuOrder) w.menuItem(item)->setChecked(false);
    const std::string status = GetStatus(app);
    for (const StatusInfo& s : statuses)
        if (status == s.name) w.menuItem(s.menuItem)->setChecked(true);
    return {};
}

// This and the five handlers below differ only in the name they request, which must be spelled
// exactly as in the table for a later SetStatus to find it. Without a right-clicked appointment,
// UpdateStatus shows its message and raises no event.
void AppointmentStatus::mnoScheduled_Click() {
    UpdateStatus(ctx_.state().rightClickedAppointment, "Scheduled");
}
void AppointmentStatus::mnoConfirm_Click() {
    UpdateStatus(ctx_.state().rightClickedAppointment, "Confirmed");
}
void AppointmentStatus::mnoCheckIn_Click() {
    UpdateStatus(ctx_.state().rightClickedAppointment, "Checked-In");
}
void AppointmentStatus::mnoCheckOut_Click() {
    UpdateStatus(ctx_.state().rightClickedAppointment, "Checked-Out");
}
void AppointmentStatus::mnoNoShow_Click() {
    UpdateStatus(ctx_.state().rightClickedAppointment, "No-Show");
}
void AppointmentStatus::mnoCancelled_Click() {
    UpdateStatus(ctx_.state().rightClickedAppointment, "Cancelled");
}

void AppointmentStatus::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    auto self = [](control::ctlScheduler& c) -> AppointmentStatus& { return c.status(); };
    // Nothing becomes null here, so each method decides for itself what a missing appointment
    // means: UpdateStatus shows a message, while GetStatus raises 91.
    auto appointment = [](const Variant& v) {
        return AppointmentPlacement::appointmentArgument(v);
    };

    t.method("SetStatus",
             {{"app", ParamType::Object, true}, {"strStatus", ParamType::String, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 return self(c).SetStatus(appointment(a[0]), a[1].string());
             });
    t.method("GetStatus", {{"app", ParamType::Object, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 return Variant(self(c).GetStatus(appointment(a[0])));
             });
    t.method("UpdateStatus",
             {{"app", ParamType::Object, true}, {"strStatus", ParamType::String, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 self(c).UpdateStatus(appointment(a[0]), a[1].string());
                 return Variant();
             });
    t.method("UpdateCurrentAppStatus", {{"strStatus", ParamType::String, false}},
             [=](control::ctlScheduler& c, Args& a) {
                 self(c).UpdateCurrentAppStatus(a[0].string());
                 return Variant();
             });
    t.method("CheckCurrentAppStatus", {{"app", ParamType::Object, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 return self(c).CheckCurrentAppStatus(appointment(a[0]));
             });
    // Registers a click method that takes no arguments. The outer lambda may capture by reference
    // because it is used only inside declare; the inner one is kept by the table and so copies the
    // member pointer and the self helper.
    auto handler = [&](const char* name, void (AppointmentStatus::*click)()) {
        t.method(name, {}, [=](control::ctlScheduler& c, Args&) {
            (self(c).*click)();
            // The click methods return nothing, so an empty Variant stands for their result.
            return Variant();
        });
    };
    handler("mnoCheckIn_Click", &AppointmentStatus::mnoCheckIn_Click);
    handler("mnoConfirm_Click", &AppointmentStatus::mnoConfirm_Click);
    handler("mnoCheckOut_Click", &AppointmentStatus::mnoCheckOut_Click);
    handler("mnoNoShow_Click", &AppointmentStatus::mnoNoShow_Click);
}

}  // namespace ebron::appointments
