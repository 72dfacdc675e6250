/*
 * Compares a scheduler control before and after a step, or reads it in two ways, and words each
 * mismatch as a line of text. A snapshot taken before the step is held against the slots
 * afterwards, with the events a host recorded and the messages a user saw serving as excuses for
 * what has gone. The remaining checks need no earlier state: they read the host's list of events,
 * the sizes of widgets and day views, or the same values by name and by typed call. The checks
 * change nothing themselves and share no state, so they can run in any order once the step is
 * over.
 */
#pragma once

// What must hold after every step of a randomized sequence. Each check returns its violations as
// text, none when it holds.

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "appointments/AppointmentStatus.h"
#include "components/DayView.h"
#include "components/WeekView.h"
#include "control/HostProperties.h"
#include "control/PracticeHost.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "panel/AppointmentDetails.h"
#include "panel/PatientPanel.h"
#include "vb/Text.h"

namespace ebron::testing {

class SequenceInvariants {
  public:
    using Violations = std::vector<std::string>;

    /// What the slots held before a step.
    struct Snapshot {
        // Index 0 is slot 1. These are references to the appointments themselves, so after the
        // step removed() can be asked of those that left.
        std::array<std::vector<components::AppointmentRef>, 10> slots;
    };

    // Has to be taken before the step runs: conservation() looks at no appointment that is missing
    // here.
    static Snapshot snapshot(control::ctlScheduler& control) {
        Snapshot s;
        for (int i = 0; i < 10; ++i)
            s.slots[i] = control.context().dayView(i).appointmentSet().items();
        return s;
    }

    /// An appointment leaves a day view only through a removal the host was told of
    /// (ResourceBeforeRemove for its slot and key) or the user was shown (a "lost index"
    /// message), through a drag that the host was told of, that the user was shown, or that put
    /// it back, or through the reload of its slot (ResourceOnClick) or a reset of every slot
    /// (`slotsReset`).
    static Violations conservation(
        const Snapshot& before, control::ctlScheduler& control, const PracticeHost& host,
        const std::vector<headless::HeadlessPlatform::MessageRecord>& shown, bool slotsReset) {
        Violations out;
        // A reset may empty all slots at once, so nothing can be held against the step.
        if (slotsReset) return out;
        // Eleven entries let slot numbers 1 to 10 serve as indexes; entry 0 stays unused. These
        // are counts and not flags, because each message excuses one appointment.
        std::array<int, 11> lostOnRemove{};
        // Drags are counted for all slots together: one drag excuses one appointment, whichever
        // slot it left.
        int dragsAccounted = 0;
        for (const auto& m : shown) {
            int n = 0;
            // Fifteen letters at most and the closing zero fill the buffer exactly; the 15 in the
            // format has to change with its size.
            char what[16] = {};
            // Reads the slot number and the word after the dash: "Error(3-Remove" gives 3 and
            // "Remove". Messages of another form are passed over, and the range test keeps the
            // number within the array above.
            if (std::sscanf(m.text.c_str(), "Error(%d-%15[A-Za-z])", &n, what) != 2 || n < 1 ||
                n > 10)
                continue;
            if (std::string(what) == "Remove") ++lostOnRemove[n];
            if (std::string(what) == "Drag") ++dragsAccounted;
        }
        std::array<bool, 11> reloaded{};
        for (const auto& e : host.events) {
            if (e.name == "ResourceOnClick") {
                // The event's first argument is the slot number. A number outside 1 to 10 marks
                // nothing, which keeps the write inside the array.
                const int n = e.args[0].integer();
                if (n >= 1 && n <= 10) reloaded[n] = true;
            }
            // Adds to the same count as the drag messages, so a step with one such event and one
            // drag message can excuse two appointments.
            if (e.name == "ResourceAfterDrag") ++dragsAccounted;
        }
        for (int i = 0; i < 10; ++i) {
            const int n = i + 1;
            // The host replaces the content of a slot it reloads, so none of its old appointments
            // is looked at.
            if (reloaded[n]) continue;
            const auto& now = control.context().dayView(i).appointmentSet().items();
            // The excuses are tried in order, and those that are counted are used up. An
            // appointment added during the step is not in the snapshot and is not examined.
            for (const components::AppointmentRef& a : before.slots[i]) {
                if (!a->removed()) continue;
                // Slot and key together: a removal told for the same key in another slot excuses
                // nothing here.
                if (host.toldRemovals.contains({n, a->key()})) continue;
                // The message excuses just an appointment with a blank tag, and one each. With two
                // such appointments gone from slot 3 and one message for it, the second has to
                // find its excuse further down.
                if (vb::trim(a->tag()).empty() && lostOnRemove[n] > 0) {
                    --lostOnRemove[n];
                    continue;
                }
                // Takes one from the common count. After one drag, a second missing appointment
                // goes on to the last test.
                if (dragsAccounted > 0) {
                    --dragsAccounted;
                    continue;
                }
                // Comes last and uses up no count: it looks for a copy that is in the slot now and
                // was not there before.
                if (putBack(*a, before.slots[i], now)) continue;
                out.push_back("appointment " + describe(*a) + " left slot " + std::to_string(n) +
                              " and neither host nor user was told");
            }
        }
        return out;
    }

