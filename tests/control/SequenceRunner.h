#pragma once

// Runs a randomized sequence against a control set up as a practice uses it (two scheduler
// groups with their views and default resources, a loaded patient, appointment types), with the
// practice host answering every event, and checks the invariants after every step. It also
// writes what it ran as an ebron-testcon script.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/PracticeHost.h"
#include "control/ScriptText.h"
#include "control/SequenceInvariants.h"
#include "control/SequenceStep.h"
#include "control/UserGestures.h"
#include "control/ctlScheduler.h"
#include "headless/HeadlessPlatform.h"
#include "ui/Window.h"
#include "vb/Text.h"
#include "vb/VbError.h"

namespace ebron::testing {

class SequenceRunner {
  public:
    struct Failure {
        std::string kind;  // which invariant
        std::string detail;
        std::size_t step;  // index in the sequence, from 0
    };

    /// Counts over everything run, for the test to show that the sequences did something.
    struct Totals {
        int steps = 0;
        int userActionsDone = 0;
        int userActionsIgnored = 0;
        int userActionsRefused = 0;
        int hostCallsFailed = 0;
        int handOvers = 0;
        int toldRemovals = 0;
        int dragsAnswered = 0;
        int modalWindows = 0;
        int bookings = 0;
    };

    /// An extra check after every step, for tests of the runner itself: a violation, or "".
    using Probe = std::function<std::string(control::ctlScheduler&)>;

    static constexpr const char* groups =
        "g1~Clinic~Y~r1~Dr. Adams~Doctors~General~~g1~Clinic~Y~r2~Dr. Brown~Doctors~General~~"
        "g1~Clinic~Y~r3~Dr. Chen~Doctors~Pediatrics~~g1~Clinic~Y~r4~Dr. Diaz~Doctors~Pediatrics~~"
        "g1~Clinic~Y~r5~Room 1~Rooms~Exam~~g1~Clinic~Y~r6~Room 2~Rooms~Exam~~"
        "g2~Annex~N~r7~Dr. Evans~Doctors~General~~g2~Annex~N~r1~Dr. Adams~Doctors~General~~"
        "g2~Annex~N~r8~Lab~Rooms~Lab";
    static constexpr const char* appointmentTypes =
        "New patient|30|First visit.|Intake|T1~Follow-up|15|||T2~Long|x|||T3";

    explicit SequenceRunner(Probe probe = nullptr) : probe_(std::move(probe)) {
        platform_.setToday(PracticeHost::clinicDay());
        lines_.push_back(
            "{\"today\": " + ScriptText::quote(PracticeHost::clinicDay().generalText()) + "}");
        control_ = std::make_unique<control::ctlScheduler>(platform_);
        host_ = std::make_unique<PracticeHost>(*control_);
        control_->setEvents(host_.get());
        platform_.modalLoop = [this](ui::Window&) {
            // A person closes the week window.
            ++modalWindows_;
            SequenceStep close;
            close.kind = SequenceStep::Kind::Click;
            close.widget = "frmWeekView.cmdClose";
            UserGestures(*control_, platform_).run(close);
        };
        // The day views that changed since the last check of their geometry.
        auto follow = [this](components::DayView& view) {
            changed_.insert(&view);
            view.subscribe([this, &view] { changed_.insert(&view); });
        };
        for (int i = 0; i < 10; ++i) follow(control_->context().dayView(i));
        for (int p = 0; p < 7; ++p) follow(control_->widgets().week.wvwWeekView->dayView(p));
        for (const SequenceStep& s : prelude())
            if (auto f = step(s, 0)) throw std::logic_error("the set-up fails: " + f->detail);
    }

    ~SequenceRunner() {
        platform_.modalLoop = nullptr;
        control_.reset();
    }

    control::ctlScheduler& control() { return *control_; }
    headless::HeadlessPlatform& platform() { return platform_; }
    const Totals& totals() const { return totals_; }

    /// The script of everything run so far.
    std::string script() const {
        std::string out;
        for (const std::string& line : lines_) out += line + "\n";
        return out;
    }

