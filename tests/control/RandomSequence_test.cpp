// Randomized sequences of host calls and user actions against a control set up with groups,
// templates and appointments, answered by a practice host, with every invariant checked after
// every step; a failing sequence is shrunk and printed as an ebron-testcon script. Also the
// checks and the shrinking on their own.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "appointments/AppointmentPlacement.h"
#include "control/PracticeHost.h"
#include "control/SequenceInvariants.h"
#include "control/SequenceRunner.h"
#include "control/SequenceShrinker.h"
#include "control/SequenceStep.h"
#include "control/StepGenerator.h"

namespace ebron::testing {
namespace {

// Both constants also scale the lower bounds of the first test, so a change here moves those
// bounds with it; the numbers spelled out in that test's name stay as they are.
constexpr int seeds = 20;
constexpr int stepsPerSeed = 300;

// When a step fails, it is the last entry of `steps`, and `script` is what the runner had written
// up to then. A failure found by finish() leaves the full list of steps.
struct Outcome {
    std::vector<SequenceStep> steps;
    std::optional<SequenceRunner::Failure> failure;
    SequenceRunner::Totals totals;
    std::string script;
};

/// Draws and runs `length` steps from `seed`, stopping at the first failure.
Outcome runRandom(std::uint32_t seed, int length, const SequenceRunner::Probe& probe = nullptr) {
    SequenceRunner runner(probe);
    StepGenerator generator(runner, seed);
    Outcome out;
    // One step is drawn and run before the next is drawn, so the generator, which was given the
    // runner, meets it as the previous step left it.
    for (int i = 0; i < length && !out.failure; ++i) {
        // Stored before it is run, so that a failing step is part of the list that report()
        // replays and shrinks. Its index is the new size less one.
        out.steps.push_back(generator.next());
        out.failure = runner.step(out.steps.back(), out.steps.size() - 1);
    }
    // The closing check is skipped after a failure, so the first failure is the one kept. It is
    // given one more than the last index: after 300 steps it gets 300, while the last step had
    // 299.
    if (!out.failure) out.failure = runner.finish(out.steps.size());
    out.totals = runner.totals();
    out.script = runner.script();
    return out;
}

/// Runs the steps again on a new control: the first failure, and the script run.
std::optional<SequenceRunner::Failure> replay(const std::vector<SequenceStep>& steps,
                                              const SequenceRunner::Probe& probe,
                                              std::string* script = nullptr) {
    // Each replay has a control of its own, so no candidate of the shrinking sees what an earlier
    // one left behind.
    SequenceRunner runner(probe);
    std::optional<SequenceRunner::Failure> failure;
    // The index is the position in the list given, so a shortened list numbers its steps from 0
    // again.
    for (std::size_t i = 0; i < steps.size() && !failure; ++i) failure = runner.step(steps[i], i);
    if (!failure) failure = runner.finish(steps.size());
    if (script) *script = runner.script();
    return failure;
}

/// The failure, shrunk to the steps it needs, with the script that shows it.
std::string report(std::uint32_t seed, const Outcome& outcome,
                   const SequenceRunner::Probe& probe = nullptr) {
    // Needs an outcome that has a failure; it is dereferenced without a test. The kind is kept so
    // that the shrinking cannot slide from this failure to a different one that a shorter list
    // happens to cause.
    const std::string kind = outcome.failure->kind;
    const std::vector<SequenceStep> shrunk = SequenceShrinker::shrink<SequenceStep>(
        outcome.steps, [&](const std::vector<SequenceStep>& candidate) {
            const auto f = replay(candidate, probe);
            return f && f->kind == kind;
        });
    std::string script;
    // The shrunk list is run once more because the shrinking returns just the steps, not their
    // script or the failure they end in.
    const auto f = replay(shrunk, probe, &script);
    // Falls back to the failure first seen if the shrunk list should run without one, so the text
    // can be made either way.
    const SequenceRunner::Failure& shown = f ? *f : *outcome.failure;
    // The step number is that of the long run. The text in brackets belongs to the shrunk run,
    // whose key or detail may differ.
    return "seed " + std::to_string(seed) + ", step " + std::to_string(outcome.failure->step) +
           ": " + outcome.failure->kind + ": " + outcome.failure->detail + "\nshrunk to " +
           std::to_string(shrunk.size()) + " steps (" + shown.kind + ": " + shown.detail +
           "); as an ebron-testcon script:\n" + script;
}

TEST(RandomSequenceTest, TwentySeedsOfThreeHundredStepsKeepEveryInvariant) {
    SequenceRunner::Totals all;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        const Outcome outcome = runRandom(seed, stepsPerSeed);
        // ADD_FAILURE does not end the test, so the remaining seeds still run and report. A seed
        // that failed stopped early, so the totals checked below may fall short as well.
        if (outcome.failure) ADD_FAILURE() << report(seed, outcome);
        const SequenceRunner::Totals& t = outcome.totals;
        all.steps += t.steps;
        all.userActionsDone += t.userActionsDone;
        all.userActionsIgnored += t.userActionsIgnored;
        all.userActionsRefused += t.userActionsRefused;
        all.hostCallsFailed += t.hostCallsFailed;
        all.handOvers += t.handOvers;
        all.toldRemovals += t.toldRemovals;
        all.dragsAnswered += t.dragsAnswered;
        all.modalWindows += t.modalWindows;
        all.bookings += t.bookings;
    }
    // The totals go into GoogleTest's report of the test, where they can be read even when every
    // bound holds.
    RecordProperty("steps", all.steps);
    RecordProperty("userActionsDone", all.userActionsDone);
    RecordProperty("userActionsIgnored", all.userActionsIgnored);
    RecordProperty("userActionsRefused", all.userActionsRefused);
    RecordProperty("hostCallsFailed", all.hostCallsFailed);
    RecordProperty("handOvers", all.handOvers);
    RecordProperty("toldRemovals", all.toldRemovals);
    RecordProperty("dragsAnswered", all.dragsAnswered);
    RecordProperty("modalWindows", all.modalWindows);
    RecordProperty("bookings", all.bookings);
    // The sequences reach what the invariants are about: the user acts on loaded slots, the
    // control hands over, removes with the host's knowledge, drags, books, shows the week.
    EXPECT_GE(all.steps, seeds * stepsPerSeed);
    // With 20 seeds of 300 steps the bounds are: more than 1500 user actions done, 100 hand-overs,
    // 20 told removals, 20 answered drags and 10 bookings. They guard against a generator whose
    // steps pass because they do next to nothing.
    EXPECT_GT(all.userActionsDone, seeds * stepsPerSeed / 4);
    EXPECT_GT(all.userActionsIgnored, 0);
    EXPECT_GT(all.handOvers, seeds * 5);
    EXPECT_GT(all.toldRemovals, seeds);
    EXPECT_GT(all.dragsAnswered, seeds);
    EXPECT_GT(all.bookings, seeds / 2);
    EXPECT_GT(all.modalWindows, 0);
    EXPECT_GT(all.hostCallsFailed, 0);
}

TEST(RandomSequenceTest, ASequenceRunsAlikeEveryTime) {
    const Outcome first = runRandom(7, 150);
    const Outcome second = runRandom(7, 150);
    // Stops here on a failure, because the comparisons below are about a run that goes through to
    // its end.
    ASSERT_FALSE(first.failure.has_value());
    EXPECT_EQ(first.script, second.script);
    std::string again;
    // Replays the recorded steps with no generator: the steps alone must carry all that was drawn.
    // The shrinking depends on this, since it has nothing but steps to run.
    EXPECT_FALSE(replay(first.steps, nullptr, &again).has_value());
    EXPECT_EQ(again, first.script);
}

TEST(RandomSequenceTest, AFailureIsShrunkToTheStepsItNeedsAndPrintedAsAScript) {
    // A check of the test's own: no slot may hold a walk-in, which the host's AddAppointment
    // calls add.
    const SequenceRunner::Probe noWalkIns = [](control::ctlScheduler& c) -> std::string {
        // Walks the ten day views by index and reports the slot number, one higher: a walk-in in
        // dayView(0) is "in slot 1".
        for (int i = 0; i < 10; ++i)
            for (const auto& a : c.context().dayView(i).appointmentSet().items())
                if (a->description() == "Walk-in")
                    return "a walk-in in slot " + std::to_string(i + 1);
        return "";
    };
    Outcome outcome;
    std::uint32_t seed = 1;
    // Tries seeds 1 to 49 until one fails. The increment still runs after the failing seed, which
    // is why report() gets seed - 1: a failure at seed 1 leaves 2 here.
    for (; seed < 50 && !outcome.failure; ++seed) outcome = runRandom(seed, 300, noWalkIns);
    ASSERT_TRUE(outcome.failure.has_value());
    // The kind shows that the test's own check failed and not one of the standing invariants.
    EXPECT_EQ(outcome.failure->kind, "probe");
    const std::string text = report(seed - 1, outcome, noWalkIns);

    // Shrunk a second time because report() gives back text alone. The predicate is the same as
    // the one in report(), so both should reach the same steps.
    const std::vector<SequenceStep> shrunk = SequenceShrinker::shrink<SequenceStep>(
        outcome.steps, [&](const std::vector<SequenceStep>& candidate) {
            const auto f = replay(candidate, noWalkIns);
            return f && f->kind == "probe";
        });
    // Must hold before front() is read below.
    ASSERT_EQ(shrunk.size(), 1u);
    EXPECT_EQ(shrunk.front().kind, SequenceStep::Kind::Host);
    EXPECT_EQ(shrunk.front().host->name(), "AddAppointment");
    EXPECT_NE(text.find("shrunk to 1 steps"), std::string::npos) << text;
    // The script: the set-up, the host's handlers, the one step.
    EXPECT_NE(text.find("{\"today\": \"3/14/2008\"}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("{\"set\": \"ResourceGroups\", \"value\": \"g1~Clinic~Y~r1~Dr. Adams"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("{\"on\": \"ResourceOnClick\", \"do\": [{\"call\": \"AddResourceTemplate\", "
                  "\"args\": [{\"date\": \"3/14/2008 8:00:00 AM\"}, {\"date\": \"3/14/2008 "
                  "9:00:00 AM\"}, \"Walk-ins\", \"#FF8000\", {\"arg\": 1}, \"Y\"]}"),
        std::string::npos)
        << text;
    // report() appends the script last, and the script ends with the one remaining step, so the
    // whole text must end with that step's JSON and a newline.
    const std::string last = shrunk.front().json() + "\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last) << text;
    EXPECT_NE(last.find("{\"call\": \"AddAppointment\", \"args\": [\""), std::string::npos) << last;
}

TEST(RandomSequenceTest, ShrinkingKeepsOnlyWhatTheFailureNeeds) {
    std::vector<int> steps;
    for (int i = 0; i < 100; ++i) steps.push_back(i);
    // Fails when 17 comes somewhere before 42.
    const auto fails = [](const std::vector<int>& s) {
        // The order counts: 17 must have been seen by the time 42 comes, so {42, 17} passes and
        // {17, 42} fails.
        bool seen = false;
        for (int x : s) {
            if (x == 17) seen = true;
            if (x == 42 && seen) return true;
        }
        return false;
    };
    // Dropping either number makes the failure go away, so these two, in their old order, are all
    // that may be left of the hundred.
    EXPECT_EQ(SequenceShrinker::shrink<int>(steps, fails), (std::vector<int>{17, 42}));
}

TEST(RandomSequenceTest, AnAppointmentTakenWithoutTellingAnyoneIsReported) {
    SequenceRunner runner;
    control::ctlScheduler& control = runner.control();
    const auto before = SequenceInvariants::snapshot(control);
    // With an empty slot the check below would have nothing to report and would prove nothing.
    ASSERT_FALSE(before.slots[1].empty());
    PracticeHost quiet(control);
    quiet.beginStep(0);
    // Empties the set directly instead of through a user's action. Index 1 is slot 2, the number
    // the message must give.
    control.context().dayView(1).appointmentSet().clear();
    const auto v = SequenceInvariants::conservation(before, control, quiet, {}, false);
    // One violation for each appointment the slot held: with no message shown and no removal told,
    // none of them is excused.
    ASSERT_EQ(v.size(), before.slots[1].size());
    EXPECT_NE(v.front().find("left slot 2"), std::string::npos) << v.front();
    // The same removal is the host's to make when it reloads the slot or resets them all.
    EXPECT_TRUE(SequenceInvariants::conservation(before, control, quiet, {}, true).empty());
}

TEST(RandomSequenceTest, ARemovalTheUserConfirmsIsToldToTheHost) {
    SequenceRunner runner;
    SequenceStep remove;
    remove.kind = SequenceStep::Kind::Remove;
    // Steps count slots from 1 and day views count from 0, so slot 1 is dayView(0).
    remove.slot = 1;
    // Read before the step, because afterwards the first appointment is a different one or there
    // is none.
    remove.key = runner.control().context().dayView(0).appointmentSet().getFirst()->key();
    EXPECT_FALSE(runner.step(remove, 0).has_value());
    EXPECT_FALSE(runner.control().context().dayView(0).appointmentSet().find(remove.key));
    EXPECT_EQ(runner.totals().toldRemovals, 1);
}

// A drop that the control cancels because the appointment's text is blank, as it cancels every
// addition without text, puts the appointment back where the drag began: it never leaves the day
// views with nobody told.
TEST(RandomSequenceTest, ADropOfAnAppointmentWithoutTextPutsItBack) {
    SequenceRunner runner;
    control::ctlScheduler& control = runner.control();
    // A colour of its own for the status, so that the check of the colour below shows that it came
    // back with the appointment.
    control.set("ccScheduled", vb::Variant(std::int32_t{0x00FF00}));
    // Added through the placement and not by a step, with a single blank as its text. It runs from
    // 780 to 810 minutes after clinicDay().
    control.placement().AddAppointment("2", " ", PracticeHost::clinicDay().addMinutes(13 * 60),
                                       PracticeHost::clinicDay().addMinutes(13 * 60 + 30), "C1",
                                       "Scheduled", "", "P9");
    components::AppointmentSet& source = control.context().dayView(1).appointmentSet();
    // Kept so that the dragged object can still be read, and compared with its replacement, after
    // the set has let it go.
    const components::AppointmentRef blank = source.items().back();
    const int sourceCount = source.count();
    const int targetCount = control.context().dayView(2).appointmentSet().count();
    const auto before = SequenceInvariants::snapshot(control);

    SequenceStep drag;
    drag.kind = SequenceStep::Kind::Drag;
    drag.slot = 2;
    drag.toSlot = 3;
    drag.key = blank->key();
    // The drop aims at 900 minutes, not the 780 where the drag began, so a start time left at the
    // target would show.
    drag.date = PracticeHost::clinicDay().addMinutes(15 * 60);
    EXPECT_FALSE(runner.step(drag, 0).has_value());
    // The dragged object itself is gone for good; what stands in the slot afterwards is another
    // object with the same tag, times and colour.
    EXPECT_TRUE(blank->removed());
    ASSERT_EQ(source.count(), sourceCount);
    const components::AppointmentRef back = source.items().back();
    EXPECT_EQ(back->tag(), blank->tag());
    EXPECT_EQ(back->startDateTime(), blank->startDateTime());
    EXPECT_EQ(back->endDateTime(), blank->endDateTime());
    EXPECT_EQ(back->color(), 0x00FF00);
    EXPECT_EQ(control.context().dayView(2).appointmentSet().count(), targetCount);
    PracticeHost quiet(control);
    quiet.beginStep(0);
    // No message is passed and this host saw no drag, so the check can pass just by finding the
    // copy that was put back.
    EXPECT_TRUE(SequenceInvariants::conservation(before, control, quiet, {}, false).empty());
}

TEST(RandomSequenceTest, ANegativeWidthIsReported) {
    SequenceRunner runner;
    // A new control has no violation, so the one found below comes from the width set next.
    EXPECT_TRUE(SequenceInvariants::geometry(runner.control()).empty());
    runner.control().widgets().cmbResource[3]->setWidth(-10);
    const auto v = SequenceInvariants::geometry(runner.control());
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v.front().find("cmbResource(3)"), std::string::npos) << v.front();
}

TEST(RandomSequenceTest, AHandOverEventWhileEnabledIsReported) {
    SequenceRunner runner;
    PracticeHost host(runner.control());
    runner.control().setEvents(&host);
    host.beginStep(0);
    // Raised straight through the control's events, without the disabling that goes with a real
    // hand-over.
    runner.control().context().events().ResourceAfterDrag("r1", "1");
    const auto v = SequenceInvariants::handOver(host);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v.front(), "ResourceAfterDrag was raised while the control was enabled");
    // Must come before the end of the test: `host` was declared after `runner` and is destroyed
    // first, which would leave the control pointing at a dead object.
    runner.control().setEvents(nullptr);
}

TEST(RandomSequenceTest, DeletingAnAppointmentTheHostTookAwayIsTheOneErrorAUserMaySee) {
    SequenceRunner runner;
    control::ctlScheduler& control = runner.control();
    SequenceStep rightClick;
    rightClick.kind = SequenceStep::Kind::DayClick;
    rightClick.slot = 1;
    rightClick.button = 2;
    rightClick.atKey = true;
    rightClick.key = control.context().dayView(0).appointmentSet().getFirst()->key();
    ASSERT_FALSE(runner.step(rightClick, 0).has_value());
    // The menu has to stay open from one step to the next, so that the host can act between the
    // click and the choice.
    ASSERT_NE(runner.platform().openMenu(), nullptr);
    SequenceStep clear;
    clear.kind = SequenceStep::Kind::Host;
    // The host empties slot 1 while the menu is still open, so the appointment that was clicked is
    // gone when the user chooses to delete it.
    clear.host = HostCommand::call("Clear").onAppointments(1);
    ASSERT_FALSE(runner.step(clear, 1).has_value());
    SequenceStep remove;
    remove.kind = SequenceStep::Kind::Menu;
    remove.widget = "mnoDeleteApp";
    // The step counts as passed although an error was raised: the runner accepts it here, and the
    // test then looks the error up at the platform.
    EXPECT_FALSE(runner.step(remove, 2).has_value());
    ASSERT_EQ(runner.platform().errors().size(), 1u);
    EXPECT_EQ(runner.platform().errors().front().number(), 5);
}

}  // namespace
}  // namespace ebron::testing