    /// Each hand-over event came while the control was disabled.
    static Violations handOver(const PracticeHost& host) {
        Violations out;
        // Whether the control was enabled was noted by the host; here each name it listed becomes
        // one violation.
        for (const std::string& name : host.handOverWhileEnabled)
            out.push_back(name + " was raised while the control was enabled");
        return out;
    }

    /// No width or height is negative, nor any top; lefts may be, for slots scrolled off to the
    /// left. The day views' own geometry has no negative size and sane overlap columns; with
    /// `changed`, only the day views for which it is true are looked at again.
    static Violations geometry(
        control::ctlScheduler& control,
        const std::function<bool(const components::DayView&)>& changed = nullptr) {
        Violations out;
        control::ControlWidgets& w = control.widgets();
        auto widget = [&](const ui::Widget& x) {
            // The left edge is not tested. One violation gives all three values, even when just
            // one of them is negative.
            if (x.width() < 0 || x.height() < 0 || x.top() < 0)
                out.push_back(label(x) + " has top " + number(x.top()) + ", width " +
                              number(x.width()) + ", height " + number(x.height()));
        };
        // The widgets are all looked at on each call; `changed` narrows down the day views alone.
        for (const ui::Widget* x : w.all()) widget(*x);
        for (const ui::Widget* x : w.weekWidgets()) widget(*x);
        auto look = [&](const components::DayView& view) {
            // Without a predicate every day view is examined.
            if (!changed || changed(view)) dayView(view, out);
        };
        // Seventeen day views in all: the ten slots, then the seven days of the week view.
        for (int i = 0; i < 10; ++i) look(control.context().dayView(i));
        for (int p = 0; p < 7; ++p) look(w.week.wvwWeekView->dayView(p));
        return out;
    }

    /// Which slots (by index) agreement() compares.
    using SlotSet = std::array<bool, 10>;
    // The default of agreement(): the members of all ten slots are compared.
    static SlotSet allSlots() {
        SlotSet all;
        all.fill(true);
        return all;
    }

