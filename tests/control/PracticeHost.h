#pragma once

// The host of the randomized sequences: a practice application that answers the control's
// events by calling it back by name, as ebron-testcon's handlers do. Every answer is a list of
// host commands, recorded per event with the text a script handler would hold, so that a
// sequence prints as a script that answers alike. It also records every event, whether a
// hand-over event came with the control enabled, and which removals it was told of.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/HostCommand.h"
#include "control/SchedulerEvents.h"
#include "control/ctlScheduler.h"
#include "panel/AppointmentDetails.h"
#include "vb/Convert.h"

namespace ebron::testing {

class PracticeHost : public control::SchedulerEvents {
  public:
    struct Raised {
        std::string name;
        std::vector<vb::Variant> args;
        bool controlEnabled;
    };

    /// The day every slot is loaded with: all of the practice's bookings are on it.
    static vb::DateTime clinicDay() { return vb::DateTime::fromDate(2008, 3, 14); }
    static constexpr const char* patientEid = "P100";

    explicit PracticeHost(control::ctlScheduler& control) : control_(control) {}

    /// Starts a step: its records are emptied and the host's own choices come from `seed`, so
    /// that a step answers alike in every sequence that keeps it.
    void beginStep(std::uint32_t seed) {
        random_.seed(seed);
        events.clear();
        answers.clear();
        toldRemovals.clear();
        handOverWhileEnabled.clear();
        failedCalls = 0;
    }

    // Records of the running step.
    std::vector<Raised> events;
    /// The commands of each answer, as the "do" list of a script handler, per event.
    std::map<std::string, std::vector<std::string>> answers;
    /// Slot number and key of each appointment whose removal ResourceBeforeRemove announced.
    std::set<std::pair<int, std::int32_t>> toldRemovals;
    std::vector<std::string> handOverWhileEnabled;
    int failedCalls = 0;

    void raised(const control::EventInfo& event, std::vector<vb::Variant>& args) override {
        const bool enabled = control_.context().enabled();
        events.push_back({event.name, args, enabled});
        if (enabled && isHandOver(event.name)) handOverWhileEnabled.push_back(event.name);
        if (event.name == "ResourceBeforeRemove") {
            const std::string key = control_.details().field("AppKey");
            toldRemovals.insert({vb::cint(args[1]), vb::clng(vb::Variant(key))});
        }
        const std::vector<HostCommand> commands = answer(event.name);
        std::string text = "[";
        for (std::size_t i = 0; i < commands.size(); ++i) {
            if (i) text += ", ";
            text += commands[i].json();
        }
        answers[event.name].push_back(text + "]");
        // Each command on its own, as a script handler runs them: a failing one is reported to
        // the host and the next still runs.
        for (const HostCommand& c : commands) {
            try {
                c.run(control_, &args);
            } catch (const vb::VbError&) {
                ++failedCalls;
            }
        }
    }

    static bool isHandOver(const std::string& name) {
        static const std::set<std::string> handOver{"AddApptWithPatient",    "UpdateAppStatus",
                                                    "SaveAdditionalAppInfo", "AppointmentSelected",
                                                    "ResourceAfterResize",   "ResourceAfterDrag",
                                                    "ResourceBeforeRemove"};
        return handOver.contains(name);
    }

  private:
    using Value = HostCommand::Value;

    static Value at(int hour, int minute) {
        return {vb::Variant(vb::DateTime::fromParts(2008, 3, 14, hour, minute))};
    }
    static Value text(const char* s) { return {vb::Variant(s)}; }
    bool chance(int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random_) < percent;
    }
    HostCommand enable() { return HostCommand::set("UserControlEnabled", {vb::Variant(true)}); }