    /// Runs one step and checks every invariant.
    std::optional<Failure> step(const SequenceStep& s, std::size_t index) {
        host_->beginStep(s.hostSeed);
        const SequenceInvariants::Snapshot before = SequenceInvariants::snapshot(*control_);
        const std::size_t messagesBefore = platform_.messages().size();
        const std::size_t errorsBefore = platform_.errors().size();
        const bool staleDelete = deletesStaleAppointment(s);
        modalWindows_ = 0;

        std::optional<Failure> failure;
        bool skipped = false;
        auto fail = [&](std::string kind, std::string detail) {
            if (!failure) failure = Failure{std::move(kind), std::move(detail), index};
        };
        try {
            if (s.kind == SequenceStep::Kind::Host && !s.host->canRun(*control_)) {
                skipped = true;
            } else if (s.kind == SequenceStep::Kind::Host) {
                try {
                    if (s.typed)
                        s.typed(*control_);
                    else
                        s.host->run(*control_);
                } catch (const vb::VbError&) {
                    ++totals_.hostCallsFailed;
                }
            } else if (s.kind == SequenceStep::Kind::Answer) {
                platform_.queueAnswer(s.text == "No"    ? ui::MessageAnswer::No
                                      : s.text == "Yes" ? ui::MessageAnswer::Yes
                                                        : ui::MessageAnswer::OK);
            } else {
                switch (UserGestures(*control_, platform_).run(s)) {
                    case UserGestures::Outcome::Done:
                        ++totals_.userActionsDone;
                        break;
                    case UserGestures::Outcome::Ignored:
                        ++totals_.userActionsIgnored;
                        break;
                    case UserGestures::Outcome::Refused:
                        ++totals_.userActionsRefused;
                        break;
                }
            }
        } catch (const vb::VbError& e) {
            fail("escaped error", "Error " + std::to_string(e.number()) + ": " + e.description() +
                                      " escaped " + s.json());
        } catch (const std::exception& e) {
            fail("exception", std::string(e.what()) + " in " + s.json());
        }
        record(s, skipped);
        count();

        const auto& errors = platform_.errors();
        for (std::size_t k = errorsBefore; k < errors.size(); ++k) {
            // Deleting an appointment the host has taken away since its menu opened fails like
            // a removal of a key the slot does not hold, and the user is told so.
            if (staleDelete && errors[k].number() == vb::err::InvalidProcedureCall) continue;
            fail("trapped error", "Error " + std::to_string(errors[k].number()) + ": " +
                                      errors[k].description() + " in " + s.json());
        }
        const std::vector<headless::HeadlessPlatform::MessageRecord> shown(
            platform_.messages().begin() + static_cast<std::ptrdiff_t>(messagesBefore),
            platform_.messages().end());
        auto check = [&](const char* kind, const SequenceInvariants::Violations& v) {
            for (const std::string& text : v) fail(kind, text + " after " + s.json());
        };
        check("hand-over", SequenceInvariants::handOver(*host_));
        check("lost appointment",
              SequenceInvariants::conservation(before, *control_, *host_, shown, resetsSlots(s)));
        check("negative geometry",
              SequenceInvariants::geometry(*control_, [this](const components::DayView& view) {
                  return changed_.contains(&view);
              }));
        changed_.clear();
        check("dispatch and typed interface disagree",
              SequenceInvariants::agreement(*control_, static_cast<int>(index % 10),
                                            slotsToCompare(s, index)));
        if (probe_) {
            const std::string v = probe_(*control_);
            if (!v.empty()) fail("probe", v + " after " + s.json());
        }
        ++totals_.steps;
        return failure;
    }

    /// The checks that steps leave out, over everything: after the last step of a run.
    std::optional<Failure> finish(std::size_t index) {
        for (int slot = 0; slot < 10; ++slot)
            for (const std::string& v : SequenceInvariants::agreement(*control_, slot))
                return Failure{"dispatch and typed interface disagree", v + " at the end", index};
        return std::nullopt;
    }

  private:
    static SequenceStep hostStep(HostCommand command) {
        SequenceStep s;
        s.kind = SequenceStep::Kind::Host;
        s.host = std::move(command);
        return s;
    }