    /// Every value read by name equals the same value read through the typed interface: the
    /// control's own members, and those of the slots in `slots`. `detailSlot` (0..9) is the slot
    /// whose appointments are compared member by member.
    static Violations agreement(control::ctlScheduler& control, int detailSlot,
                                const SlotSet& slots = allSlots()) {
        Violations out;
        // `note` tells a comparison of a name with something else than its typed read.
        auto same = [&](const std::string& what, const vb::Variant& byName,
                        const vb::Variant& typed, const char* note = "") {
            // A mismatch gives both values, so the text shows which of the two ways went astray.
            if (!(byName == typed))
                out.push_back(what + note + ": by name " + text(byName) + ", typed " + text(typed));
        };
        control::HostProperties& p = control.properties();
        // The empty argument list shared by the reads below, which take no arguments.
        std::vector<vb::Variant> none;
        for (int n = 1; n <= 10; ++n) {
            // The detail slot is compared even when `slots` leaves it out. With slot 4 alone in
            // `slots` and detailSlot 0, slots 1 and 4 are read.
            if (!slots[static_cast<std::size_t>(n - 1)] && n - 1 != detailSlot) continue;
            const SlotMembers& m = slotMembers()[static_cast<std::size_t>(n - 1)];
            components::DayView& dv = control.context().dayView(n - 1);
            same(m.date, control.get(m.date), p.ResourceDate(n));
            // Ties the typed value to the day view itself; otherwise two readings that are wrong
            // in the same way would pass as equal.
            same(m.date, p.ResourceDate(n), vb::Variant(dv.currentDate()), " and the day view");
            same(m.dayIncrement, control.get(m.dayIncrement), p.DayIncrement(n));
            same(m.value, control.get(m.value), p.ResourceValue(n));
            same(m.listIndex, control.get(m.listIndex), p.ResourceListIndex(n));
            same(m.valueListIndex, control.get(m.valueListIndex), p.ResourceValueListIndex(n));
            same(m.topIndex, control.get(m.topIndex), vb::Variant(dv.topIndex()));
            // The slot is passed as text, "1" to "10". What comes back must be the very object the
            // context holds, so addresses are compared and not contents.
            const vb::Variant view = control.call("GetDayView", {vb::Variant(m.number)});
            if (view.object().get() != &dv)
                out.push_back("GetDayView(" + m.number + ") by name is another object");
            same(m.number, dv.invoke("CurrentDate", vb::CallKind::Get, none),
                 vb::Variant(dv.currentDate()), ": CurrentDate");
            // The cast settles the width in which the typed value is wrapped for the comparison;
            // Count below does the same with 32 bits.
            same(m.number, dv.invoke("Increments", vb::CallKind::Get, none),
                 vb::Variant(static_cast<std::int16_t>(dv.increments())), ": Increments");
            same(m.number, dv.invoke("ScheduleActive", vb::CallKind::Get, none),
                 vb::Variant(dv.scheduleActive()), ": ScheduleActive");
            same(m.number, dv.invoke("Tag", vb::CallKind::Get, none), vb::Variant(dv.tag()),
                 ": Tag");
            components::AppointmentSet& set = dv.appointmentSet();
            same(m.number, set.invoke("Count", vb::CallKind::Get, none),
                 vb::Variant(static_cast<std::int32_t>(set.count())), ": Count");
            // Compares addresses again: an equal appointment that is a different object counts as
            // a mismatch.
            const vb::Variant selected =
                set.invoke("GetSelectedAppointment", vb::CallKind::Method, none);
            if (selected.object().get() != set.getSelectedAppointment().get())
                out.push_back("GetSelectedAppointment of slot " + m.number + " differs");
            // Asks about the times that the day view lists as selected; a slot with none selected
            // adds no comparison.
            for (vb::DateTime t : dv.selectedTimeSlots())
                same(m.timeSlotSelected, control.get(m.timeSlotSelected, {vb::Variant(t)}),
                     vb::Variant(p.ResourceTimeSlotSelected(n, t)), " of a selected time slot");
            // Eight reads for each appointment would add up over ten slots, so a call goes into
            // the members of one slot; a caller can vary `detailSlot` from step to step to cover
            // them all.
            if (n - 1 != detailSlot) continue;
            for (const components::AppointmentRef& a : set.items()) {
                const std::string who =
                    "appointment " + std::to_string(a->key()) + " of slot " + m.number;
                auto member = [&](const char* name) {
                    return a->invoke(name, vb::CallKind::Get, none);
                };
                same(who, member("Key"), vb::Variant(a->key()), ": Key");
                same(who, member("Description"), vb::Variant(a->description()), ": Description");
                same(who, member("StartDateTime"), vb::Variant(a->startDateTime()),
                     ": StartDateTime");
                same(who, member("EndDateTime"), vb::Variant(a->endDateTime()), ": EndDateTime");
                same(who, member("Tag"), vb::Variant(a->tag()), ": Tag");
                same(who, member("Color"), vb::Variant(a->color()), ": Color");
                same(who, member("Selected"), vb::Variant(a->selected()), ": Selected");
                // The status is asked of the control, with the appointment as the argument, and
                // not of the appointment itself.
                same(who, control.call("GetStatus", {vb::Variant(a)}),
                     vb::Variant(control.status().GetStatus(a)), ": GetStatus");
            }
        }
        for (const std::string& name : controlMembers()) {
            vb::Variant typed;
            // The order matters: "AppointmentTypeID" also begins with "App" and would be looked up
            // among the details if the prefix were tested first. What matches no branch is read
            // from the patient panel.
            if (name == "UserControlEnabled")
                typed = vb::Variant(p.UserControlEnabled());
            else if (name == "ResourceNumber")
                typed = vb::Variant(p.ResourceNumber());
            else if (name == "AppointmentTypeID")
                typed = vb::Variant(p.AppointmentTypeID());
            else if (name == "ccConfirmed")
                typed = vb::Variant(control.state().ccConfirmed);
            else if (name.starts_with("App"))
                typed = vb::Variant(control.details().field(name));
            else
                typed = vb::Variant(control.patient().property(name));
            same(name, control.get(name), typed);
        }
        // Checks the typed value against the state the control works with, as is done for the date
        // of each slot.
        same("UserControlEnabled", vb::Variant(p.UserControlEnabled()),
             vb::Variant(control.context().enabled()), " and the control's enabled state");
        return out;
    }

