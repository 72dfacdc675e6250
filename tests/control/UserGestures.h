/*
 * Carries out one SequenceStep against the control's widgets, menus and day views and reports how
 * it went. run() hands a menu choice to menu() while the popup is still open; for other steps it
 * closes the popup, stops if the control is disabled, and then acts in its own switch or passes
 * the step to dayView(). Each path finds its target and checks it before calling the target's user
 * method, whose bool result done() turns into an Outcome. Nothing is remembered between steps
 * here, so each step starts from what the last one left in the control and the platform.
 */
#pragma once

// Runs the user actions of a sequence as ebron-testcon's "user" commands run them, so that a
// printed sequence does the same in the container: an open popup menu closes first (except for
// a menu choice), nothing happens while the control is disabled, and an action that a person
// could not do (a hidden or disabled widget, a missing entry, appointment or menu) is refused
// and changes nothing.

#include <string>

#include "components/DayView.h"
#include "control/SequenceStep.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "ui/Button.h"
#include "ui/DropDownList.h"
#include "ui/Menu.h"
#include "ui/ScrollBar.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

namespace ebron::testing {

class UserGestures {
  public:
    // Ignored is returned only for a disabled control. Refused covers both a failed check here and
    // a user method that returned false.
    enum class Outcome { Done, Ignored, Refused };

    // Both arguments are kept as references, so they must outlive this object.
    UserGestures(control::ctlScheduler& control, headless::HeadlessPlatform& platform)
        : control_(control), platform_(platform) {}

    Outcome run(const SequenceStep& s) {
        using Kind = SequenceStep::Kind;
        // Must come before the closing below, which would take away the popup the choice is made
        // from.
        if (s.kind == Kind::Menu) return menu(s);
        // Noted before closing, because Dismiss has to know afterwards whether there was a menu.
        const bool open = platform_.openMenu() != nullptr;
        if (open) platform_.closeMenu();
        // Tested after the close, so a disabled control still loses its popup although the step
        // counts as Ignored.
        if (!control_.context().enabled()) return Outcome::Ignored;
        control::ControlWidgets& w = control_.widgets();
        switch (s.kind) {
            case Kind::Dismiss:
                return open ? Outcome::Done : Outcome::Refused;
            case Kind::Choose: {
                // The cast gives null for a missing widget and for one of another type, so one
                // test refuses both. Positions count from 0: with five entries, 4 is the last one
                // accepted.
                auto* list = dynamic_cast<ui::DropDownList*>(w.find(s.widget, s.index));
                if (!list || !reachable(*list) || s.position >= list->listCount())
                    return Outcome::Refused;
                return done(list->userChoose(s.position));
            }
            case Kind::Click: {
                auto* button = dynamic_cast<ui::Button*>(w.find(s.widget, s.index));
                if (!button || !reachable(*button)) return Outcome::Refused;
                return done(button->userClick());
            }
            case Kind::Type: {
                auto* box = dynamic_cast<ui::TextBox*>(w.find(s.widget, s.index));
                // Only typing is refused here for a locked box; a key press below still goes to
                // userKey().
                if (!box || !reachable(*box) || box->locked()) return Outcome::Refused;
                return done(box->userType(s.text));
            }
            case Kind::Key: {
                ui::Widget* widget = w.find(s.widget, s.index);
                if (!widget || !reachable(*widget)) return Outcome::Refused;
                // A text box handles its own keys, so it is picked out before the general focus
                // and preview path.
                if (auto* box = dynamic_cast<ui::TextBox*>(widget))
                    return done(box->userKey(s.code));
                const ui::WidgetKind kind = widget->kind();
                // Refused before the focus moves, so the step leaves the focus where it was.
                if (kind == ui::WidgetKind::Label || kind == ui::WidgetKind::Frame ||
                    kind == ui::WidgetKind::Window)
                    return Outcome::Refused;
                ui::Surface& surface = control_.context().surface();
                // The focus change and the key preview run inside one userAction(), whose result
                // decides the outcome. With no preview handler set, the step still moves the
                // focus.
                return done(surface.userAction([&] {
                    platform_.setFocus(*widget);
                    if (surface.keyPreview) surface.keyPreview(s.code);
                }));
            }
            case Kind::Scroll: {
                ui::ScrollBar& bar = *w.sbSchedule;
                // Both ends are allowed: a value equal to min() or max() is accepted.
                if (!reachable(bar) || s.value < bar.min() || s.value > bar.max())
                    return Outcome::Refused;
                return done(bar.userScroll(s.value));
            }
            case Kind::Calendar:
                if (!reachable(*w.calCalendar)) return Outcome::Refused;
                return done(w.calCalendar->userPick(s.date));
            default:
                // Every kind without a case above ends up here and is taken to carry a slot, so a
                // new kind that has none needs its own case in this switch.
                return dayView(s);
        }
    }

