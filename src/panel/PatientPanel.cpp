/*
 * Shows the loaded patient and turns the patient buttons into host events. The host first sets the
 * Pat properties and then calls PatientLoaded, which applies the insurance and photo rules to what
 * has been set. Most properties live in text boxes and three in the control state; property and
 * setProperty hide that difference. The photo buttons share the photoShown flag, which decides
 * whether a newly loaded patient's photo is displayed at once.
 */
#include "panel/PatientPanel.h"

#include <array>
#include <vector>

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "panel/AppointmentDetails.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::panel {

namespace {

// Each of these reads and writes the text box of its name with "txt" in front, in the order
// ClearPatient empties them.
constexpr std::array<const char*, 20> fieldProperties{
    "PatEID",          "PatName",       "PatHomePhone",     "PatHomePhoneExt", "PatWorkPhone",
    "PatWorkPhoneExt", "PatOtherPhone", "PatOtherPhoneExt", "PatPriIns",       "PatSecIns",
    "PatChartNumber",  "PatPCP",        "PatBalance30",     "PatBalance60",    "PatBalance90",
    "PatBalance180",   "PatSex",        "PatDOB",           "PatPrimaryCoPay", "PatSecondaryCoPay"};

// These have no text box. Each name must also be known to stored(), or property and setProperty
// would look for a box called "txt" plus the name.
constexpr std::array<const char*, 3> storedProperties{"PatDOD", "PatPrimaryActive",
                                                      "PatSecondaryActive"};

constexpr std::int32_t black = 0;

}  // namespace

PatientPanel::PatientPanel(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    w.button("cmdValidatePatient").onClick = [this] { cmdValidatePatient_Click(); };
    w.button("cmdOpenPatient").onClick = [this] { cmdOpenPatient_Click(); };
    w.button("cmdPatientSearch").onClick = [this] { cmdPatientSearch_Click(); };
    w.button("cmdPatientPhoto").onClick = [this] { cmdPatientPhoto_Click(); };
    w.button("cmdCalendar").onClick = [this] { cmdCalendar_Click(); };
}

// Null means that the property belongs to a text box. Otherwise the pointer leads into the shared
// control state, so writing through it changes the value that PatientLoaded reads.
std::string* PatientPanel::stored(const std::string& name) {
    control::ControlState& s = ctx_.state();
    if (name == "PatDOD") return &s.patDOD;
    if (name == "PatPrimaryActive") return &s.patPrimaryActive;
    if (name == "PatSecondaryActive") return &s.patSecondaryActive;
    return nullptr;
}

std::string PatientPanel::property(const std::string& name) {
    if (const std::string* value = stored(name)) return *value;
    return ctx_.widgets().text("txt" + name).text();
}

void PatientPanel::setProperty(const std::string& name, const std::string& value) {
    if (std::string* field = stored(name)) {
        *field = value;
    } else {
        ui::TextBox& box = ctx_.widgets().text("txt" + name);
        box.setText(value);
        // Only the name is repeated as a tooltip. ClearPatient empties the box directly, so it
        // does not pass through here.
        if (name == "PatName") box.setToolTip(value);
    }
    // Comes after the write in both branches, so a listener reads the new value.
    ctx_.signal(name);
}

// Only an exact "Y" counts as active; "y", "N" or an empty value empties the insurance field. The
// host must therefore set the active flags before PatientLoaded, which would otherwise erase the
// plan names.
void PatientPanel::insuranceRule(const char* field, const std::string& active, const char* which) {
    ui::TextBox& box = ctx_.widgets().text(field);
    if (active == "Y") {
        box.setForeColor(black);
        box.setToolTip(std::string(which) + " insurance is active");
    } else {
        box.setText("");
        box.setToolTip(std::string(which) + " insurance is not active");
    }
}

