#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/SchedulerEvents.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"

namespace ebron::testing {

/// Records every event (name and arguments) and property-change signal, in order.
class RecordingEvents : public control::SchedulerEvents {
  public:
    struct Raised {
        std::string name;
        int memid;
        std::vector<vb::Variant> args;
    };
    void raised(const control::EventInfo& event, std::vector<vb::Variant>& args) override {
        events.push_back({event.name, event.memid, args});
    }
    void propertyChanged(std::string_view name) override { signals.emplace_back(name); }

    std::vector<Raised> events;
    std::vector<std::string> signals;
};

/// A headless platform whose today is 14 March 2008, ready before the control is made.
struct TodayPlatform {
    TodayPlatform() { platform.setToday(vb::DateTime::fromDate(2008, 3, 14)); }
    headless::HeadlessPlatform platform;
};

/// A control on that platform with an event recorder.
class ControlFixture : public ::testing::Test, protected TodayPlatform {
  protected:
    ControlFixture() : control(platform) { control.setEvents(&recorder); }

    RecordingEvents recorder;
    control::ctlScheduler control;
};

}  // namespace ebron::testing
