#pragma once

// One call a host makes by name, as a script line of ebron-testcon writes it: a property write,
// a property read or a method call on the control or on a slot's appointment set, whose
// arguments are values or, inside a handler, arguments of the event being handled.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "components/AppointmentSet.h"
#include "control/ScriptText.h"
#include "control/ctlScheduler.h"
#include "vb/Object.h"
#include "vb/Variant.h"
#include "vb/VbError.h"

namespace ebron::testing {

class HostCommand {
  public:
    /// A value, or {"arg": K}: the K-th argument (from 1) of the event being handled.
    struct Value {
        vb::Variant literal;
        int eventArgument = 0;
    };

    static HostCommand call(std::string name, std::vector<Value> args = {}) {
        return {vb::CallKind::Method, std::move(name), std::move(args)};
    }
    static HostCommand set(std::string name, Value value) {
        return {vb::CallKind::Let, std::move(name), {std::move(value)}};
    }
    static HostCommand get(std::string name) { return {vb::CallKind::Get, std::move(name), {}}; }
    static Value argument(int k) { return {vb::Variant(), k}; }

    /// The index of an indexed property (Resource3TimeSlotSelected).
    HostCommand& withIndex(Value index) {
        index_ = std::move(index);
        return *this;
    }

    /// Addresses the appointment set of slot number `slot` (1..10) instead of the control.
    HostCommand& onAppointments(int slot) {
        appointmentsOf_ = slot;
        return *this;
    }

    /// Addresses the appointment of key `key` in slot number `slot`.
    HostCommand& onAppointment(int slot, std::int32_t key) {
        appointment_ = {slot, key};
        return *this;
    }

    /// Whether what it addresses is there: a script names only appointments that are.
    bool canRun(control::ctlScheduler& control) const {
        return !appointment_ || target(control) != nullptr;
    }

    /// Runs it; a failing call throws its VbError.
    vb::Variant run(control::ctlScheduler& control,
                    const std::vector<vb::Variant>* eventArgs = nullptr) const {
        std::vector<vb::Variant> args;
        if (index_) args.push_back(resolve(*index_, eventArgs));
        for (const Value& v : args_) args.push_back(resolve(v, eventArgs));
        if (appointment_) return target(control)->invoke(name_, kind_, args);
        if (appointmentsOf_) {
            auto set = control.GetDayView(std::to_string(*appointmentsOf_))->appointmentSetRef();
            return set->invoke(name_, kind_, args);
        }
        return control.invoke(name_, kind_, args);
    }

    std::string json() const {
        std::string out = "{";
        out += kind_ == vb::CallKind::Let   ? "\"set\": "
               : kind_ == vb::CallKind::Get ? "\"get\": "
                                            : "\"call\": ";
        out += ScriptText::quote(name_);
        if (appointmentsOf_)
            out += ", \"on\": {\"appointments\": " + std::to_string(*appointmentsOf_) + "}";
        if (appointment_)
            out += ", \"on\": {\"appt\": {\"slot\": " + std::to_string(appointment_->first) +
                   ", \"key\": " + std::to_string(appointment_->second) + "}}";

        if (index_) out += ", \"index\": " + text(*index_);
        if (kind_ == vb::CallKind::Let) {
            out += ", \"value\": " + text(args_.front());
        } else if (kind_ == vb::CallKind::Method && !args_.empty()) {
            out += ", \"args\": [";
            for (std::size_t i = 0; i < args_.size(); ++i) out += (i ? ", " : "") + text(args_[i]);
            out += "]";
        }
        return out + "}";
    }

    const std::string& name() const { return name_; }

  private:
    HostCommand(vb::CallKind kind, std::string name, std::vector<Value> args)
        : kind_(kind), name_(std::move(name)), args_(std::move(args)) {}

    components::AppointmentRef target(control::ctlScheduler& control) const {
        return control.GetDayView(std::to_string(appointment_->first))
            ->appointmentSet()
            .find(appointment_->second);
    }

    static vb::Variant resolve(const Value& v, const std::vector<vb::Variant>* eventArgs) {
        if (v.eventArgument == 0) return v.literal;
        if (!eventArgs || v.eventArgument > static_cast<int>(eventArgs->size()))
            throw vb::VbError(vb::err::InvalidProcedureCall);
        return (*eventArgs)[static_cast<std::size_t>(v.eventArgument - 1)];
    }
    static std::string text(const Value& v) {
        if (v.eventArgument) return "{\"arg\": " + std::to_string(v.eventArgument) + "}";
        return ScriptText::value(v.literal);
    }

    vb::CallKind kind_;
    std::string name_;
    std::vector<Value> args_;
    std::optional<Value> index_;
    std::optional<int> appointmentsOf_;
    std::optional<std::pair<int, std::int32_t>> appointment_;
};

}  // namespace ebron::testing