void PatientPanel::PatientLoaded() {
    control::ControlState& s = ctx_.state();
    control::ControlWidgets& w = ctx_.widgets();
    insuranceRule("txtPatPriIns", s.patPrimaryActive, "Primary");
    insuranceRule("txtPatSecIns", s.patSecondaryActive, "Secondary");

    if (!s.patDOD.empty())
        ctx_.message(w.text("txtPatName").text() + " has an RHC date of " + s.patDOD);

    // Both an empty id and "0" mean that there is no photo. The photo button and the button that
    // goes back to the calendar appear and disappear together.
    const bool hasPhoto = s.photoImageId != "0" && !s.photoImageId.empty();
    w.button("cmdPatientPhoto").setVisible(hasPhoto);
    w.button("cmdCalendar").setVisible(hasPhoto);
    if (hasPhoto) {
        // The host replaces the photo it shows by the new patient's.
        if (s.photoShown) cmdPatientPhoto_Click();
    } else {
        // Also raised when no photo was showing, so the host must accept HidePhoto at any time.
        s.photoShown = false;
        ctx_.events().HidePhoto();
    }
}

// Covers the text boxes only; the three stored properties and the photo settings keep their values
// until the host sets them again.
vb::Variant PatientPanel::ClearPatient() {
    control::ControlWidgets& w = ctx_.widgets();
    for (const char* name : fieldProperties) w.text(std::string("txt") + name).setText("");
    ctx_.details().ClearAdditionalAppInfo();
    return {};
}

void PatientPanel::cmdClear_Click() {
    ClearPatient();
}

void PatientPanel::cmdValidatePatient_Click() {
    const std::string eid = ctx_.widgets().text("txtPatEID").text();
    // Trimming serves the test only: an id of blanks is refused, but a real one goes to the host
    // exactly as typed.
    if (vb::trim(eid).empty()) {
        ctx_.message("No Patient is selected");
        return;
    }
    ctx_.events().ValidatePatient(eid);
}

void PatientPanel::cmdOpenPatient_Click() {
    const std::string eid = ctx_.widgets().text("txtPatEID").text();
    if (vb::trim(eid).empty()) {
        ctx_.message("No Patient is selected");
        return;
    }
    ctx_.events().OpenPatient(eid);
}

void PatientPanel::cmdPatientSearch_Click() {
    // Clears before the event, because a host that fills in the found patient inside its handler
    // would otherwise have the fields wiped afterwards.
    ClearPatient();
    ctx_.events().PatientSearch();
}

void PatientPanel::cmdPatientPhoto_Click() {
    control::ControlState& s = ctx_.state();
    // Set before the event, so the flag is already true while the host's handler runs.
    s.photoShown = true;
    // Copies: a host handler may write the settings while it runs.
    const std::string used = s.photoServerUsed, path = s.photoServerPath, id = s.photoImageId,
                      saveLoc = s.photoSaveLoc;
    ctx_.events().DisplayPhoto(used, path, id, saveLoc);
}

void PatientPanel::cmdCalendar_Click() {
    // With the flag down, the next PatientLoaded leaves the photo hidden until it is asked for
    // again.
    ctx_.state().photoShown = false;
    ctx_.events().HidePhoto();
}

void PatientPanel::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    // Capturing by value copies the string behind name, so the handlers stay valid after this
    // function returns.
    auto declareProperty = [&](const std::string& name) {
        t.property(
            name, ParamType::String,
            [=](control::ctlScheduler& c, Args&) { return Variant(c.patient().property(name)); },
            [=](control::ctlScheduler& c, Args& a) {
                c.patient().setProperty(name, a[0].string());
                return Variant();
            });
    };
    for (const char* name : fieldProperties) declareProperty(name);
    for (const char* name : storedProperties) declareProperty(name);

    // Wraps a click handler as a method without arguments that returns an empty result, so the
    // host can trigger the same code as the button.
    auto handler = [&](const char* name, void (PatientPanel::*click)()) {
        t.method(name, {}, [=](control::ctlScheduler& c, Args&) {
            (c.patient().*click)();
            return Variant();
        });
    };
    handler("PatientLoaded", &PatientPanel::PatientLoaded);
    handler("cmdClear_Click", &PatientPanel::cmdClear_Click);
    handler("cmdOpenPatient_Click", &PatientPanel::cmdOpenPatient_Click);
    handler("cmdPatientSearch_Click", &PatientPanel::cmdPatientSearch_Click);
    handler("cmdValidatePatient_Click", &PatientPanel::cmdValidatePatient_Click);
    t.method("ClearPatient", {},
             [](control::ctlScheduler& c, Args&) { return c.patient().ClearPatient(); });
}

}  // namespace ebron::panel