  private:
    static Outcome done(bool ran) { return ran ? Outcome::Done : Outcome::Refused; }

    bool reachable(const ui::Widget& widget) const {
        // A widget of the week window is known by the window's name and a dot at the start of its
        // own name. It is refused while that window is hidden, even if its own flags say visible
        // and enabled.
        const ui::Window& week = *control_.widgets().week.frmWeekView;
        if (widget.name().starts_with(week.name() + ".") && !week.visible()) return false;
        return widget.visible() && widget.enabled();
    }

    /// Whether `item` lies under `parent` with every item on the way visible and enabled.
    static bool onVisiblePath(const ui::MenuItem& parent, const ui::MenuItem& item) {
        for (const auto& child : parent.items()) {
            // Skipping a hidden or disabled child also skips everything beneath it, which is how a
            // blocked submenu rules out its entries.
            if (!child->visible() || !child->enabled()) continue;
            if (child.get() == &item || onVisiblePath(*child, item)) return true;
        }
        return false;
    }

    Outcome menu(const SequenceStep& s) {
        ui::PopupMenu* open = platform_.openMenu();
        // Comes before the test for an open menu, so a disabled control gives Ignored whether or
        // not a popup was open.
        if (!control_.context().enabled()) {
            if (open) platform_.closeMenu();
            return Outcome::Ignored;
        }
        if (!open) return Outcome::Refused;
        ui::MenuItem* item = open->find(s.widget, s.index);
        // Only a leaf entry can be chosen: the popup itself, a separator and an entry with a
        // submenu are refused, and the popup then stays open.
        if (!item || item == open || !onVisiblePath(*open, *item) || item->isSeparator() ||
            !item->items().empty())
            return Outcome::Refused;
        // Closed before the choice runs, so a popup opened by the chosen entry's handler is not
        // closed again. Both open and item are used afterwards, so closing must leave the menu
        // objects alive.
        platform_.closeMenu();
        return done(open->userChoose(*item));
    }

    Outcome dayView(const SequenceStep& s) {
        using Kind = SequenceStep::Kind;
        control::ControlWidgets& w = control_.widgets();
        // Slots count from 1 and the array from 0: slot 3 is dvwResource[2].
        components::DayView& view = *w.dvwResource[static_cast<std::size_t>(s.slot - 1)];
        if (!reachable(view)) return Outcome::Refused;
        // Looked up once for the kinds that act on an existing appointment; the kinds that work on
        // a date or a number of days ignore it.
        const bool known = view.appointmentSet().find(s.key) != nullptr;
        switch (s.kind) {
            case Kind::DayClick:
            case Kind::DayDoubleClick: {
                if (s.atKey && !known) return Outcome::Refused;
                // The step aims either at an appointment or at a time. No point for it means
                // refusal before the pointer has moved.
                const auto point =
                    s.atKey ? view.pointOfAppointment(s.key) : view.pointOfTime(s.date);
                if (!point) return Outcome::Refused;
                // The pointer moves first, so code that asks the platform for its position during
                // the click finds the clicked point.
                platform_.setPointer(point->first, point->second);
                if (s.kind == Kind::DayClick)
                    return done(view.userClick(s.button, 0, point->first, point->second));
                return done(view.userDoubleClick(s.button, 0, point->first, point->second));
            }
            case Kind::SelectTimeSlots:
                return done(view.userSelectTimeSlots(s.date, s.count));
            case Kind::SelectAppointment:
                return known ? done(view.userSelectAppointment(s.key)) : Outcome::Refused;
            case Kind::Drag: {
                components::DayView& target =
                    *w.dvwResource[static_cast<std::size_t>(s.toSlot - 1)];
                // The appointment is looked up in the source view only, while both views must be
                // reachable.
                if (!reachable(target) || !known) return Outcome::Refused;
                return done(view.userDrag(s.key, target, s.date));
            }
            case Kind::Resize:
                if (!known) return Outcome::Refused;
                // One edge moves per step: the date goes in the first place for the start edge,
                // otherwise in the second, and the other edge is passed as empty.
                return done(s.startEdge ? view.userResize(s.key, s.date, std::nullopt)
                                        : view.userResize(s.key, std::nullopt, s.date));
            case Kind::Remove:
                return known ? done(view.userRemove(s.key)) : Outcome::Refused;
            case Kind::Navigate:
                return done(view.userNavigate(s.days));
            case Kind::NavigateTo:
                return done(view.userNavigateTo(s.date));
            case Kind::DayScroll:
                return done(view.userScroll(s.date));
            case Kind::NewAppointment:
                return done(view.userNewAppointment(s.date));
            case Kind::EditAppointment:
                return known ? done(view.userEditAppointment(s.key)) : Outcome::Refused;
            default:
                return Outcome::Refused;
        }
    }

    control::ctlScheduler& control_;
    headless::HeadlessPlatform& platform_;
};

}  // namespace ebron::testing