    static std::vector<SequenceStep> prelude() {
        using vb::Variant;
        std::vector<SequenceStep> steps;
        const std::pair<const char*, std::int32_t> colours[] = {
            {"ccScheduled", 16711680}, {"ccConfirmed", 65280}, {"ccCheckedIn", 65535},
            {"ccCheckedOut", 8421504}, {"ccNoShow", 255},      {"ccCancelled", 12632256}};
        for (const auto& [name, colour] : colours)
            steps.push_back(hostStep(HostCommand::set(name, {Variant(colour)})));
        steps.push_back(hostStep(
            HostCommand::set("ResourceGroupViews", {Variant("v1~Clinic~3~6~~v2~Annex~2~3")})));
        steps.push_back(hostStep(HostCommand::set(
            "ResourceGroupDefaults",
            {Variant("g1~Clinic~r1~1~~g1~Clinic~r2~2~~g1~Clinic~r3~3~~g2~Annex~r7~1~~"
                     "g2~Annex~r1~2")})));
        steps.push_back(hostStep(HostCommand::call(
            "ResizeControl", {{Variant(std::int32_t{720})}, {Variant(std::int32_t{1280})}})));
        steps.push_back(hostStep(HostCommand::set("ResourceGroups", {Variant(groups)})));
        steps.push_back(hostStep(HostCommand::set("PatEID", {Variant(PracticeHost::patientEid)})));
        steps.push_back(hostStep(HostCommand::set("PatName", {Variant("Doe, Jane")})));
        steps.push_back(hostStep(HostCommand::set("PatChartNumber", {Variant("C-100")})));
        steps.push_back(hostStep(HostCommand::call("PatientLoaded")));
        for (const char* slot : {"1", "2"})
            steps.push_back(hostStep(HostCommand::call(
                "SetAppointmentType", {{Variant(appointmentTypes)}, {Variant(slot)}})));
        return steps;
    }

    /// A step after which no slot need keep its appointments: a group change resets them all,
    /// and a host that empties a slot itself knows it.
    static bool resetsSlots(const SequenceStep& s) {
        if (s.kind == SequenceStep::Kind::Choose) return s.widget == "cmbResourceGroup";
        if (s.kind != SequenceStep::Kind::Host) return false;
        const std::string& name = s.host->name();
        return name == "ResourceGroups" || name == "SetResourceAndDate" || name == "Clear";
    }

    /// The user's Delete on an appointment that the focused slot no longer holds.
    bool deletesStaleAppointment(const SequenceStep& s) {
        if (s.kind != SequenceStep::Kind::Menu || s.widget != "mnoDeleteApp") return false;
        const components::AppointmentRef& a = control_->state().rightClickedAppointment;
        const int focused = control_->context().focusedSlotIndex();
        return a && focused >= 0 && focused < 10 &&
               !control_->context().dayView(focused).appointmentSet().find(a->key());
    }

    /// Every slot after a call through the typed interface and after every fourth step;
    /// otherwise the slots a user action names. finish() compares them all at the end.
    static SequenceInvariants::SlotSet slotsToCompare(const SequenceStep& s, std::size_t index) {
        if (s.typed || index % 4 == 0) return SequenceInvariants::allSlots();
        SequenceInvariants::SlotSet some{};
        for (int n : {s.slot, s.toSlot})
            if (n >= 1 && n <= 10) some[static_cast<std::size_t>(n - 1)] = true;
        return some;
    }

    /// Appends the step's script lines: the host's answers to the step's events, defined as
    /// handlers where they differ from the ones before, the step itself, and a person's close
    /// of each week window the step showed.
    void record(const SequenceStep& s, bool skipped) {
        for (const auto& [event, texts] : host_->answers) {
            bool alike = true;
            for (const std::string& t : texts) alike = alike && t == texts.front();
            if (!alike) {
                lines_.push_back("# the host answered " + event +
                                 " differently within the next step; the handler below gives "
                                 "its first answer");
            }
            const std::string& now = handlers_.contains(event) ? handlers_[event] : empty_;
            if (texts.front() != now) {
                lines_.push_back("{\"on\": " + ScriptText::quote(event) +
                                 ", \"do\": " + texts.front() + "}");
                handlers_[event] = texts.front();
            }
        }
        // A step that names an appointment no longer there is left out, as a note.
        lines_.push_back(skipped ? "# left out, no such appointment: " + s.json() : s.json());
        for (int k = 0; k < modalWindows_; ++k)
            lines_.push_back("{\"user\": \"click\", \"widget\": \"frmWeekView.cmdClose\"}");
    }

    void count() {
        totals_.hostCallsFailed += host_->failedCalls;
        totals_.modalWindows += modalWindows_;
        totals_.toldRemovals += static_cast<int>(host_->toldRemovals.size());
        for (const auto& e : host_->events) {
            if (PracticeHost::isHandOver(e.name)) ++totals_.handOvers;
            if (e.name == "ResourceAfterDrag") ++totals_.dragsAnswered;
            if (e.name == "AddApptWithPatient") ++totals_.bookings;
        }
    }

    headless::HeadlessPlatform platform_;
    std::unique_ptr<control::ctlScheduler> control_;
    std::unique_ptr<PracticeHost> host_;
    Probe probe_;
    std::vector<std::string> lines_;
    std::map<std::string, std::string> handlers_;
    const std::string empty_ = "[]";
    int modalWindows_ = 0;
    std::set<const components::DayView*> changed_;
    Totals totals_;
};

}  // namespace ebron::testing
