#pragma once

// One step of a randomized sequence: a host call (by name, or through the typed interface with
// the same effect), queued answers for message boxes, or a user action as ebron-testcon's
// "user" commands define it. json() is its script line.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "control/HostCommand.h"
#include "control/ScriptText.h"
#include "control/ctlScheduler.h"
#include "vb/DateTime.h"

namespace ebron::testing {

struct SequenceStep {
    enum class Kind {
        Host,
        Answer,
        Choose,
        Click,
        Type,
        Key,
        Menu,
        Dismiss,
        Scroll,
        Calendar,
        DayClick,
        DayDoubleClick,
        SelectTimeSlots,
        SelectAppointment,
        Drag,
        Resize,
        Remove,
        Navigate,
        NavigateTo,
        DayScroll,
        NewAppointment,
        EditAppointment,
    };

    Kind kind = Kind::Dismiss;
    /// The host's own choices in this step come from it.
    std::uint32_t hostSeed = 0;

    // Host.
    std::optional<HostCommand> host;
    /// The same call through the typed interface; used instead of `host` when set.
    std::function<void(control::ctlScheduler&)> typed;

    // Answer: "Yes", "No" or "OK". Widgets: name, array index (-1 for none).
    std::string text;
    std::string widget;
    int index = -1;
    int position = 0;
    int code = 0;
    int value = 0;
    vb::DateTime date;

    // Day views: slot numbers 1..10.
    int slot = 0;
    int toSlot = 0;
    std::int32_t key = 0;
    std::int16_t button = 1;
    int count = 1;
    int days = 0;
    /// Where a click lands: on the appointment of `key`, or at the time `date`.
    bool atKey = false;
    /// Which edge a resize moves to `date`.
    bool startEdge = false;

    std::string json() const {
        switch (kind) {
            case Kind::Host:
                return host->json();
            case Kind::Answer:
                return "{\"answer\": " + ScriptText::quote(text) + "}";
            case Kind::Choose:
                return user("choose") + widgetFields() +
                       ", \"position\": " + std::to_string(position) + "}";
            case Kind::Click:
                return user("click") + widgetFields() + "}";
            case Kind::Type:
                return user("type") + widgetFields() + ", \"text\": " + ScriptText::quote(text) +
                       "}";
            case Kind::Key:
                return user("key") + widgetFields() + ", \"code\": " + std::to_string(code) + "}";
            case Kind::Menu:
                return user("menu") + ", \"item\": " + ScriptText::quote(widget) +
                       (index >= 0 ? ", \"index\": " + std::to_string(index) : std::string()) + "}";
            case Kind::Dismiss:
                return user("dismiss") + "}";
            case Kind::Scroll:
                return user("scroll") + ", \"value\": " + std::to_string(value) + "}";
            case Kind::Calendar:
                return user("calendar") + ", \"date\": " + dateText(date) + "}";
            case Kind::DayClick:
            case Kind::DayDoubleClick:
                return gesture(kind == Kind::DayClick ? "click" : "doubleClick") +
                       ", \"button\": " + std::to_string(button) +
                       (atKey ? keyField() : ", \"time\": " + dateText(date)) + "}";
            case Kind::SelectTimeSlots:
                return gesture("selectTimeSlots") + ", \"start\": " + dateText(date) +
                       ", \"count\": " + std::to_string(count) + "}";
            case Kind::SelectAppointment:
                return gesture("selectAppointment") + keyField() + "}";
            case Kind::Drag:
                return gesture("drag") + keyField() + ", \"toSlot\": " + std::to_string(toSlot) +
                       ", \"start\": " + dateText(date) + "}";
            case Kind::Resize:
                return gesture("resize") + keyField() +
                       (startEdge ? ", \"start\": " : ", \"end\": ") + dateText(date) + "}";
            case Kind::Remove:
                return gesture("remove") + keyField() + "}";
            case Kind::Navigate:
                return gesture("navigate") + ", \"days\": " + std::to_string(days) + "}";
            case Kind::NavigateTo:
                return gesture("navigate") + ", \"date\": " + dateText(date) + "}";
            case Kind::DayScroll:
                return gesture("scroll") + ", \"top\": " + dateText(date) + "}";
            case Kind::NewAppointment:
                return gesture("newAppointment") + ", \"start\": " + dateText(date) + "}";
            case Kind::EditAppointment:
                return gesture("editAppointment") + keyField() + "}";
        }
        return "{}";
    }

    bool isUserAction() const { return kind != Kind::Host && kind != Kind::Answer; }

  private:
    static std::string user(const char* action) {
        return std::string("{\"user\": \"") + action + "\"";
    }
    std::string gesture(const char* name) const {
        return user("dayview") + ", \"slot\": " + std::to_string(slot) + ", \"gesture\": \"" +
               name + "\"";
    }
    std::string widgetFields() const {
        std::string out = ", \"widget\": " + ScriptText::quote(widget);
        if (index >= 0) out += ", \"index\": " + std::to_string(index);
        return out;
    }
    std::string keyField() const { return ", \"key\": " + std::to_string(key); }
    /// A date or time text, as the gestures take them.
    static std::string dateText(vb::DateTime d) { return ScriptText::quote(d.generalText()); }
};

}  // namespace ebron::testing
