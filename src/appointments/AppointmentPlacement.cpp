/*
 * Puts host appointments into day views, writes and reads their identity strings, and copies an
 * appointment into the detail panel's text fields. The slot number picks the day view, and the Tag
 * made here is what other classes later take apart with identityPart. Colours and status names are
 * left to the status class, so placing and loading both go through it. The refresh menu items do
 * no work of their own but raise events for the host. The dispatch table gives hosts the same
 * methods by name, after converting their Variant arguments.
 */
#include "appointments/AppointmentPlacement.h"

#include <vector>

#include "appointments/AppointmentStatus.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/Convert.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::appointments {

// The handlers capture this, so the object must live as long as the menu items can be clicked. The
// menu items must already exist in the context's widgets.
AppointmentPlacement::AppointmentPlacement(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    w.menuItem("mnoRefreshAllSchedules")->onClick = [this] { mnoRefreshAllSchedules_Click(); };
    w.menuItem("mnoRefreshAllSchedulesApp")->onClick = [this] {
        mnoRefreshAllSchedulesApp_Click();
    };
    w.menuItem("mnoDisplayAll")->onClick = [this] { mnoDisplayAll_Click(); };
}

// Empty parts keep their place: "12~~P7" gives "12" for 0, "" for 1 and "P7" for 2, while 3 is
// past the end and gives "" too.
std::string AppointmentPlacement::identityPart(const std::string& identity, std::size_t n) {
    const std::vector<std::string> parts = vb::split(identity, "~");
    return n < parts.size() ? parts[n] : std::string();
}

// Nothing is tested first because a failed objectAs also gives null; without that order a missing
// appointment would be reported as a type mismatch.
components::AppointmentRef AppointmentPlacement::appointmentArgument(const vb::Variant& value) {
    if (value.isNothing()) return nullptr;
    auto appointment = value.objectAs<components::PVAppointment>();
    if (!appointment) throw vb::VbError(vb::err::TypeMismatch);
    return appointment;
}

vb::Variant AppointmentPlacement::AddAppointment(
    const std::string& strResourceNumber, const std::string& strDescription,
    vb::DateTime dtStartDateTime, vb::DateTime dtEndDateTime, const std::string& strAppID,
    const std::string& strStatus, const std::string& strAppRecurrenceId,
    const std::string& strPatientEID) {
    components::DayView& dayView = ctx_.dayView(strResourceNumber);
    const components::AppointmentRef a =
        dayView.appointmentSet().add(strDescription, dtStartDateTime, dtEndDateTime);
    // Both separators are written even when a part is empty, so the positions stay fixed: ID "7",
    // no recurrence and patient "P3" give "7~~P3".
    a->setTag(strAppID + "~" + strAppRecurrenceId + "~" + strPatientEID);
    // Not blank: something besides spaces, which is what trimming takes away.
    if (strAppRecurrenceId.find_first_not_of(' ') != std::string::npos)
        a->setDescription(a->description() + " (R)");
    // An unknown status name raises no error here; the appointment then keeps the colour it was
    // created with.
    ctx_.status().SetStatus(a, strStatus);
    return {};
}

// The status text is worked out from the appointment's colour, as no status name is stored with
// it. The two ID fields are written only when the Tag is not blank; otherwise they keep their
// earlier text.
vb::Variant AppointmentPlacement::SetCurrentApp(const components::AppointmentRef& Appointment) {
    if (!Appointment) throw vb::VbError(vb::err::ObjectNotSet);
    const components::PVAppointment& a = *Appointment;
    control::ControlWidgets& w = ctx_.widgets();
    w.text("txtAppStartDateTime").setText(a.startDateTime().generalText());
    w.text("txtAppEndDateTime").setText(a.endDateTime().generalText());
    w.text("txtAppDescription").setText(a.description());
    w.text("txtAppKey").setText(vb::cstr(vb::Variant(a.key())));
    w.text("txtAppStatus").setText(ctx_.status().GetStatus(Appointment));
    const std::string identity = a.tag();
    if (!vb::trim(identity).empty()) {
        // A Tag the host wrote without every "~" gives its missing parts as empty.
        w.text("txtAppAppointmentId").setText(identityPart(identity, 0));
        w.text("txtAppRecurrenceId").setText(identityPart(identity, 1));
    }
    return {};
}

vb::Variant AppointmentPlacement::SetAppId(const std::string& strResourceNumber,
                                           const std::string& strAppID, std::int32_t lngAppKey,
                                           const std::string& strPatEID) {
    // The slot is looked up before any state changes, so a lookup that throws leaves the loaded
    // appointment ID as it was.
    components::AppointmentSet& set = ctx_.dayView(strResourceNumber).appointmentSet();
    // This is set even when no appointment in the slot has the key.
    ctx_.state().loadedAppointmentId = strAppID;
    // Keys are unique within a day view, so the walk over the set finds one appointment at most.
    if (const components::AppointmentRef a = set.find(lngAppKey))
        a->setTag(strAppID + "~~" + strPatEID);
    return {};
}

void AppointmentPlacement::mnoRefreshAllSchedules_Click() {
    ctx_.events().RefreshAllSchedules();
}

void AppointmentPlacement::mnoRefreshAllSchedulesApp_Click() {
    ctx_.events().RefreshAllSchedules();
}

void AppointmentPlacement::mnoDisplayAll_Click() {
    ctx_.events().RefreshAllDisplayAll();
}

// Handlers read their arguments by position, so the indices in each lambda must follow the order
// of its parameter list.
void AppointmentPlacement::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    // The instance is taken from the control passed at call time, so the table's entries are not
    // tied to one control. The lambdas copy this helper because they run after declare has
    // returned.
    auto self = [](control::ctlScheduler& c) -> AppointmentPlacement& { return c.placement(); };

    t.method("AddAppointment",
             {{"strResourceNumber", ParamType::String, true},
              {"strDescription", ParamType::String, true},
              {"dtStartDateTime", ParamType::Date, true},
              {"dtEndDateTime", ParamType::Date, true},
              {"strAppID", ParamType::String, true},
              {"strStatus", ParamType::String, true},
              {"strAppRecurrenceId", ParamType::String, true},
              {"strPatientEID", ParamType::String, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 return self(c).AddAppointment(a[0].string(), a[1].string(), a[2].date(),
                                               a[3].date(), a[4].string(), a[5].string(),
                                               a[6].string(), a[7].string());
             });
    t.method("SetCurrentApp", {{"Appointment", ParamType::Object, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 // Another kind of object fails with 13 during conversion, before the method runs;
                 // Nothing becomes null and fails with 91 inside it.
                 return self(c).SetCurrentApp(appointmentArgument(a[0]));
             });
    t.method("SetAppId",
             {{"strResourceNumber", ParamType::String, true},
              {"strAppID", ParamType::String, true},
              {"lngAppKey", ParamType::Long, true},
              {"strPatEID", ParamType::String, true}},
             [=](control::ctlScheduler& c, Args& a) {
                 return self(c).SetAppId(a[0].string(), a[1].string(), a[2].longValue(),
                                         a[3].string());
             });
    t.method("mnoRefreshAllSchedules_Click", {}, [=](control::ctlScheduler& c, Args&) {
        self(c).mnoRefreshAllSchedules_Click();
        return Variant();
    });
    t.method("mnoRefreshAllSchedulesApp_Click", {}, [=](control::ctlScheduler& c, Args&) {
        self(c).mnoRefreshAllSchedulesApp_Click();
        return Variant();
    });
}

}  // namespace ebron::appointments
