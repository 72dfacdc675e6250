#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "control/SchedulerEvents.h"
#include "vb/Convert.h"

namespace ebron::testing {

/// A host that logs every event as "Name(arg|arg)" and every change signal by name, then runs
/// the reaction registered for the event's name, if any.
class EventLog : public control::SchedulerEvents {
  public:
    std::vector<std::string> log;
    std::vector<std::string> changes;
    std::map<std::string, std::function<void(std::vector<vb::Variant>&)>> on;

    void raised(const control::EventInfo& event, std::vector<vb::Variant>& args) override {
        std::string line = event.name + "(";
        for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "|" : "") + vb::cstr(args[i]);
        log.push_back(line + ")");
        if (auto it = on.find(event.name); it != on.end()) it->second(args);
    }
    void propertyChanged(std::string_view name) override { changes.emplace_back(name); }
};

}  // namespace ebron::testing
