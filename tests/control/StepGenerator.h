/*
 * Turns a seeded stream of random numbers into steps that a SequenceRunner can run. next() goes
 * through draw(), which looks at the runner's control first: an open menu mostly gets a choice, a
 * disabled control is often enabled again, and otherwise hostCall() or userAction() builds the
 * step from shared helpers for slots, keys and times. Nothing here runs a step. The caller runs
 * each one on the same runner before asking for the next, or the next draw sees the old state. A
 * sequence thus follows from the seed together with how the control responded.
 */
#pragma once

// Draws the next step of a randomized sequence from the control's state: user actions on what
// the screen shows (visible slots, their appointments, the open popup menu, the lists' entries)
// and host calls a practice application makes, each host call through the typed interface or by
// name at random. Some steps aim at nothing (a key no slot holds, an entry that is not there),
// as a hurried user or a careless host does.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "appointments/AppointmentPlacement.h"
#include "appointments/DayViewInteraction.h"
#include "appointments/PatientBooking.h"
#include "control/HostProperties.h"
#include "control/KeyboardShortcuts.h"
#include "control/SequenceRunner.h"
#include "control/SequenceStep.h"
#include "control/ctlScheduler.h"
#include "grid/DateNavigation.h"
#include "grid/ScheduleLayout.h"
#include "grid/TimeSlots.h"
#include "resources/ResourcePickers.h"
#include "vb/Text.h"

namespace ebron::testing {

// Keeps no model of the control: menus, lists and appointments are read afresh for each draw, and
// the one thing remembered between draws is the pending time selection in selected_.
class StepGenerator {
  public:
    // The runner is held by reference and must outlive the generator. The engine's numbers are
    // fixed by the standard, but those of uniform_int_distribution are not, so one seed may give
    // another sequence under another standard library.
    StepGenerator(SequenceRunner& runner, std::uint32_t seed) : runner_(runner), random_(seed) {}

    SequenceStep next() {
        SequenceStep s = draw();
        // Drawn for every step, user actions included, because the practice host answers events
        // during those too. The seed travels in the step, so a replayed step starts the host from
        // the same seed.
        s.hostSeed = static_cast<std::uint32_t>(random_());
        return s;
    }

  private:
    using Kind = SequenceStep::Kind;
    using Value = HostCommand::Value;

    control::ctlScheduler& control() { return runner_.control(); }

