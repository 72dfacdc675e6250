/*
 * Answers the events of the day views: it moves the focus, opens the popup menus, questions
 * removals, follows date changes and reports the user's edits to the host. A reported edit takes
 * one path: the control is disabled, the detail panel is filled, then the event is raised. A drag
 * spans several events that share the control state. beforeDrag records the appointment,
 * beforeRemove lets its removal pass, appointmentAdded accepts or undoes the drop, and afterDrag
 * restores identity, status and length. Most handlers work on the view that raised the event,
 * while loading and deleting use the focused slot.
 */
#include "appointments/DayViewInteraction.h"

#include <utility>

#include <optional>

#include "appointments/AppointmentPlacement.h"
#include "appointments/AppointmentStatus.h"
#include "appointments/PatientBooking.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "grid/DateNavigation.h"
#include "grid/TimeSlots.h"
#include "panel/AppointmentDetails.h"
#include "vb/Convert.h"
#include "vb/Text.h"

namespace ebron::appointments {

namespace {

constexpr std::int16_t rightButton = 2;
// MouseUp reports twips; HitTest takes pixels of a 96 dpi screen.
// A general date text longer than "mm/dd/yyyy" carries a time of day.
constexpr std::size_t dateOnlyTextLength = 10;

// A Tag of spaces alone counts as unidentified.
bool identified(const components::PVAppointment& a) {
    return !vb::trim(a.tag()).empty();
}

// Indices count from 0 and the host's slot numbers from 1, so index 0 gives "1".
std::string slotNumberText(int index) {
    return std::to_string(index + 1);
}

}  // namespace

// The day views get a plain pointer to this object, which is why the destructor has to take it
// back.
DayViewInteraction::DayViewInteraction(control::SchedulerContext& context) : ctx_(context) {
    for (const auto& dv : ctx_.widgets().dvwResource) dv->setListener(this);
}

DayViewInteraction::~DayViewInteraction() {
    // A host may hold a day view beyond the control's life.
    for (const auto& dv : ctx_.widgets().dvwResource) dv->setListener(nullptr);
}

// Index 2 with "Drag" gives "Error(3-Drag): this appointment has lost index".
void DayViewInteraction::lostIndex(int index, const char* what) {
    ctx_.message("Error(" + slotNumberText(index) + "-" + what +
                 "): this appointment has lost index");
}

// Callers raise their host event straight after this, so the panel already describes the
// appointment when the host is told. Nothing here enables the control again.
void DayViewInteraction::handOver(const components::AppointmentRef& a) {
    ctx_.setEnabled(false);
    ctx_.placement().SetCurrentApp(a);
}

void DayViewInteraction::click(components::DayView& dv) {
    ctx_.booking().refillTypeItems(dv.index());
}

void DayViewInteraction::appointmentAdded(components::DayView& dv,
                                          const components::AppointmentRef& a) {
    // The flag is read and cleared in one step, before any return, so a later add is not taken for
    // the end of this drag.
    const bool drop = std::exchange(dropPending_, false);
    if (vb::trim(a->description()).empty()) {
        dv.cancelAction();
        // A dropped appointment without text would otherwise be gone from both day views
        // with nobody told: it goes back where the drag began.
        if (drop) putBackDragged();
        return;
    }
    if (dv.scheduleActive() != 0) return;
    // A drop onto a slot without a resource: the appointment goes back where the drag began.
    dv.cancelAction();
    putBackDragged();
}

// Rebuilds the appointment in its source slot from the reference saved by beforeDrag. It adds to
// the set directly, not through AddAppointment, because the saved text already carries any " (R)"
// and would get a second one. An empty saved status leaves the new copy's colour as created.
void DayViewInteraction::putBackDragged() {
    control::ControlState& s = ctx_.state();
    const components::AppointmentRef dragged = s.draggedAppointment;
    if (!dragged) return;
    components::DayView& source = ctx_.dayView(s.dragSourceSlotNumber);
    const components::AppointmentRef copy = source.appointmentSet().add(
        dragged->description(), dragged->startDateTime(), dragged->endDateTime());
    copy->setTag(dragged->tag());
    ctx_.status().SetStatus(copy, s.draggedStatus);
}

void DayViewInteraction::beforeRemove(components::DayView& dv,
                                      const components::AppointmentRef& a) {
    control::ControlState& s = ctx_.state();
    const int i = dv.index();
    // During a drag the removal is part of the move and passes without a question. Otherwise an
    // identified appointment needs a Yes: the host is then told and the removal goes on, while No
    // cancels it.
    if (!s.dragInProgress) {
        if (identified(*a)) {
            const ui::MessageAnswer answer = ctx_.platform().messageBox(
                "Are you sure you want to remove this appointment", ui::MessageButtons::YesNo, "");
            if (answer == ui::MessageAnswer::Yes) {
                handOver(a);
                ctx_.events().ResourceBeforeRemove(ctx_.resourceValue(i), slotNumberText(i));
            } else {
                dv.cancelAction();
            }
        } else {
            lostIndex(i, "Remove");
        }
    }
    // Cleared after one removal, so the next one is questioned again.
    s.dragInProgress = false;
}

void DayViewInteraction::mouseUp(components::DayView& dv, std::int16_t button, std::int16_t,
                                 float x, float y) {
    const int i = dv.index();
    // Any button moves the focus, even when no menu follows. The menu commands rely on this, since
    // deleting looks in the focused slot.
    ctx_.setFocusedSlot(i);
    if (dv.scheduleActive() != 1 || button != rightButton) return;
    // Back to pixels with the screen's own metrics, so that the hit test finds what the day
    // view drew under the pointer on any screen (15 twips a pixel at 96 dpi).
    const int px = static_cast<int>(vb::roundHalfEven(x / ctx_.platform().twipsPerPixelX()));
    // At 15 twips a pixel, a y of 300 twips gives pixel 20.
    const int py = static_cast<int>(vb::roundHalfEven(y / ctx_.platform().twipsPerPixelY()));
    control::ControlWidgets& w = ctx_.widgets();
    const components::AppointmentRef a = dv.appointmentSet().hitTest(px, py);
    if (!a) {
        ctx_.platform().popupMenu(*w.mnuRightClickScheduler);
        return;
    }
    // Stored before the menu opens because the status and delete items act on this reference, not
    // on the day view's selection.
    ctx_.state().rightClickedAppointment = a;
    // Part 1 is the recurrence ID: "12~5~P7" gives "5" and the Edit caption, "12~~P7" gives "" and
    // the Add caption.
    const std::string recurrenceId = AppointmentPlacement::identityPart(a->tag(), 1);
    w.menuItem("mnoAddEditRecurrenceApp")
        ->setCaption(vb::trim(recurrenceId).empty() ? "Add Recurrence" : "Edit Recurrence");
    ctx_.status().CheckCurrentAppStatus(a);
    ctx_.platform().popupMenu(*w.mnuRightClickSchedulerApp);
}

void DayViewInteraction::selectionChange(components::DayView& dv) {
    if (dv.scheduleActive() == 0) return;
    // The focus has to move first, because the call below looks up the selected appointment
    // through the focused slot.
    ctx_.setFocusedSlot(dv.index());
    ClearAdditionalAppInfoOnSelect();
}

void DayViewInteraction::dblClick(components::DayView&) {
    cmdLoad_Click();
}

// Creating an appointment inside the day view itself is always refused.
void DayViewInteraction::beforeNewAppointment(components::DayView& dv) {
    dv.cancelAction();
}

// Editing in place is refused in the same way, whichever appointment it is.
void DayViewInteraction::beforeEditAppointment(components::DayView& dv,
                                               const components::AppointmentRef&) {
    dv.cancelAction();
}

void DayViewInteraction::dateChange(components::DayView& dv, vb::DateTime previous) {
    control::ControlState& s = ctx_.state();
    // Date changes made while the control is loading must not clear slots or raise host events.
    if (s.loading) return;
    const int i = dv.index();
    control::ControlWidgets& w = ctx_.widgets();
    ctx_.dates().ResetCalendar(previous);
    for (int j = 0; j < control::slotCount; ++j) {
        if (j == i) continue;
        // Read afresh for every j: a move below is itself a date change, handled nested.
        if (w.cmbResource[j]->text() == w.cmbResource[i]->text() &&
            ctx_.dayView(j).currentDate() == dv.currentDate()) {
            // Keeps one resource from showing the same day in two slots by stepping on in the
            // direction of travel. Moving from the 5th to the 6th while another slot shows that
            // resource on the 6th goes to the 7th; moving back from the 6th to an occupied 5th
            // goes to the 4th.
            dv.setCurrentDate(dv.currentDate().addDays(previous > dv.currentDate() ? -1 : 1));
        }
    }
    w.calCalendar->setDateMarked(dv.currentDate(), true);
    // The old day's appointments and template count go before the event, so whatever the host adds
    // in answer to it is not wiped.
    dv.appointmentSet().clear();
    s.slots[i].templateCount = 0;
    ctx_.events().ResourceOnClick(static_cast<std::int16_t>(i + 1), ctx_.resourceValue(i),
                                  vb::Variant(dv.currentDate()));
}

void DayViewInteraction::timeSlotSelect(components::DayView& dv, vb::DateTime start) {
    ctx_.timeSlots().timeSlotSelected(dv.index(), start);
}

// An unidentified appointment only brings up the message; the host cannot be told which one was
// resized, so no event is raised.
void DayViewInteraction::afterResize(components::DayView& dv, const components::AppointmentRef& a) {
    const int i = dv.index();
    if (!identified(*a)) {
        lostIndex(i, "Resize");
        return;
    }
    handOver(a);
    ctx_.events().ResourceAfterResize(ctx_.resourceValue(i), slotNumberText(i));
}

void DayViewInteraction::beforeDrag(components::DayView& dv, const components::AppointmentRef& a) {
    control::ControlState& s = ctx_.state();
    control::ControlWidgets& w = ctx_.widgets();
    s.draggedAppointment = a;
    // For the length of the drag this field carries the whole Tag, not just the appointment ID,
    // and afterDrag reads it back from there.
    w.text("txtAppAppointmentId").setText(a->tag());
    // The length is kept in minutes: 9:00 to 9:45 is stored as "45".
    w.text("txtAppDuration")
        .setText(
            std::to_string(vb::DateTime::minutesBetween(a->startDateTime(), a->endDateTime())));
    // Saved as a name, since afterDrag and putBackDragged both restore the colour through
    // SetStatus.
    s.draggedStatus = ctx_.status().GetStatus(a);
    // The day view's own removal of the appointment from its old place asks nothing.
    s.dragInProgress = true;
    s.dragSourceSlotNumber = slotNumberText(dv.index());
    dropPending_ = true;
}

void DayViewInteraction::afterDrag(components::DayView& dv, const components::AppointmentRef& a) {
    control::ControlState& s = ctx_.state();
    control::ControlWidgets& w = ctx_.widgets();
    const int i = dv.index();
    // The Tag must be read back before handOver, which overwrites this field with the first part
    // alone.
    a->setTag(w.text("txtAppAppointmentId").text());
    ctx_.status().SetStatus(a, s.draggedStatus);
    // The end is worked out again from the new start: "45" with a drop at 14:00 ends at 14:45. An
    // empty field leaves the end as the day view set it.
    const std::string& duration = w.text("txtAppDuration").text();
    if (!duration.empty())
        a->setEndDateTime(a->startDateTime().addMinutes(vb::clng(vb::Variant(duration))));
    if (!identified(*a)) {
        lostIndex(i, "Drag");
        return;
    }
    handOver(a);
    ctx_.events().ResourceAfterDrag(ctx_.resourceValue(i), slotNumberText(i));
    // The drag-in-progress flag stays clear: the drag's one removal has already been answered,
    // and setting it would let the user's next removal go through unasked.
}

// General text leaves out the time at midnight, so such a top is skipped and the time remembered
// earlier stays.
void DayViewInteraction::topTimeChange(components::DayView& dv, vb::DateTime top) {
    const std::string text = top.generalText();
    if (text.size() > dateOnlyTextLength) ctx_.state().slots[dv.index()].rememberedTopTime = text;
}

// The last appointment type is forgotten even when nothing is selected. An unidentified selection
// is still handed over and reported, but leaves the loaded appointment ID unchanged.
void DayViewInteraction::cmdLoad_Click() {
    control::ControlState& s = ctx_.state();
    s.lastAppointmentType.clear();
    const std::string slot = ctx_.focusedSlotText();
    const components::AppointmentRef a =
        ctx_.dayView(slot).appointmentSet().getSelectedAppointment();
    if (!a) return;
    if (identified(*a)) s.loadedAppointmentId = AppointmentPlacement::identityPart(a->tag(), 0);
    handOver(a);
    ctx_.events().AppointmentSelected(slot);
}

vb::Variant DayViewInteraction::ClearAdditionalAppInfoOnSelect() {
    const components::AppointmentRef a =
        ctx_.dayView(ctx_.focusedSlotText()).appointmentSet().getSelectedAppointment();
    if (!a) return {};
    const std::string& keyText = ctx_.widgets().text("txtAppKey").text();
    // A key field that holds no number holds no appointment's key.
    const std::optional<double> key = vb::parseNumber(keyText);
    // The comparison is by number, not by text. With key 12 selected, a field of "12" keeps the
    // additional information, while "15", "" or "abc" clears it.
    if (keyText.empty() || !key || *key != a->key()) ctx_.details().ClearAdditionalAppInfo();
    return {};
}

// The key is looked up in the focused slot, which mouseUp set in the same right click that stored
// the appointment. Keys are unique only within a day view, so the two must belong together.
void DayViewInteraction::mnoDeleteApp_Click() {
    const components::AppointmentRef a = ctx_.state().rightClickedAppointment;
    if (!a) return;
    ctx_.dayView(ctx_.focusedSlotIndex()).appointmentSet().remove(a->key());
}

// Only these three members are offered by name; the event handlers above are reached through the
// listener.
void DayViewInteraction::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using Args = std::vector<vb::Variant>;
    auto self = [](control::ctlScheduler& c) -> DayViewInteraction& { return c.interaction(); };
    t.method("cmdLoad_Click", {}, [=](control::ctlScheduler& c, Args&) {
        self(c).cmdLoad_Click();
        return vb::Variant();
    });
    t.method("ClearAdditionalAppInfoOnSelect", {}, [=](control::ctlScheduler& c, Args&) {
        return self(c).ClearAdditionalAppInfoOnSelect();
    });
    t.method("mnoDeleteApp_Click", {}, [=](control::ctlScheduler& c, Args&) {
        self(c).mnoDeleteApp_Click();
        return vb::Variant();
    });
}

}  // namespace ebron::appointments
