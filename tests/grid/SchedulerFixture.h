#pragma once

// A control on a headless platform whose date is fixed, with a recorder of everything the
// control tells its host: events, property-change signals and message boxes, in order.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/SchedulerContext.h"
#include "control/SchedulerEvents.h"
#include "control/ctlScheduler.h"
#include "grid/DateNavigation.h"
#include "grid/ScheduleLayout.h"
#include "grid/TimeSlots.h"
#include "headless/HeadlessPlatform.h"
#include "resources/ResourceLists.h"
#include "resources/ResourcePickers.h"
#include "vb/Convert.h"
#include "vb/DateTime.h"

namespace ebron::testing {

/// Logs "Name(arg, arg)" per event (values as CStr gives them), "changed:Name" per signal and
/// "msgbox:Text" per message box; runs the host handler registered for an event's name.
class RecordingEvents : public control::SchedulerEvents {
  public:
    std::vector<std::string> log;
    std::map<std::string, std::function<void(std::vector<vb::Variant>&)>> on;

    void raised(const control::EventInfo& event, std::vector<vb::Variant>& args) override {
        std::string line = event.name + "(";
        for (std::size_t i = 0; i < args.size(); ++i)
            line += (i ? ", " : "") + (args[i].isObject() ? "object" : vb::cstr(args[i]));
        log.push_back(line + ")");
        if (auto it = on.find(event.name); it != on.end()) it->second(args);
    }
    void propertyChanged(std::string_view name) override {
        log.push_back("changed:" + std::string(name));
    }

    /// The log lines that begin with `prefix`, in order.
    std::vector<std::string> starting(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& line : log)
            if (line.starts_with(prefix)) out.push_back(line);
        return out;
    }
};

/// 14 March 2008 is today; the control is created on that day.
class SchedulerTest : public ::testing::Test {
  protected:
    SchedulerTest() {
        platform.setToday(today);
        scheduler = std::make_unique<control::ctlScheduler>(platform);
        scheduler->setEvents(&events);
        platform.onMessage = [this](const headless::HeadlessPlatform::MessageRecord& m) {
            events.log.push_back("msgbox:" + m.text);
        };
    }

    /// The group Clinic: Doctor 1 to Doctor 10 (r1 to r10), each the default of its own slot,
    /// 5 of the 10 slots visible. Every slot then shows its own resource on today.
    void loadClinic() {
        std::string groups;
        std::string defaults;
        for (int k = 1; k <= 10; ++k) {
            const std::string n = std::to_string(k);
            groups +=
                (k > 1 ? "~~" : "") + ("g1~Clinic~Y~r" + n + "~Doctor " + n + "~Doctors~General");
            defaults += (k > 1 ? "~~" : "") + ("g1~Clinic~r" + n + "~" + n);
        }
        scheduler->set("ResourceGroupViews", "v1~Clinic~5~10");
        scheduler->set("ResourceGroupDefaults", defaults);
        scheduler->set("ResourceGroups", groups);
        events.log.clear();
    }

    control::ControlWidgets& w() { return scheduler->widgets(); }
    control::ControlState& state() { return scheduler->state(); }
    control::SchedulerContext& ctx() { return scheduler->context(); }
    components::DayView& dv(int index) { return *w().dvwResource.at(index); }

    static vb::DateTime date(const char* text) { return vb::cdate(vb::Variant(text)); }
    static vb::DateTime time(int hour, int minute) { return vb::DateTime::fromTime(hour, minute); }

    const vb::DateTime today = vb::DateTime::fromDate(2008, 3, 14);
    headless::HeadlessPlatform platform;
    RecordingEvents events;
    std::unique_ptr<control::ctlScheduler> scheduler;
};

/// The groups Front (g1: Providers with Doctors and Nurses, Rooms with Exam) and Back (g2),
/// Front the default; Front's view shows 3 of 7 slots and puts r2 into slot 3, then r1 into
/// slot 1.
inline constexpr const char* frontAndBack =
    "g1~Front~Y~r1~Provider A~Providers~Doctors~~"
    "g1~Front~Y~r2~Provider B~Providers~Nurses~~"
    "g1~Front~Y~r4~Provider C~Providers~Nurses~~"
    "g1~Front~Y~r3~Room 1~Rooms~Exam~~"
    "g2~Back~N~r5~Room 2~Rooms~Exam~~"
    "g2~Back~N~r1~Provider A~Providers~Doctors";
inline constexpr const char* frontAndBackViews = "v1~Front~3~7~~v2~Back~2~2";
inline constexpr const char* frontAndBackDefaults = "g1~Front~r2~3~~g1~Front~r1~1";

}  // namespace ebron::testing
