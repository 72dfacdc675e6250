/*
 * Turns one "user" command into an operation on a widget and reports the outcome as a status
 * object: ok, ignored or refused. Handlers read and check the command's fields first, then begin()
 * closes an open menu and asks whether the control is enabled, then reachable() and checks on
 * current state run, and the widget's own user operation comes last. A malformed command leaves as
 * ScriptError before the menu or a widget is touched, even while the control is disabled. A
 * Refused thrown further down becomes an ordinary answer in run(). The menu handler keeps its own
 * order, because it needs the open menu that begin() would close.
 */
#include "testcon/UserActions.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "testcon/Inspector.h"
#include "testcon/ScriptError.h"
#include "ui/Button.h"
#include "ui/DropDownList.h"
#include "ui/Menu.h"
#include "ui/ScrollBar.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

namespace ebron::testcon {

namespace {

/// A user action that a person could not do; its status line gives the reason.
struct Refused {
    std::string reason;
};

Json ok() {
    Json out = Json::object();
    out["ok"] = true;
    return out;
}

// Keeps "ok" true beside "ignored", so a script that tests "ok" alone cannot tell an ignored
// action from one that ran.
Json ignored() {
    Json out = ok();
    out["ignored"] = true;
    return out;
}

/// The status of a user operation that the checks before it expected to run.
Json done(bool ran) {
    // The widget has the last word: false after all checks passed is still a refusal, not a script
    // error.
    if (!ran) throw Refused{"the control did not take the action"};
    return ok();
}

// Narrows a looked-up widget to the class whose user operation is needed. A wrong class is a
// mistake in the script, hence ScriptError and not Refused; `kind` completes the message, as in
// "is no button".
template <class T>
T& typed(ui::Widget& widget, const char* kind) {
    auto* w = dynamic_cast<T*>(&widget);
    if (!w) throw ScriptError("\"" + Inspector::label(widget) + "\" is no " + kind);
    return *w;
}

// The lower bound of 1 leaves 0 free as the value dayView() holds when no key was given, and the
// upper bound makes the cast lossless.
std::int32_t keyOf(const Json& command) {
    return static_cast<std::int32_t>(JsonValue::whole(JsonValue::required(command, "key"), 1,
                                                      std::numeric_limits<std::int32_t>::max(),
                                                      "\"key\""));
}

// The bounds 0 to 32767 fit the narrower type, so the cast loses nothing. The fallback is returned
// as it is, without a range check.
std::int16_t shortField(const Json& command, const char* name, std::int16_t fallback) {
    const Json* field = JsonValue::optional(command, name);
    if (!field) return fallback;
    return static_cast<std::int16_t>(
        JsonValue::whole(*field, 0, 32767, "\"" + std::string(name) + "\""));
}

// An absent field gives nullopt, which callers use to tell "not given" from any date; a field that
// is present goes through the same conversion as in requiredDate().
std::optional<vb::DateTime> optionalDate(const Json& command, const char* name) {
    const Json* field = JsonValue::optional(command, name);
    if (!field) return std::nullopt;
    return JsonValue::date(*field, "\"" + std::string(name) + "\"");
}

vb::DateTime requiredDate(const Json& command, const char* name) {
    return JsonValue::date(JsonValue::required(command, name), "\"" + std::string(name) + "\"");
}

// A negative index marks an item without one, so its bare name is shown; index 2 gives the name
// followed by "(2)", the same form menu() uses for the item it was asked for.
std::string itemLabel(const ui::MenuItem& item) {
    if (item.index() < 0) return item.name();
    return item.name() + "(" + std::to_string(item.index()) + ")";
}

/// The items from below `root` down to `target`, or empty when `target` is not under `root`.
std::vector<const ui::MenuItem*> pathTo(const ui::MenuItem& root, const ui::MenuItem& target) {
    // Searches depth first and compares addresses, not names. Each level puts its own child in
    // front of what the level below returned, so a target B inside submenu A gives {A, B},
    // outermost first. The root itself is not part of the path, and asking for the root gives an
    // empty one. The pointers are borrowed from the menu tree.
    for (const auto& child : root.items()) {
        if (child.get() == &target) return {child.get()};
        std::vector<const ui::MenuItem*> below = pathTo(*child, target);
        if (!below.empty()) {
            below.insert(below.begin(), child.get());
            return below;
        }
    }
    return {};
}

}  // namespace

// Picks the handler by the action's name. Handlers run inside the try, so a Refused from any
// depth, reachable() and done() included, ends the action and becomes a status line; ScriptError
// passes through to the caller. An unknown action falls past the try and leaves an open menu as it
// was.
Json UserActions::run(const Json& command) {
    const std::string& action = JsonValue::text(JsonValue::required(command, "user"), "\"user\"");
    try {
        if (action == "choose") return choose(command);
        if (action == "click") return click(command);
        if (action == "type") return type(command);
        if (action == "key") return key(command);
        if (action == "focus") return focus(command);
        if (action == "menu") return menu(command);
        if (action == "dismiss") return dismiss();
        if (action == "scroll") return scroll(command);
        if (action == "calendar") return calendar(command);
        if (action == "dayview") return dayView(command);
    } catch (const Refused& r) {
        Json out = Json::object();
        out["refused"] = r.reason;
        return out;
    }
    throw ScriptError("no user action \"" + action + "\"");
}

// The menu closes even when the result is false. Call this after the command's fields have been
// checked, since closing cannot be undone by a later error, and return ignored() on false.
bool UserActions::begin() {
    if (platform_->openMenu()) platform_->closeMenu();
    return control_->context().enabled();
}

void UserActions::reachable(const ui::Widget& widget) const {
    // The week window's visibility is tested apart from the widget's own. The dot in the prefix
    // limits the match to names below the window: the window itself, or a name that merely begins
    // alike, goes on to the general tests.
    const ui::Window& week = *control_->widgets().week.frmWeekView;
    if (widget.name().starts_with(week.name() + ".") && !week.visible())
        throw Refused{week.name() + " is not shown"};
    if (!widget.visible()) throw Refused{Inspector::label(widget) + " is hidden"};
    if (!widget.enabled()) throw Refused{Inspector::label(widget) + " is disabled"};
}

Json UserActions::choose(const Json& command) {
    auto& list = typed<ui::DropDownList>(Inspector::widgetOf(*control_, command, "widget"),
                                         "drop-down list");
    const Json* entry = JsonValue::optional(command, "entry");
    const Json* position = JsonValue::optional(command, "position");
    // Equal null tests mean that both fields were given or neither was; exactly one must be
    // present.
    if ((entry == nullptr) == (position == nullptr))
        throw ScriptError(R"("choose" needs either "entry" or "position")");
    const std::string text = entry ? JsonValue::text(*entry, "\"entry\"") : std::string();
    const auto at = position ? JsonValue::whole(*position, 0, 32767, "\"position\"") : 0;
    if (!begin()) return ignored();
    reachable(list);
    // Holds 0 when an entry was named instead, and the search below then replaces it.
    int chosen = static_cast<int>(at);
    if (entry) {
        const auto& entries = list.entries();
        // The first match wins: with entries A, B, A, the entry "A" chooses 0, and the last one
        // can be reached only by position 2. The search waits until after begin() and reachable(),
        // so a missing entry is reported only for a list that can be used.
        const auto found = std::find(entries.begin(), entries.end(), text);
        if (found == entries.end())
            throw Refused{"no entry \"" + text + "\" in " + Inspector::label(list)};
        chosen = static_cast<int>(found - entries.begin());
    } else if (chosen >= list.listCount()) {
        // Position cannot be negative here, so the upper end is enough. An empty list refuses even
        // position 0.
        throw Refused{"no entry at position " + std::to_string(chosen) + " in " +
                      Inspector::label(list)};
    }
    return done(list.userChoose(chosen));
}

Json UserActions::click(const Json& command) {
    // The lookup and the class check come before begin(), so naming something that is not a button
    // is an error even while the control is disabled.
    auto& button = typed<ui::Button>(Inspector::widgetOf(*control_, command, "widget"), "button");
    if (!begin()) return ignored();
    reachable(button);
    return done(button.userClick());
}

Json UserActions::type(const Json& command) {
    auto& box = typed<ui::TextBox>(Inspector::widgetOf(*control_, command, "widget"), "text box");
    const std::string& text = JsonValue::text(JsonValue::required(command, "text"), "\"text\"");
    if (!begin()) return ignored();
    reachable(box);
    // Locked is separate from disabled: a box can pass reachable() and still not accept typing.
    if (box.locked()) throw Refused{Inspector::label(box) + " is locked"};
    return done(box.userType(text));
}

Json UserActions::key(const Json& command) {
    ui::Widget& widget = Inspector::widgetOf(*control_, command, "widget");
    const int code = static_cast<int>(
        JsonValue::whole(JsonValue::required(command, "code"), 0, 0x10FFFF, "\"code\""));
    if (!begin()) return ignored();
    reachable(widget);
    // A text box handles the key itself. Unlike type(), this does not test locked() first; the
    // result of userKey() decides.
    if (auto* box = dynamic_cast<ui::TextBox*>(&widget)) return done(box->userKey(code));
    const ui::WidgetKind kind = widget.kind();
    if (kind == ui::WidgetKind::Label || kind == ui::WidgetKind::Frame ||
        kind == ui::WidgetKind::Window)
        throw Refused{Inspector::label(widget) + " cannot take the focus"};
    // A widget without typing of its own: the key goes to the control's preview only.
    ui::Surface& surface = control_->context().surface();
    // The focus moves before the preview sees the key, and both happen within one user action of
    // the surface. Without a preview handler the action still moves the focus.
    return done(surface.userAction([&] {
        platform_->setFocus(widget);
        if (surface.keyPreview) surface.keyPreview(code);
    }));
}

Json UserActions::focus(const Json& command) {
    ui::Widget& widget = Inspector::widgetOf(*control_, command, "widget");
    if (!begin()) return ignored();
    reachable(widget);
    const ui::WidgetKind kind = widget.kind();
    if (kind == ui::WidgetKind::Label || kind == ui::WidgetKind::Frame ||
        kind == ui::WidgetKind::Window)
        throw Refused{Inspector::label(widget) + " cannot take the focus"};
    // Moving the focus goes through the surface's user action, as in key(), so its result can
    // still turn the request into a refusal.
    return done(control_->context().surface().userAction([&] { platform_->setFocus(widget); }));
}

Json UserActions::menu(const Json& command) {
    const std::string& name = JsonValue::text(JsonValue::required(command, "item"), "\"item\"");
    // Stands for "no index given"; scripts can pass only 0 or more, so the two cannot be confused.
    int index = -1;
    if (const Json* i = JsonValue::optional(command, "index"))
        index = static_cast<int>(JsonValue::whole(*i, 0, 32767, "\"index\""));
    // Read before anything closes the menu, in place of begin(). The refusals below leave the menu
    // open, so the script can try another item.
    ui::PopupMenu* open = platform_->openMenu();
    if (!control_->context().enabled()) {
        if (open) platform_->closeMenu();
        return ignored();
    }
    if (!open) throw Refused{"no popup menu is open"};
    // A match on the popup menu itself counts as not found, since it is the container and not a
    // choice.
    ui::MenuItem* item = open->find(name, index);
    const std::string wanted = index < 0 ? name : name + "(" + std::to_string(index) + ")";
    if (!item || item == open) throw Refused{"no item " + wanted + " in " + open->name()};
    // Every submenu on the way must be usable too: an enabled item inside a hidden submenu is
    // refused, and the reason names the outermost step that blocks it.
    for (const ui::MenuItem* step : pathTo(*open, *item)) {
        if (!step->visible()) throw Refused{itemLabel(*step) + " is hidden"};
        if (!step->enabled()) throw Refused{itemLabel(*step) + " is disabled"};
    }
    if (item->isSeparator()) throw Refused{itemLabel(*item) + " is a separator"};
    if (!item->items().empty()) throw Refused{itemLabel(*item) + " is a submenu"};
    // The menu closes before the chosen command runs.
    platform_->closeMenu();
    // The menu and item pointers are used after closeMenu(), so closing must leave these objects
    // alive.
    return done(open->userChoose(*item));
}

Json UserActions::dismiss() {
    // Must be read before begin(), which closes the menu and would make this false every time.
    const bool open = platform_->openMenu() != nullptr;
    if (!begin()) return ignored();
    if (!open) throw Refused{"no popup menu is open"};
    return ok();
}

Json UserActions::scroll(const Json& command) {
    const int value = static_cast<int>(
        JsonValue::whole(JsonValue::required(command, "value"), -32768, 32767, "\"value\""));
    ui::ScrollBar& bar = *control_->widgets().sbSchedule;
    if (!begin()) return ignored();
    reachable(bar);
    // The fixed bounds above reject a malformed number as a script error; this test against the
    // bar's present range refuses it instead. With a range of 0 to 20, 50 is refused and not
    // clamped to 20.
    if (value < bar.min() || value > bar.max())
        throw Refused{std::to_string(value) + " is outside " + bar.name() + "'s range " +
                      std::to_string(bar.min()) + " to " + std::to_string(bar.max())};
    return done(bar.userScroll(value));
}

Json UserActions::calendar(const Json& command) {
    const vb::DateTime date = requiredDate(command, "date");
    components::MonthCalendar& cal = *control_->widgets().calCalendar;
    if (!begin()) return ignored();
    reachable(cal);
    return done(cal.userPick(date));
}

// Each gesture reads its own fields, then calls begin(), then checks the view, so a bad field is
// reported before anything changes. Slots count from 1 in scripts and from 0 in the array: slot 1
// is element 0, slot 10 is element 9.
Json UserActions::dayView(const Json& command) {
    const int slot =
        static_cast<int>(JsonValue::whole(JsonValue::required(command, "slot"), 1, 10, "\"slot\""));
    const std::string& gesture =
        JsonValue::text(JsonValue::required(command, "gesture"), "\"gesture\"");
    control::ControlWidgets& widgets = control_->widgets();
    components::DayView& view = *widgets.dvwResource[static_cast<std::size_t>(slot - 1)];
    const std::string where = " in slot " + std::to_string(slot);
    // Looks at the view's current set, so it is called after begin() and reachable(), and its
    // refusal names the slot.
    auto requireAppointment = [&](std::int32_t key) {
        if (!view.appointmentSet().find(key))
            throw Refused{"no appointment of key " + std::to_string(key) + where};
    };

    if (gesture == "click" || gesture == "doubleClick") {
        const std::int16_t button = shortField(command, "button", 1);
        const std::int16_t shift = shortField(command, "shift", 0);
        const Json* key = JsonValue::optional(command, "key");
        const std::optional<vb::DateTime> time = optionalDate(command, "time");
        const Json* x = JsonValue::optional(command, "x");
        const Json* y = JsonValue::optional(command, "y");
        // "x" and "y" count together as one place, and the second test demands both. A lone "x"
        // gives places 1 but fails there; "key" with "time" gives 2, and no place at all gives 0.
        const int places = (key ? 1 : 0) + (time ? 1 : 0) + (x || y ? 1 : 0);
        if (places != 1 || (x == nullptr) != (y == nullptr))
            throw ScriptError("\"" + gesture +
                              R"(" needs one place: "key", "time", or "x" and "y")");
        std::pair<int, int> point;
        if (x) {
            point = {static_cast<int>(JsonValue::whole(*x, -32768, 32767, "\"x\"")),
                     static_cast<int>(JsonValue::whole(*y, -32768, 32767, "\"y\""))};
        }
        // Converted before begin() so that a bad key is a script error; the 0 goes unread, because
        // the later uses are under the same test of `key`.
        const std::int32_t k = key ? keyOf(command) : 0;
        if (!begin()) return ignored();
        reachable(view);
        // Keys and times become points only now, from the view as it stands. An appointment can
        // exist and still have no point, which gets a refusal of its own.
        if (key) {
            requireAppointment(k);
            const auto p = view.pointOfAppointment(k);
            if (!p)
                throw Refused{"the appointment of key " + std::to_string(k) + where +
                              " is not in view"};
            point = *p;
        } else if (time) {
            const auto p = view.pointOfTime(*time);
            if (!p) throw Refused{time->generalText() + " is not in view" + where};
            point = *p;
        }
        // A popup menu that the click opens shows at the pointer.
        platform_->setPointer(point.first, point.second);
        if (gesture == "click")
            return done(view.userClick(button, shift, point.first, point.second));
        return done(view.userDoubleClick(button, shift, point.first, point.second));
    }
    if (gesture == "selectTimeSlots") {
        const vb::DateTime start = requiredDate(command, "start");
        int count = 1;
        if (const Json* c = JsonValue::optional(command, "count"))
            count = static_cast<int>(JsonValue::whole(*c, 1, 1440, "\"count\""));
        if (!begin()) return ignored();
        reachable(view);
        return done(view.userSelectTimeSlots(start, count));
    }
    // These three share one set of checks, and the last return serves "editAppointment".
    if (gesture == "selectAppointment" || gesture == "remove" || gesture == "editAppointment") {
        const std::int32_t k = keyOf(command);
        if (!begin()) return ignored();
        reachable(view);
        requireAppointment(k);
        if (gesture == "selectAppointment") return done(view.userSelectAppointment(k));
        if (gesture == "remove") return done(view.userRemove(k));
        return done(view.userEditAppointment(k));
    }
    if (gesture == "drag") {
        const std::int32_t k = keyOf(command);
        const int toSlot = static_cast<int>(
            JsonValue::whole(JsonValue::required(command, "toSlot"), 1, 10, "\"toSlot\""));
        const vb::DateTime start = requiredDate(command, "start");
        components::DayView& target = *widgets.dvwResource[static_cast<std::size_t>(toSlot - 1)];
        if (!begin()) return ignored();
        reachable(view);
        // Both ends of the drag must be reachable, but the appointment is looked up in the source
        // view only. `toSlot` may equal the source slot.
        reachable(target);
        requireAppointment(k);
        return done(view.userDrag(k, target, start));
    }
    if (gesture == "resize") {
        const std::int32_t k = keyOf(command);
        const std::optional<vb::DateTime> start = optionalDate(command, "start");
        const std::optional<vb::DateTime> end = optionalDate(command, "end");
        // One of the two is enough; the other is passed on as nullopt.
        if (!start && !end) throw ScriptError(R"("resize" needs "start" or "end")");
        if (!begin()) return ignored();
        reachable(view);
        requireAppointment(k);
        return done(view.userResize(k, start, end));
    }
    if (gesture == "navigate") {
        const Json* days = JsonValue::optional(command, "days");
        const std::optional<vb::DateTime> date = optionalDate(command, "date");
        // True when both are absent or both present, so exactly one is required.
        if ((days == nullptr) == !date.has_value())
            throw ScriptError(R"("navigate" needs either "days" or "date")");
        // Negative counts are accepted, and so is 0. With "date" given, n stays 0 and is not used.
        const int n =
            days ? static_cast<int>(JsonValue::whole(*days, -3650000, 3650000, "\"days\"")) : 0;
        if (!begin()) return ignored();
        reachable(view);
        return done(date ? view.userNavigateTo(*date) : view.userNavigate(n));
    }
    if (gesture == "scroll") {
        const vb::DateTime top = requiredDate(command, "top");
        if (!begin()) return ignored();
        reachable(view);
        return done(view.userScroll(top));
    }
    if (gesture == "newAppointment") {
        const vb::DateTime start = requiredDate(command, "start");
        if (!begin()) return ignored();
        reachable(view);
        return done(view.userNewAppointment(start));
    }
    // Reached before any call to begin(), so an unknown gesture leaves an open menu open.
    throw ScriptError("no day-view gesture \"" + gesture + "\"");
}

}  // namespace ebron::testcon
