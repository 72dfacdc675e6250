/*
 * Books the patient whose EID is in txtPatEID into the time block selected in the focused slot.
 * Untyped and typed bookings both end in schedulePatientAppointment, which checks the input and
 * adds the appointment; a typed one first takes duration, texts and type ID from its menu item's
 * tag. That tag is a copy of one entry of the day view's tag, which SetAppointmentType writes and
 * refillTypeItems splits, so a changed list reaches the menu only at the next refill. The
 * next-available requests book nothing and only raise an event.
 */
#include "appointments/PatientBooking.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "appointments/AppointmentPlacement.h"
#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "grid/TimeSlots.h"
#include "vb/Convert.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::appointments {

namespace {

constexpr int typeItemCount = 50;

// Field k of a type entry; an entry with fewer fields gives "" for the missing ones.
std::string typeField(const std::vector<std::string>& fields, std::size_t k) {
    return k < fields.size() ? fields[k] : std::string();
}

// A duration as VB reads numeric text, whole and from 1 up to the largest Long.
bool isWholeMinutes(const std::string& duration) {
    // Text that parses to no number fails at once; "15" passes, while "0", "-5" and "7.5" do not.
    // The upper bound keeps an accepted duration within the Long that schedulePatientAppointment
    // converts it to.
    const std::optional<double> minutes = vb::parseNumber(duration);
    return minutes && *minutes >= 1 && *minutes <= std::numeric_limits<std::int32_t>::max() &&
           std::floor(*minutes) == *minutes;
}

}  // namespace

// The handlers keep this object's address, so it must stay where it was built and outlive every
// click that can still reach them.
PatientBooking::PatientBooking(control::SchedulerContext& context) : ctx_(context) {
    control::ControlWidgets& w = ctx_.widgets();
    w.menuItem("mnoSchedulePatientGeneral")->onClick = [this] {
        mnoSchedulePatientGeneral_Click();
    };
    for (int k = 1; k <= typeItemCount; ++k) {
        // k is captured by value, so each item keeps its own index; a reference would refer to a
        // loop variable that is gone by the time of the click.
        w.menuItem("mnoSchedulePatientType", k)->onClick = [this, k] {
            mnoSchedulePatientType_Click(static_cast<std::int16_t>(k));
        };
    }
    w.menuItem("mnoFindNextAvailable")->onClick = [this] { mnoFindNextAvailable_Click(); };
    w.menuItem("mnoFindNextAvailableApp")->onClick = [this] { mnoFindNextAvailableApp_Click(); };
}

std::string PatientBooking::merge(const std::string& defaultText, const std::string& text) {
    if (text.empty()) return defaultText;
    if (defaultText.empty()) return text;
    // Keeps repeated bookings from piling up the default: "Bring card" merged into "Call first"
    // gives "Bring card.  Call first", and merging "Bring card" into that result returns it
    // unchanged.
    if (vb::contains(text, defaultText)) return text;
    const bool endsWithStop = vb::right(defaultText, 1) == ".";
    return defaultText + (endsWithStop ? "  " : ".  ") + text;
}

// Must run before the fields are read for merging, otherwise text left from an earlier appointment
// would enter the new one. The flag is only read here, so it stays in force for later bookings.
void PatientBooking::clearCommentsWhenFlagged() {
    if (!ctx_.state().clearComments) return;
    ctx_.widgets().text("txtAppComments").setText("");
    ctx_.widgets().text("txtAppChiefComplaint").setText("");
}

// An empty argument means "not given". The patient, resource and time block checks all come before
// the first change made here, so a refused booking adds no appointment and leaves the control
// enabled.
void PatientBooking::schedulePatientAppointment(const std::string& duration,
                                                const std::string& comments,
                                                const std::string& chiefComplaint,
                                                const std::string& typeId) {
    control::ControlWidgets& w = ctx_.widgets();
    const std::string slotNumber = ctx_.focusedSlotText();
    components::DayView& dayView = ctx_.dayView(slotNumber);
    const std::string resource = ctx_.focusedResourceValue();

    if (vb::trim(w.text("txtPatEID").text()).empty()) {
        ctx_.message("You must select a patient");
        return;
    }
    if (vb::trim(resource).empty()) {
        ctx_.message("You must select a resource in order to schedule a patient");
        return;
    }
    const vb::DateTime slot = ctx_.timeSlots().getSelectedTimeSlot(dayView);
    const vb::DateTime date = dayView.currentDate();
    // Only the hour and minute come from the selected slot; the day comes from the day view, so
    // whatever date the slot value carries has no effect on the booking.
    const vb::DateTime start =
        vb::DateTime::fromParts(date.year(), date.month(), date.day(), slot.hour(), slot.minute());
    if (!ctx_.state().timeSlotFound) {
        ctx_.message(
            "You must first select a start time block on the schedule before scheduling a "
            "patient.");
        return;
    }
    // From a 9:00 start, an empty duration with a 15-minute interval ends at 9:15, and "40" ends
    // at 9:40. The typed path has already passed isWholeMinutes, so the conversion gets a whole
    // number in range.
    const std::int32_t minutes = duration.empty() ? grid::TimeSlots::IntervalInMinutes(dayView)
                                                  : vb::clng(vb::Variant(duration));
    const vb::DateTime end = start.addMinutes(minutes);

    // Empty texts leave the fields as they are. Overwriting loses nothing for a typed booking,
    // because its texts were merged with the fields' content beforehand.
    if (!comments.empty()) w.text("txtAppComments").setText(comments);
    if (!chiefComplaint.empty()) w.text("txtAppChiefComplaint").setText(chiefComplaint);
    // A new booking belongs to no series, so a recurrence ID left from an earlier appointment must
    // not stay in the field.
    w.text("txtAppRecurrenceId").setText("");
    const components::AppointmentRef a =
        dayView.appointmentSet().add(w.text("txtPatName").text(), start, end);
    w.text("txtAppPatEID").setText(w.text("txtPatEID").text());
    ctx_.setEnabled(false);
    ctx_.placement().SetCurrentApp(a);
    ctx_.state().lastAppointmentType = typeId;
    a->setSelected(true);
    // Raised last, when the appointment exists, is current and selected, and the type is stored,
    // so a host handler finds the booking complete. The control is still disabled as far as this
    // method goes; nothing here enables it again.
    ctx_.events().AddApptWithPatient(slotNumber, resource);
}

