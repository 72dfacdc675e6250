/*
 * Finds the live objects that script references stand for. An appointment is reached in steps,
 * from its place to a day view, to that view's appointment set, to the key. Event arguments come
 * from a list that the caller lends through setArguments while a handler runs. Neither the control
 * nor that list is owned here, so both must outlive their use.
 */
#include "testcon/ScriptObjects.h"

#include <limits>

#include "control/ctlScheduler.h"
#include "testcon/ScriptError.h"

namespace ebron::testcon {

vb::Variant ScriptObjects::appointment(const Json& where) const {
    if (where.is_null()) return vb::Variant::nothing();
    if (where.is_string() && where.get<std::string>() == "right-clicked") {
        const components::AppointmentRef& a = control_->state().rightClickedAppointment;
        return a ? vb::Variant(a) : vb::Variant::nothing();
    }
    if (!where.is_object())
        throw ScriptError(R"("appt" must be {"slot": N, "key": K}, {"week": P, "key": K}, )"
                          R"("right-clicked" or null)");
    // Read before the place, so a missing or bad key is reported first.
    const auto key = static_cast<std::int32_t>(JsonValue::whole(
        JsonValue::required(where, "key"), 1, std::numeric_limits<std::int32_t>::max(), "\"key\""));
    Json which;
    std::string place;
    // Rebuilds the place in the form dayView reads, which also checks its range. "slot" wins if
    // "week" is given too.
    if (const Json* slot = JsonValue::optional(where, "slot")) {
        which = *slot;
        place = "slot " + slot->dump();
    } else if (const Json* week = JsonValue::optional(where, "week")) {
        which = Json::object();
        which["week"] = *week;
        place = "day position " + week->dump() + " of the week view";
    } else {
        throw ScriptError(R"("appt" needs "slot" or "week")");
    }
    const components::AppointmentRef a = dayView(which)->appointmentSet().find(key);
    if (!a) throw ScriptError("no appointment of key " + std::to_string(key) + " in " + place);
    return vb::Variant(a);
}

std::shared_ptr<components::DayView> ScriptObjects::dayView(const Json& which) const {
    if (which.is_object()) {
        const auto position =
            JsonValue::whole(JsonValue::required(which, "week"), 0, 6, "\"week\"");
        return control_->widgets().week.wvwWeekView->dayViewRef(static_cast<int>(position));
    }
    // Slots count from 1 but the array from 0; the bounds keep the index within 0 to 9. Week
    // positions already count from 0.
    const auto slot = JsonValue::whole(which, 1, 10, "a slot");
    return control_->widgets().dvwResource[static_cast<std::size_t>(slot - 1)];
}

std::shared_ptr<components::AppointmentSet> ScriptObjects::appointmentSet(const Json& which) const {
    return dayView(which)->appointmentSetRef();
}

vb::Variant ScriptObjects::argument(const Json& k) const {
    if (!arguments_)
        throw ScriptError(R"({"arg": K} stands for an event argument only in a handler)");
    const auto count = static_cast<std::int64_t>(arguments_->size());
    // Without this test, an empty list would be reported as a range from 1 to 0.
    if (count == 0) throw ScriptError("this event has no arguments");
    const auto n = JsonValue::whole(k, 1, count, "\"arg\"");
    return (*arguments_)[static_cast<std::size_t>(n - 1)];
}

// Callers put the returned pointer back when they finish, which lets handlers nest.
std::vector<vb::Variant>* ScriptObjects::setArguments(std::vector<vb::Variant>* args) {
    std::vector<vb::Variant>* previous = arguments_;
    arguments_ = args;
    return previous;
}

}  // namespace ebron::testcon
