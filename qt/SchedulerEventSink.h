#pragma once

#include "control/SchedulerEvents.h"

namespace ebron::qt {

class SchedulerObject;

/// The event sink through which a SchedulerObject hears the control's events and property
/// changes.
class SchedulerEventSink : public control::SchedulerEvents {
  public:
    explicit SchedulerEventSink(SchedulerObject& object) : object_(object) {}

    void raised(const control::EventInfo& event, std::vector<vb::Variant>& args) override;
    void propertyChanged(std::string_view name) override;

  private:
    SchedulerObject& object_;
};

}  // namespace ebron::qt
