/*
 * Links the text boxes of the current appointment to the host, in both directions. The host reads
 * and writes them through the App properties that declare registers, while the four buttons raise
 * events to the host. Nothing is stored in the class itself: values live in the widgets, and the
 * loaded appointment's id in the shared control state.
 */
#include "panel/AppointmentDetails.h"

#include <array>
#include <vector>

#include "appointments/AppointmentPlacement.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::panel {

namespace {

// Each App property reads and writes the text box of its name with "txt" in front.
constexpr std::array<const char*, 13> properties{
    "AppComments",    "AppChiefComplaint", "AppPriorAuthNum",
    "AppRefProvider", "AppRefProviderEID", "AppPatEID",
    "AppStatus",      "AppStartDateTime",  "AppEndDateTime",
    "AppDescription", "AppAppointmentId",  "AppRecurrenceId",
    "AppKey"};

// "AppKey" becomes "txtAppKey", so each name in the table above needs a text box of that name.
std::string fieldName(const std::string& property) {
    return "txt" + property;
}

}  // namespace

AppointmentDetails::AppointmentDetails(control::SchedulerContext& context) : ctx_(context) {
    // The handlers capture this, so the object must stay at its address and outlive any click.
    control::ControlWidgets& w = ctx_.widgets();
    w.button("cmdSaveAdditionalAppInfo").onClick = [this] { saveAdditionalAppInfo(); };
    w.button("cmdCommentQuickComment").onClick = [this] { quickComments(false); };
    w.button("cmdChiefComplainQuickComment").onClick = [this] { quickComments(true); };
    w.button("cmdRefProvider").onClick = [this] { refProviderSearch(); };
}

std::string AppointmentDetails::field(const std::string& property) {
    return ctx_.widgets().text(fieldName(property)).text();
}

void AppointmentDetails::setField(const std::string& property, const std::string& value) {
    ctx_.widgets().text(fieldName(property)).setText(value);
    // Signalled after the text is set, so a listener that reads the property back gets the new
    // value.
    ctx_.signal(property);
}

// Writes the boxes directly and not through setField, so no property is signalled from here.
vb::Variant AppointmentDetails::ClearAdditionalAppInfo() {
    control::ControlWidgets& w = ctx_.widgets();
    for (const char* name : {"txtAppChiefComplaint", "txtAppComments", "txtAppRefProvider",
                             "txtAppPriorAuthNum", "txtAppRefProviderEID"})
        w.text(name).setText("");
    return {};
}

void AppointmentDetails::saveAdditionalAppInfo() {
    const std::string resource = ctx_.focusedResourceValue();
    const components::AppointmentRef a =
        ctx_.dayView(ctx_.focusedSlotText()).appointmentSet().getSelectedAppointment();
    if (!a) {
        ctx_.message("No appointment has been selected");
        return;
    }
    // The first part of the tag is compared with the loaded appointment's id. A blank tag has
    // nothing to compare and is let through.
    const std::string identity = a->tag();
    if (!vb::trim(identity).empty() && appointments::AppointmentPlacement::identityPart(
                                           identity, 0) != ctx_.state().loadedAppointmentId) {
        ctx_.message(
            "Unable to save because the selected appointment does not match the selected "
            "patient.");
        return;
    }
    // Reached only when all checks pass, so a refused save leaves the control enabled. The current
    // appointment is set before the event, ready for the host's handler.
    ctx_.setEnabled(false);
    ctx_.placement().SetCurrentApp(a);
    ctx_.events().SaveAdditionalAppInfo(resource);
}

void AppointmentDetails::quickComments(bool chiefComplaint) {
    control::ControlWidgets& w = ctx_.widgets();
    if (w.text("txtPatChartNumber").text().empty()) {
        ctx_.message("Please select a patient");
        return;
    }
    // Sends the field's present text along with the word that tells the host which field is meant.
    const std::string text =
        w.text(chiefComplaint ? "txtAppChiefComplaint" : "txtAppComments").text();
    ctx_.events().QuickComments(text, chiefComplaint ? "Chief" : "Comment");
}

void AppointmentDetails::refProviderSearch() {
    ctx_.events().RefProviderSearch();
}

void AppointmentDetails::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    for (const char* name : properties) {
        // A string of its own per turn, copied into both handlers, so each pair keeps its name
        // after the loop ends.
        const std::string property = name;
        t.property(
            property, ParamType::String,
            [=](control::ctlScheduler& c, Args&) { return Variant(c.details().field(property)); },
            [=](control::ctlScheduler& c, Args& a) {
                c.details().setField(property, a[0].string());
                return Variant();
            });
    }
    t.method("ClearAdditionalAppInfo", {},
             [](control::ctlScheduler& c, Args&) { return c.details().ClearAdditionalAppInfo(); });
}

}  // namespace ebron::panel