    // Gives key, text, tag and start, such as 12 "Checkup" [P9] and the date text. The quotes and
    // brackets make a blank text or tag visible in a violation.
    static std::string describe(const components::PVAppointment& a) {
        return std::to_string(a.key()) + " \"" + a.description() + "\" [" + a.tag() + "] " +
               a.startDateTime().generalText();
    }

  private:
    /// The names of one slot's members, made once.
    struct SlotMembers {
        // The number is kept as text, the form in which GetDayView is given it.
        std::string number, date, dayIncrement, value, listIndex, valueListIndex, topIndex,
            timeSlotSelected;
    };
    static const std::array<SlotMembers, 10>& slotMembers() {
        // Built at the first call and kept, so that checks after every step do not put the same
        // eighty strings together again.
        static const std::array<SlotMembers, 10> members = [] {
            std::array<SlotMembers, 10> m;
            for (int n = 1; n <= 10; ++n) {
                const std::string N = std::to_string(n);
                // Filled by position, so the order must match the fields of SlotMembers; as all
                // are strings, a swap would still compile. For 3 the names include "Resource3Date"
                // and "DayIncrement3", with the number at the end in the latter.
                m[static_cast<std::size_t>(n - 1)] = {N,
                                                      "Resource" + N + "Date",
                                                      "DayIncrement" + N,
                                                      "Resource" + N + "Value",
                                                      "Resource" + N + "ListIndex",
                                                      "Resource" + N + "ValueListIndex",
                                                      "Resource" + N + "TopIndex",
                                                      "Resource" + N + "TimeSlotSelected"};
            }
            return m;
        }();
        return members;
    }
    static const std::vector<std::string>& controlMembers() {
        // A name added here is read through the branches in agreement(): one beginning with "App"
        // from the details, any other from the patient panel unless it gets a branch of its own.
        static const std::vector<std::string> members{"UserControlEnabled",
                                                      "ResourceNumber",
                                                      "AppointmentTypeID",
                                                      "ccConfirmed",
                                                      "AppComments",
                                                      "AppChiefComplaint",
                                                      "AppPriorAuthNum",
                                                      "AppRefProvider",
                                                      "AppStatus",
                                                      "AppStartDateTime",
                                                      "AppEndDateTime",
                                                      "AppDescription",
                                                      "AppAppointmentId",
                                                      "AppRecurrenceId",
                                                      "AppKey",
                                                      "PatEID",
                                                      "PatName",
                                                      "PatChartNumber",
                                                      "PatDOD"};
        return members;
    }

