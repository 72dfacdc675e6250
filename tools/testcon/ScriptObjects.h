#pragma once

#include <memory>
#include <vector>

#include "components/AppointmentSet.h"
#include "components/DayView.h"
#include "testcon/JsonValue.h"
#include "vb/Variant.h"

namespace ebron::control {
class ctlScheduler;
}

namespace ebron::testcon {

/// What the object values of a script name in the control: appointments, day views and their
/// appointment sets, and the arguments of the event whose host handler is running.
class ScriptObjects {
  public:
    explicit ScriptObjects(control::ctlScheduler& control) : control_(&control) {}

    /// The value of {"appt": where}: {"slot": N, "key": K}, {"week": P, "key": K},
    /// "right-clicked" (Nothing when there is none) or null (Nothing).
    vb::Variant appointment(const Json& where) const;
    /// {"dayview": which}: slot N (1..10), or {"week": P} for day position P (0..6).
    std::shared_ptr<components::DayView> dayView(const Json& which) const;
    /// {"appointments": which}: that day view's appointment set.
    std::shared_ptr<components::AppointmentSet> appointmentSet(const Json& which) const;
    /// {"arg": k}: the k-th argument, from 1, of the event being handled.
    vb::Variant argument(const Json& k) const;

    /// The arguments {"arg"} reads (null outside a handler); returns the previous ones.
    std::vector<vb::Variant>* setArguments(std::vector<vb::Variant>* args);

  private:
    control::ctlScheduler* control_;
    std::vector<vb::Variant>* arguments_ = nullptr;
};

}  // namespace ebron::testcon