vb::Variant PatientBooking::ScheduleApp() {
    clearCommentsWhenFlagged();
    schedulePatientAppointment("", "", "", "");
    return {};
}

void PatientBooking::mnoSchedulePatientGeneral_Click() {
    ScheduleApp();
}

void PatientBooking::mnoSchedulePatientType_Click(std::int16_t index) {
    if (index < 1 || index > typeItemCount) throw vb::VbError(vb::err::SubscriptOutOfRange);
    const ui::MenuItem* item = ctx_.widgets().menuItem("mnoSchedulePatientType", index);
    const std::string entry = item->tag();
    // A type item without an entry behaves like the "General" item.
    if (entry.empty()) {
        ScheduleApp();
        return;
    }
    // "Checkup|30|Fasting||T2" gives duration "30", default comment "Fasting", no default
    // complaint and type ID "T2"; with no default, merge returns the complaint field's own text.
    const std::vector<std::string> fields = vb::split(entry, "|");
    const std::string duration = typeField(fields, 1);
    // Refused before anything changes, the clear-comments emptying included.
    if (!duration.empty() && !isWholeMinutes(duration)) {
        ctx_.message(badDurationMessage);
        return;
    }
    clearCommentsWhenFlagged();
    control::ControlWidgets& w = ctx_.widgets();
    const std::string comments = merge(typeField(fields, 2), w.text("txtAppComments").text());
    const std::string chiefComplaint =
        merge(typeField(fields, 3), w.text("txtAppChiefComplaint").text());
    schedulePatientAppointment(duration, comments, chiefComplaint, typeField(fields, 4));
}

void PatientBooking::SetAppointmentType(const std::string& strTypeInfo,
                                        const std::string& strResourceNumber) {
    // The list is stored without being checked; a bad duration in it shows only when its menu item
    // is clicked.
    ctx_.dayView(strResourceNumber).setTag(strTypeInfo);
}

void PatientBooking::refillTypeItems(int index) {
    control::ControlWidgets& w = ctx_.widgets();
    // All items are hidden first, so a list shorter than the previous one leaves none of the old
    // entries visible.
    for (int k = 1; k <= typeItemCount; ++k)
        w.menuItem("mnoSchedulePatientType", k)->setVisible(false);
    const std::vector<std::string> entries = vb::split(ctx_.dayView(index).tag(), "~");
    // The menu holds 50 type items; further entries are not offered.
    const std::size_t offered = std::min<std::size_t>(entries.size(), typeItemCount);
    for (std::size_t k = 0; k < offered; ++k) {
        // Entries count from 0 and menu items from 1, so entry 0 goes to item 1 and entry 49 to
        // item 50. The tag gets the whole entry, caption included, because the click handler
        // splits it again with the same field numbers.
        ui::MenuItem& item = *w.menuItem("mnoSchedulePatientType", static_cast<int>(k) + 1);
        item.setVisible(true);
        item.setCaption(typeField(vb::split(entries[k], "|"), 0));
        item.setTag(entries[k]);
    }
}

vb::Variant PatientBooking::NextAvailableClick() {
    const std::string resource = ctx_.focusedResourceValue();
    const std::string slotNumber = ctx_.focusedSlotText();
    // Unlike a booking, this request is not refused when the resource is blank or no time block is
    // selected.
    ctx_.events().NextAvailable(resource, slotNumber);
    return {};
}

void PatientBooking::mnoFindNextAvailable_Click() {
    NextAvailableClick();
}

void PatientBooking::mnoFindNextAvailableApp_Click() {
    NextAvailableClick();
}

void PatientBooking::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    // Each entry below copies this helper, so the stored functions stay usable after declare
    // returns and find the booking object of whichever control is called.
    auto self = [](control::ctlScheduler& c) -> PatientBooking& { return c.booking(); };
    t.method("ScheduleApp", {},
             [=](control::ctlScheduler& c, Args&) { return self(c).ScheduleApp(); });
    t.method("SetAppointmentType",
             {{"strTypeInfo", ParamType::String, false},
              {"strResourceNumber", ParamType::String, false}},
             [=](control::ctlScheduler& c, Args& a) {
                 self(c).SetAppointmentType(a[0].string(), a[1].string());
                 return Variant();
             });
    t.method("NextAvailableClick", {},
             [=](control::ctlScheduler& c, Args&) { return self(c).NextAvailableClick(); });
    t.method("mnoFindNextAvailable_Click", {}, [=](control::ctlScheduler& c, Args&) {
        self(c).mnoFindNextAvailable_Click();
        return Variant();
    });
    t.method("mnoFindNextAvailableApp_Click", {}, [=](control::ctlScheduler& c, Args&) {
        self(c).mnoFindNextAvailableApp_Click();
        return Variant();
    });
}

}  // namespace ebron::appointments
