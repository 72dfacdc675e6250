/*
 * Turns control characters into calls on the subsystems. The constructor hooks in at two levels:
 * the surface's key preview leads to preview(), and the two comment fields handle Ctrl+Q
 * themselves because the action depends on the field. Subsystems are fetched from the context when
 * a key arrives, so they need not be set yet at construction.
 */
#include "control/KeyboardShortcuts.h"

#include "appointments/AppointmentPlacement.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "panel/AppointmentDetails.h"
#include "panel/PatientPanel.h"
#include "vb/VbError.h"

namespace ebron::control {

namespace {
constexpr int ctrlO = 15;
constexpr int ctrlQ = 17;
constexpr int ctrlS = 19;
constexpr int ctrlZ = 26;
}  // namespace

// The handlers capture this, so the object must stay at its address for as long as the surface and
// the text boxes can call them.
KeyboardShortcuts::KeyboardShortcuts(SchedulerContext& context) : ctx_(context) {
    ctx_.surface().keyPreview = [this](int code) { preview(code); };
    ctx_.widgets().text("txtAppChiefComplaint").onKeyPress = [this](int code) {
        if (code == ctrlQ) ctx_.details().quickComments(true);
    };
    ctx_.widgets().text("txtAppComments").onKeyPress = [this](int code) {
        if (code == ctrlQ) ctx_.details().quickComments(false);
    };
}

void KeyboardShortcuts::preview(int code) {
    // A failing shortcut is reported here, so that its key still goes on to the widget.
    try {
        if (code == ctrlZ)
            ctx_.placement().mnoRefreshAllSchedules_Click();
        else if (code == ctrlO)
            ctx_.patient().cmdPatientSearch_Click();
        else if (code == ctrlS)
            ctx_.details().saveAdditionalAppInfo();
    } catch (const vb::VbError& e) {
        ctx_.platform().reportError(e);
    }
}

void KeyboardShortcuts::FocusControl() {
    // Enabling comes before the focus request, which fails if the field cannot take the focus.
    ctx_.setEnabled(true);
    ctx_.platform().setFocus(ctx_.widgets().text("txtAppChiefComplaint"));
}

void KeyboardShortcuts::declare(vb::DispatchTable<ctlScheduler>& t) {
    t.method("FocusControl", {}, [](ctlScheduler& c, std::vector<vb::Variant>&) {
        c.keyboard().FocusControl();
        return vb::Variant();
    });
}

}  // namespace ebron::control