    std::vector<HostCommand> answer(const std::string& event) {
        const Value slot = HostCommand::argument(1);
        if (event == "ResourceOnClick") {
            // The slot's day: its template blocks painted at once, its appointments, and the
            // report that it is loaded, which a "Show Today" pass waits for.
            return {
                HostCommand::call("AddResourceTemplate", {at(8, 0), at(9, 0), text("Walk-ins"),
                                                          text("#FF8000"), slot, text("Y")}),
                HostCommand::call("AddResourceTemplate", {at(12, 0), at(13, 0), text("Lunch"),
                                                          text("#C0C0C0"), slot, text("Y")}),
                HostCommand::call("AddAppointment",
                                  {slot, text("Smith, Ann"), at(9, 0), at(9, 30), text("A1"),
                                   text("Scheduled"), text(""), text("P1")}),
                HostCommand::call("AddAppointment",
                                  {slot, text("Jones, Bob"), at(9, 15), at(10, 0), text("A2"),
                                   text("Confirmed"), text("R7"), text("P2")}),
                HostCommand::call("AddAppointment",
                                  {slot, text("Brown, Cy"), at(10, 0), at(10, 15), text("A3"),
                                   text("Checked-In"), text(""), text("P3")}),
                HostCommand::call("AddAppointment",
                                  {slot, text("Lee, Dee"), at(14, 0), at(15, 0), text("A4"),
                                   text("No-Show"), text(""), text("P4")}),
                HostCommand::call("CheckLoadAllToday", {slot}),
            };
        }
        if (event == "AddApptWithPatient") {
            // Stores the booking and identifies it, unless the store fails; gives the control
            // back either way.
            std::vector<HostCommand> commands;
            const std::optional<double> key = vb::parseNumber(control_.details().field("AppKey"));
            if (key && !chance(30)) {
                commands.push_back(HostCommand::call(
                    "SetAppId", {slot,
                                 text(("B" + std::to_string(++bookings_)).c_str()),
                                 {vb::Variant(static_cast<std::int32_t>(*key))},
                                 text(patientEid)}));
            }
            commands.push_back(enable());
            return commands;
        }
        if (event == "UpdateAppStatus") {
            std::vector<HostCommand> commands{
                HostCommand::call("UpdateCurrentAppStatus", {HostCommand::argument(2)})};
            if (!chance(5)) commands.push_back(enable());
            return commands;
        }
        if (isHandOver(event)) {
            // Stored; now and then the host reloads the slot it changed, and now and then it
            // forgets to give the control back.
            std::vector<HostCommand> commands;
            if (event != "AppointmentSelected" && event != "SaveAdditionalAppInfo" && chance(20))
                commands.push_back(
                    HostCommand::call("RefreshSchedule", {HostCommand::argument(2)}));
            if (!chance(5)) commands.push_back(enable());
            return commands;
        }
        if (event == "OnWeekLoad") {
            std::vector<HostCommand> commands{
                HostCommand::call("AddWkvwAppointment", {text("1"),
                                                         text("Smith, Ann"),
                                                         at(9, 0),
                                                         at(9, 30),
                                                         text("A1"),
                                                         text("Scheduled"),
                                                         {vb::Variant(std::int16_t{6})}}),
                HostCommand::call("AddAllDayTemplateWeekview",
                                  {text("#C0C0C0"), {vb::Variant(std::int16_t{2})}}),
            };
            // A window shown modally needs a person to close it.
            if (control_.context().enabled() && chance(50))
                commands.push_back(HostCommand::call("ShowWkvw"));
            return commands;
        }
        if (event == "PatientSearch") {
            // The receptionist finds the patient again.
            return {HostCommand::set("PatEID", text(patientEid)),
                    HostCommand::set("PatName", text("Doe, Jane")),
                    HostCommand::set("PatChartNumber", text("C-100")),
                    HostCommand::call("PatientLoaded")};
        }
        if (event == "RefreshAllSchedules") {
            std::vector<HostCommand> commands;
            for (std::int16_t n = 1; n <= 10; ++n)
                commands.push_back(HostCommand::call("RefreshSchedule", {{vb::Variant(n)}}));
            return commands;
        }
        return {};
    }

    control::ctlScheduler& control_;
    std::mt19937 random_;
    int bookings_ = 0;
};

}  // namespace ebron::testing