    /// A copy with the same text, times and identity string, new in the slot: a drop the
    /// control reversed.
    static bool putBack(const components::PVAppointment& a,
                        const std::vector<components::AppointmentRef>& before,
                        const std::vector<components::AppointmentRef>& now) {
        for (const components::AppointmentRef& b : now) {
            // Leaves out what was in the slot before the step; otherwise a twin with the same text
            // and times that never moved would excuse the loss.
            bool isNew = true;
            for (const components::AppointmentRef& old : before)
                if (old == b) isNew = false;
            // The key is not compared, since the copy is an object of its own and may have another
            // one.
            if (isNew && b->description() == a.description() && b->tag() == a.tag() &&
                b->startDateTime() == a.startDateTime() && b->endDateTime() == a.endDateTime())
                return true;
        }
        return false;
    }

    static void dayView(const components::DayView& view, Violations& out) {
        // Taken once, so that the caption, rows and boxes examined below belong to the same
        // layout.
        const components::DayViewGeometry g = view.geometry();
        // A size of zero passes; it is a side below zero that counts.
        auto negative = [](const components::PixelRect& r) { return r.width < 0 || r.height < 0; };
        auto report = [&](const components::PixelRect& r, const std::string& what) {
            out.push_back(label(view) + " " + what + " is " + std::to_string(r.width) + " x " +
                          std::to_string(r.height) + " pixels");
        };
        if (g.width < 0 || g.height < 0) out.push_back(label(view) + " has a negative size");
        if (negative(g.caption)) report(g.caption, "caption");
        if (negative(g.ruler)) report(g.ruler, "ruler");
        for (const auto& row : g.rows) {
            if (negative(row.rect)) report(row.rect, "row " + std::to_string(row.index));
            // Valid rows run from 0 to slotsPerDay() - 1: with 96 slots in a day, 95 is the last
            // and 96 is reported.
            if (row.index < 0 || row.index >= view.slotsPerDay())
                out.push_back(label(view) + " shows a row " + std::to_string(row.index));
        }
        for (const auto& box : g.boxes) {
            // A function, so that the key is turned into text just for a box that is reported.
            auto key = [&] { return std::to_string(box.appointment->key()); };
            if (negative(box.rect)) report(box.rect, "box of appointment " + key());
            // A box needs at least one column and a place within them: with 2 columns, 0 and 1 are
            // valid and 2 is reported.
            if (box.columns < 1 || box.column < 0 || box.column >= box.columns)
                out.push_back(label(view) + " puts appointment " + key() + " in column " +
                              std::to_string(box.column) + " of " + std::to_string(box.columns));
        }
    }

    static std::string label(const ui::Widget& w) {
        // A negative index marks a widget outside any control array, which is given by name alone;
        // an element of an array reads like "cmbResource(3)".
        return w.index() < 0 ? w.name() : w.name() + "(" + std::to_string(w.index()) + ")";
    }
    static std::string number(float v) {
        char buffer[32];
        // Prints without trailing zeros, so a width of -10 reads "-10".
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
        return buffer;
    }
    static std::string text(const vb::Variant& v) {
        // An object is given by its type name, because ScriptText::value() writes the same null
        // appointment for every object.
        if (v.isObject()) return v.typeName();
        return ScriptText::value(v);
    }
};

}  // namespace ebron::testing