    // Both ends are included, and lo must not exceed hi; callers that index a list check first
    // that it is not empty.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // True for the values 0 to percent - 1 out of 0 to 99: chance(30) holds for 0 to 29, chance(0)
    // for none.
    bool chance(int percent) { return uniform(0, 99) < percent; }
    // The vector must not be empty, since the upper bound would be -1. The result refers into the
    // vector, so a pick from a temporary has to be copied within the same statement, as the
    // callers of pick(visibleOrFirst()) do.
    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(uniform(0, static_cast<int>(from.size()) - 1))];
    }

    SequenceStep draw() {
        // The menu comes first because it may close or change with the next action. In the other
        // quarter of the draws the step ignores the open menu, so actions and host calls also
        // arrive while it is up.
        if (runner_.platform().openMenu() && chance(75)) return menuChoice();
        const bool enabled = control().context().enabled();
        // The remaining 55% go on below, so a disabled control still receives user actions and
        // host calls: about 16.5% host calls and 38.5% user actions when no menu is open.
        if (!enabled && chance(45)) return enableAgain();
        if (chance(30)) return hostCall();
        return userAction();
    }

    // User actions.

    std::vector<int> visibleSlots() {
        std::vector<int> out;
        // Day views are indexed 0 to 9 while steps carry slot numbers 1 to 10, hence the + 1 here
        // and the - 1 wherever a slot number reaches dayView().
        for (int i = 0; i < 10; ++i)
            if (control().context().dayView(i).visible()) out.push_back(i + 1);
        return out;
    }

    /// A key of the slot's appointments, often one the host has not identified, now and then
    /// one the slot does not hold.
    std::int32_t keyIn(int slot) {
        const auto& items = control().context().dayView(slot - 1).appointmentSet().items();
        // An empty slot still yields a key, so callers need no special case. The random key may by
        // chance be one the slot does hold.
        if (items.empty() || chance(8)) return uniform(1, 40);
        std::vector<components::AppointmentRef> unidentified;
        // An appointment counts as unidentified when its tag is empty or blank.
        for (const auto& a : items)
            if (vb::trim(a->tag()).empty()) unidentified.push_back(a);
        if (!unidentified.empty() && chance(40)) return pick(unidentified)->key();
        // This pick covers the unidentified ones as well. With one such among four appointments it
        // is chosen in 0.4 + 0.6 / 4 = 55% of the draws that get past the random key.
        return pick(items)->key();
    }

    /// A time on the slot's date, in steps of five minutes from 6 AM to 6:55 PM.
    vb::DateTime timeIn(int slot) {
        // Works for hidden slots too, as hostCall() needs. The last step is 360 + 5 * 155 = 1135
        // minutes, which is 6:55 PM.
        return control().context().dayView(slot - 1).currentDate().addMinutes(360 +
                                                                              5 * uniform(0, 155));
    }

    SequenceStep userAction() {
        const std::vector<int> slots = visibleSlots();
        const int r = uniform(0, 99);
        // One roll is compared with rising bounds, so a branch's share is the distance from the
        // bound before. With no slot visible the rolls 0 to 57 fall through to choose(), whose
        // share grows from 12% to 70%.
        if (r < 58 && !slots.empty()) return gesture(pick(slots), slots);
        if (r < 70) return choose();
        if (r < 77) return click();
        if (r < 81) return type();
        if (r < 87) return key();
        if (r < 91) {
            SequenceStep s;
            s.kind = Kind::Scroll;
            s.value = uniform(0, 5);
            return s;
        }
        if (r < 96) {
            SequenceStep s;
            s.kind = Kind::Calendar;
            s.date = PracticeHost::clinicDay().addDays(uniform(-10, 10));
            return s;
        }
        SequenceStep s;
        s.kind = Kind::Dismiss;
        return s;
    }

    SequenceStep gesture(int slot, const std::vector<int>& slots) {
        SequenceStep s;
        // A pending selection overrides the slot the caller picked. It is tried with even odds at
        // each gesture, so other gestures can come between, and it stays pending even if its slot
        // has since been hidden or moved to another date.
        if (selected_ && chance(50)) {
            // Time just selected: the right click that offers to book it.
            s.kind = Kind::DayClick;
            s.slot = selected_->first;
            s.button = 2;
            // atKey stays false, so the click lands at this time, the start of the selection, and
            // not on an appointment.
            s.date = selected_->second;
            // Cleared so that one selection leads to one such click.
            selected_.reset();
            return s;
        }
        s.slot = slot;
        const int r = uniform(0, 99);
        if (r < 22) {
            s.kind = chance(85) ? Kind::DayClick : Kind::DayDoubleClick;
            s.button = chance(70) ? 2 : 1;
            s.atKey = chance(55);
            // Key and date are both drawn whichever one atKey selects; the other is left out of
            // the script line.
            s.key = keyIn(slot);
            s.date = timeIn(slot);
        } else if (r < 34) {
            s.kind = Kind::SelectTimeSlots;
            s.date = timeIn(slot);
            s.count = uniform(1, 4);
            // Replaces any earlier selection that was not clicked yet.
            selected_ = {slot, s.date};
        } else if (r < 44) {
            s.kind = Kind::SelectAppointment;
            s.key = keyIn(slot);
        } else if (r < 56) {
            s.kind = Kind::Drag;
            s.key = keyIn(slot);
            // The target may be the slot itself, which makes the drag a move within one day view;
            // with a single visible slot it is always so.
            s.toSlot = pick(slots);
            // Taken from the target slot, because slots can show different dates.
            s.date = timeIn(s.toSlot);
        } else if (r < 64) {
            s.kind = Kind::Resize;
            s.key = keyIn(slot);
            s.startEdge = chance(30);
            // Drawn without regard to the appointment's own times, so the moved edge can land
            // beyond the opposite one.
            s.date = timeIn(slot);
        } else if (r < 73) {
            s.kind = Kind::Remove;
            s.key = keyIn(slot);
        } else if (r < 80) {
            s.kind = Kind::Navigate;
            s.days = uniform(-2, 2);
        } else if (r < 83) {
            s.kind = Kind::NavigateTo;
            s.date = PracticeHost::clinicDay().addDays(uniform(-5, 5));
        } else if (r < 89) {
            s.kind = Kind::DayScroll;
            // Covers the whole day in quarter hours, up to 23:45, unlike timeIn(), which stays
            // between 6 AM and 6:55 PM.
            s.date = vb::DateTime::fromTime(uniform(0, 23), 15 * uniform(0, 3));
        } else if (r < 94) {
            s.kind = Kind::NewAppointment;
            s.date = timeIn(slot);
        } else {
            s.kind = Kind::EditAppointment;
            s.key = keyIn(slot);
        }
        return s;
    }

    SequenceStep choose() {
        control::ControlWidgets& w = control().widgets();
        SequenceStep s;
        s.kind = Kind::Choose;
        const int r = uniform(0, 99);
        ui::DropDownList* list;
        if (r < 4) {
            list = w.cmbResourceGroup;
        } else if (r < 12) {
            list = w.cmbNumOfSchedules;
        } else {
            // Drawn over all ten slots, hidden ones included.
            const int i = uniform(0, 9);
            list = r < 40   ? w.cmbResourceCatType[i]
                   : r < 75 ? w.cmbResource[i]
                            : w.cmbDayIncrement[i];
        }
        s.widget = list->name();
        s.index = list->index();
        // Testing the count first keeps uniform() from getting an upper bound of -1. Position 7 is
        // meant to miss, and does so in lists of up to seven entries; in a longer list it is an
        // ordinary choice.
        s.position = list->listCount() > 0 && chance(95) ? uniform(0, list->listCount() - 1) : 7;
        return s;
    }

    SequenceStep click() {
        static const std::vector<std::string> buttons{"cmdSaveAdditionalAppInfo",
                                                      "cmdRefProvider",
                                                      "cmdCommentQuickComment",
                                                      "cmdChiefComplainQuickComment",
                                                      "cmdPatientSearch",
                                                      "cmdOpenPatient",
                                                      "cmdValidatePatient",
                                                      "cmdPatientPhoto",
                                                      "cmdCalendar",
                                                      "cmdPrintSuperbill",
                                                      "cmdQuickScan",
                                                      "cmdTasking",
                                                      "cmdLegend"};
        SequenceStep s;
        s.kind = Kind::Click;
        // Drawn without asking whether the button can be clicked just now; the runner counts
        // ignored and refused actions apart from those done.
        s.widget = pick(buttons);
        return s;
    }

    SequenceStep type() {
        static const std::vector<std::string> boxes{"txtAppComments", "txtAppChiefComplaint",
                                                    "txtAppPriorAuthNum", "txtPatName"};
        static const std::vector<std::string> texts{"Follow up in two weeks", "", "Cough",
                                                    std::string(40, 'x')};
        SequenceStep s;
        s.kind = Kind::Type;
        s.widget = pick(boxes);
        s.text = pick(texts);
        return s;
    }

    SequenceStep key() {
        // Ctrl+Z, Ctrl+O, Ctrl+S, Ctrl+Q, a letter, a backspace.
        static const std::vector<int> codes{26, 15, 19, 17, 97, 8};
        static const std::vector<std::string> widgets{"txtAppComments", "txtAppChiefComplaint",
                                                      "cmbResourceGroup", "sbSchedule",
                                                      "cmdLegend"};
        SequenceStep s;
        s.kind = Kind::Key;
        // Widget and code are drawn independently, so each of the 30 pairs can come up.
        s.widget = pick(widgets);
        s.code = pick(codes);
        return s;
    }

    /// An item a person can choose in the open menu: visible, enabled, a command.
    SequenceStep menuChoice() {
        // These pointers belong to the open menu and serve only within this draw; the step gets
        // the item's name and index.
        std::vector<const ui::MenuItem*> items;
        // A lambda cannot call itself by name, so it receives itself as self; the stated return
        // type is what lets the recursive call compile.
        auto collect = [&](auto& self, const ui::MenuItem& parent) -> void {
            for (const auto& child : parent.items()) {
                // Skipping a hidden or disabled parent leaves out its whole submenu, which a
                // person could not open either.
                if (!child->visible() || !child->enabled() || child->isSeparator()) continue;
                if (child->items().empty())
                    items.push_back(child.get());
                else
                    self(self, *child);
            }
        };
        // The pointer is not null here, because draw() calls menuChoice() only after finding a
        // menu open.
        collect(collect, *runner_.platform().openMenu());
        SequenceStep s;
        // With nothing to choose, dismissing is the one step left, and it also protects the picks
        // below from an empty list.
        if (items.empty() || chance(8)) {
            s.kind = Kind::Dismiss;
            return s;
        }
        std::vector<const ui::MenuItem*> booking;
        for (const ui::MenuItem* item : items)
            if (item->name().starts_with("mnoSchedulePatient")) booking.push_back(item);
        // Booking items get extra weight, as a plain pick would seldom hit them in a long menu.
        // One booking item among ten is chosen in 0.5 + 0.5 / 10 = 55% of the cases.
        const ui::MenuItem& item = !booking.empty() && chance(50) ? *pick(booking) : *pick(items);
        s.kind = Kind::Menu;
        s.widget = item.name();
        s.index = item.index();
        return s;
    }

    // Host calls.

    static SequenceStep byName(HostCommand command) {
        SequenceStep s;
        s.kind = Kind::Host;
        s.host = std::move(command);
        return s;
    }
    /// The call by name, or at random its typed twin.
    SequenceStep either(HostCommand command, std::function<void(control::ctlScheduler&)> typed) {
        SequenceStep s = byName(std::move(command));
        // The command stays in the step beside the typed call, since the runner takes canRun(),
        // the name and the script line from it. Both must therefore do the same with the same
        // values. The lambdas capture by value because they run after the drawing method has
        // returned. A typed call also makes the runner compare all ten slots.
        if (chance(50)) s.typed = std::move(typed);
        return s;
    }
    static Value of(vb::Variant v) { return {std::move(v)}; }

    SequenceStep enableAgain() {
        if (chance(15))
            return either(HostCommand::call("FocusControl"),
                          [](control::ctlScheduler& c) { c.keyboard().FocusControl(); });
        return either(HostCommand::set("UserControlEnabled", of(vb::Variant(true))),
                      [](control::ctlScheduler& c) { c.properties().setUserControlEnabled(true); });
    }

    SequenceStep hostCall() {
        using vb::Variant;
        // The slot for most calls below, visible or not. Arrays are indexed with n - 1, and N is
        // the same number as text for property names and text arguments.
        const int n = uniform(1, 10);
        const std::string N = std::to_string(n);
        const int r = uniform(0, 99);
        // Drawn whether or not the control is disabled, so enabling an enabled control is covered
        // too.
        if (r < 10) return enableAgain();
        if (r < 12)
            return either(
                HostCommand::set("UserControlEnabled", of(Variant(false))),
                [](control::ctlScheduler& c) { c.properties().setUserControlEnabled(false); });
        if (r < 18) {
            const vb::DateTime d = PracticeHost::clinicDay().addDays(uniform(-3, 3));
            return either(HostCommand::set("Resource" + N + "Date", of(Variant(d))),
                          [n, d](control::ctlScheduler& c) {
                              c.properties().setResourceDate(n, Variant(d));
                          });
        }
        if (r < 22) {
            static const std::vector<std::string> minutes{"5", "10", "15", "30", "60", "45"};
            const std::string m = pick(minutes);
            return either(
                HostCommand::set("DayIncrement" + N, of(Variant(m))),
                [n, m](control::ctlScheduler& c) { c.properties().setDayIncrement(n, m); });
        }
        if (r < 27) {
            // A category, or one of its resources, as the slot's lists offer them.
            ui::DropDownList& categories = *control().widgets().cmbResourceCatType[n - 1];
            ui::DropDownList& resources = *control().widgets().cmbResource[n - 1];
            // With no resources listed the draw falls back to the categories.
            const bool resource = resources.listCount() > 0 && chance(60);
            ui::DropDownList& list = resource ? resources : categories;
            // The entry is copied, since the lists may have changed by the time the step runs.
            // "Nobody" comes up only when the category list is empty.
            const std::string entry =
                list.listCount()
                    ? list.entries()[static_cast<std::size_t>(uniform(0, list.listCount() - 1))]
                    : "Nobody";
            if (resource)
                return either(
                    HostCommand::set("Resource" + N, of(Variant(entry))),
                    [n, entry](control::ctlScheduler& c) { c.properties().setResource(n, entry); });
            return either(HostCommand::set("ResourceCatType" + N, of(Variant(entry))),
                          [n, entry](control::ctlScheduler& c) {
                              c.properties().setResourceCatType(n, entry);
                          });
        }
        if (r < 30) {
            // The groups define r1 to r8, so r9 names no resource, and r7 and r8 belong to the
            // second group alone.
            const std::string id = "r" + std::to_string(uniform(1, 9));
            const auto slot = static_cast<std::int16_t>(uniform(1, 4));
            const std::string date =
                PracticeHost::clinicDay().addDays(uniform(-2, 2)).mmddyyyyText();
            return either(
                HostCommand::call("SetResourceAndDate",
                                  {of(Variant(id)), of(Variant(slot)), of(Variant(date))}),
                [id, slot, date](control::ctlScheduler& c) {
                    c.pickers().SetResourceAndDate(id, slot, date);
                });
        }
        if (r < 36) {
            const vb::DateTime start = timeIn(n);
            // Zero to sixty minutes, so an appointment may end at the moment it starts.
            const vb::DateTime end = start.addMinutes(15 * uniform(0, 4));
            static const std::vector<std::string> statuses{"Scheduled", "Confirmed", "Checked-Out",
                                                           "Cancelled", ""};
            const std::string status = pick(statuses);
            // Some appointments arrive without an id, and with only 99 numbers the same id can
            // come twice.
            const std::string id = chance(85) ? "C" + std::to_string(uniform(1, 99)) : "";
            const std::string description = chance(92) ? "Walk-in" : " ";
            return either(
                HostCommand::call(
                    "AddAppointment",
                    {of(Variant(N)), of(Variant(description)), of(Variant(start)), of(Variant(end)),
                     of(Variant(id)), of(Variant(status)), of(Variant("")), of(Variant("P9"))}),
                [N, description, start, end, id, status](control::ctlScheduler& c) {
                    c.placement().AddAppointment(N, description, start, end, id, status, "", "P9");
                });
        }
        if (r < 41) {
            const int slot = pick(visibleOrFirst());
            const std::string S = std::to_string(slot);
            const std::int32_t k = keyIn(slot);
            // The letter D keeps these ids distinct from the C ids that AddAppointment gets.
            const std::string id = "D" + std::to_string(uniform(1, 99));
            return either(
                HostCommand::call("SetAppId", {of(Variant(S)), of(Variant(id)), of(Variant(k)),
                                               of(Variant("P100"))}),
                [S, id, k](control::ctlScheduler& c) { c.placement().SetAppId(S, id, k, "P100"); });
        }
        if (r < 44) {
            const vb::DateTime t = timeIn(n);
            return either(HostCommand::call("DisplayTopIndex", {of(Variant(t)), of(Variant(N))}),
                          [t, N](control::ctlScheduler& c) { c.dates().DisplayTopIndex(t, N); });
        }
        if (r < 46) {
            const vb::DateTime start = timeIn(n);
            const vb::DateTime end = start.addMinutes(30);
            const std::string now = chance(70) ? "Y" : "N";
            return either(
                HostCommand::call("AddResourceTemplate",
                                  {of(Variant(start)), of(Variant(end)), of(Variant("Extra")),
                                   of(Variant("#80FF80")), of(Variant(N)), of(Variant(now))}),
                [start, end, N, now](control::ctlScheduler& c) {
                    c.timeSlots().AddResourceTemplate(start, end, "Extra", "#80FF80", N, now);
                });
        }
        if (r < 49) {
            const auto slot = static_cast<std::int16_t>(n);
            return either(HostCommand::call("RefreshSchedule", {of(Variant(slot))}),
                          [slot](control::ctlScheduler& c) { c.pickers().RefreshSchedule(slot); });
        }
        if (r < 51)
            return either(HostCommand::call("mnoShowToday_Click"),
                          [](control::ctlScheduler& c) { c.dates().mnoShowToday_Click(); });
        if (r < 55) {
            const std::string slot = std::to_string(pick(visibleOrFirst()));
            return either(HostCommand::call("CheckLoadAllToday", {of(Variant(slot))}),
                          [slot](control::ctlScheduler& c) { c.dates().CheckLoadAllToday(slot); });
        }
        if (r < 57) return byName(HostCommand::call("mnoWeekView_Click"));
        if (r < 59) {
            // Now and then a window squeezed to almost nothing.
            const bool tiny = chance(25);
            // One roll decides both sides, so a tiny window is small in height and width at once,
            // down to 0 by 0. This puts the runner's check for negative geometry to work.
            const auto h = static_cast<std::int16_t>(tiny ? uniform(0, 300) : uniform(300, 1100));
            const auto wd = static_cast<std::int16_t>(tiny ? uniform(0, 40) : uniform(400, 2000));
            return either(HostCommand::call("ResizeControl", {of(Variant(h)), of(Variant(wd))}),
                          [h, wd](control::ctlScheduler& c) { c.layout().ResizeControl(h, wd); });
        }
        if (r < 61) {
            const std::string count = std::to_string(uniform(1, 6));
            return either(
                HostCommand::set("NumOfSchedules", of(Variant(count))),
                [count](control::ctlScheduler& c) { c.properties().setNumOfSchedules(count); });
        }
        if (r < 64) {
            // One field is written at a time, so the patient's data can disagree, such as an empty
            // name beside an identifier that is still set.
            static const std::vector<std::pair<std::string, std::string>> fields{
                {"PatEID", "P100"}, {"PatEID", ""},         {"PatName", "Doe, Jane"},
                {"PatName", ""},    {"PatChartNumber", ""}, {"PatDOD", "1/2/2008"},
                {"PatDOD", ""}};
            const auto& [name, value] = pick(fields);
            return byName(HostCommand::set(name, of(Variant(value))));
        }
        if (r < 65) return byName(HostCommand::call("PatientLoaded"));
        if (r < 66) return byName(HostCommand::call("ClearPatient"));
        // One call in five passes an empty list, and any slot may be named, while the runner's
        // set-up gives types to slots 1 and 2 only.
        if (r < 67)
            return byName(HostCommand::call(
                "SetAppointmentType",
                {of(Variant(chance(80) ? SequenceRunner::appointmentTypes : "")), of(Variant(N))}));
        if (r < 71) {
            const int slot = pick(visibleOrFirst());
            // The key may be one the slot does not hold. The runner counts a VbError from a host
            // call as a failed call and does not report it as a failure.
            return byName(
                HostCommand::call("Remove", {of(Variant(keyIn(slot)))}).onAppointments(slot));
        }
        if (r < 72) {
            const int slot = pick(visibleOrFirst());
            // The runner's resetsSlots() knows this call by its name and then expects no
            // appointment to be kept. Another host call that empties a slot would have to be named
            // there as well.
            return byName(HostCommand::call("Clear").onAppointments(slot));
        }
        if (r < 73) return byName(HostCommand::call("mnoDeleteApp_Click"));
        if (r < 75)
            return either(HostCommand::call("cmdLoad_Click"),
                          [](control::ctlScheduler& c) { c.interaction().cmdLoad_Click(); });
        if (r < 76) return byName(HostCommand::call("mnoCheckIn_Click"));
        if (r < 78)
            return either(HostCommand::call("ScheduleApp"),
                          [](control::ctlScheduler& c) { c.booking().ScheduleApp(); });
        if (r < 81) {
            const int slot = pick(visibleOrFirst());
            const vb::DateTime t = timeIn(slot);
            const bool on = chance(70);
            // Built in a variable first because this property also takes an index, the time, which
            // is added before the command is moved into the step.
            HostCommand write = HostCommand::set(
                "Resource" + std::to_string(slot) + "TimeSlotSelected", of(Variant(on)));
            write.withIndex(of(Variant(t)));
            return either(std::move(write), [slot, t, on](control::ctlScheduler& c) {
                c.properties().setResourceTimeSlotSelected(slot, t, on);
            });
        }
        if (r < 82) {
            const vb::DateTime t = vb::DateTime::fromTime(uniform(6, 12), 0);
            return either(HostCommand::set("Resource" + N + "TopIndex", of(Variant(t))),
                          [n, t](control::ctlScheduler& c) {
                              c.properties().setResourceTopIndex(n, Variant(t));
                          });
        }
        if (r < 90) {
            // A careless host writes an appointment's members itself.
            const int slot = pick(visibleOrFirst());
            const auto& items = control().context().dayView(slot - 1).appointmentSet().items();
            // A slot without appointments falls through to the next branch and queues an answer
            // instead, since the roll is below 96 as well.
            if (!items.empty()) {
                const components::PVAppointment& a = *pick(items);
                // Mostly the identity string, as a host that lost its record empties it.
                const int what = uniform(0, 5);
                // Stands for the rolls 0 to 2, half of the cases; 3, 4 and 5 replace it below. An
                // appointment whose tag is emptied becomes one that keyIn() favours.
                HostCommand write = HostCommand::set("Tag", of(Variant("")));
                if (what == 3)
                    write = HostCommand::set("Description", of(Variant(chance(50) ? "" : "Smith")));
                // The new end may precede the start: with a start at 9:00 and -30 drawn, it is
                // 8:30.
                if (what == 4)
                    write = HostCommand::set(
                        "EndDateTime", of(Variant(a.startDateTime().addMinutes(uniform(-30, 90)))));
                if (what == 5) write = HostCommand::set("Selected", of(Variant(chance(70))));
                // The appointment is named by slot and key and not by pointer, so the step can be
                // run again on another control; the runner leaves it out when canRun() says it
                // cannot run.
                return byName(std::move(write.onAppointment(slot, a.key())));
            }
        }
        if (r < 96) {
            SequenceStep s;
            s.kind = Kind::Answer;
            // The answer is queued on the platform before any message box asks for it, so it
            // affects a later step.
            s.text = chance(70) ? "No" : "Yes";
            return s;
        }
        // The last 4% send the same groups as the set-up did; the runner then treats every slot as
        // reset.
        return byName(HostCommand::set("ResourceGroups", of(Variant(SequenceRunner::groups))));
    }

    /// The slot numbers shown, or slot 1 when none is.
    std::vector<int> visibleOrFirst() {
        std::vector<int> slots = visibleSlots();
        // Guarantees pick() a list that is not empty, even when the control shows no slot at all.
        if (slots.empty()) slots.push_back(1);
        return slots;
    }

    SequenceRunner& runner_;
    // The single source of chance for everything above. Adding, removing or reordering a draw
    // anywhere shifts all later ones, so known seeds then give different sequences.
    std::mt19937 random_;
    /// The slot number and time of the last time-slot selection drawn, until it is clicked.
    std::optional<std::pair<int, vb::DateTime>> selected_;
};

}  // namespace ebron::testing
