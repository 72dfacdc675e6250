// ScriptRunner: script lines, output lines and their numbers, script errors, host commands,
// host handlers with their arguments, nested modal loops, and user actions on a disabled control.
#include "testcon/ScriptRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "components/DayViewListener.h"
#include "control/ctlScheduler.h"
#include "ui/Button.h"
#include "ui/Window.h"
#include "vb/DateTime.h"

namespace ebron::testcon {
namespace {

using vb::DateTime;

/// Stands in for the control's own day-view handling: runs a step when the date changes.
class DateChangeTrigger : public components::DayViewListener {
  public:
    explicit DateChangeTrigger(std::function<void()> step) : step_(std::move(step)) {}
    // Both arguments are ignored, so a date change to whatever date runs the step. The listener is
    // called while the date is being set, so what the step does, such as raising an event, is
    // printed before the result line of the command that moved the date.
    void dateChange(components::DayView&, DateTime) override { step_(); }

  private:
    std::function<void()> step_;
};

// Feeds scripts to a ScriptRunner and checks the text it prints, one JSON object a line, with the
// status that run() returned. Tests that need an event put a DateChangeTrigger on a day view: a
// script line sets the date, the trigger raises the event through events(), and the runner prints
// it and runs the handlers the script registered. The output gathers in one stream for the whole
// test, so a second script needs the stream emptied first.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    ScriptRunnerTest() : runner(out) {
        // A fixed day makes the dates in the expected output the same on whatever day the tests
        // run. It has to come before the first use of control(), because the control takes its
        // dates from the day on which it is created.
        runner.platform().setToday(DateTime::fromDate(2008, 3, 14));
    }

    /// Runs the script; returns the output lines.
    std::vector<std::string> run(const std::string& script) {
        // Nothing empties the stream here: after a second run in the same test the result also
        // holds the earlier lines, unless the test calls out.str("") in between.
        std::istringstream in(script);
        status = runner.run(in);
        std::vector<std::string> lines;
        std::istringstream printed(out.str());
        // getline drops the newline, and a final newline yields no empty last element, so the size
        // of the result is the number of lines printed.
        for (std::string line; std::getline(printed, line);) lines.push_back(line);
        return lines;
    }

    /// Makes a date change of slot n's day view run `step` instead of the control's handling.
    void onDateChange(int n, std::function<void()> step) {
        // setListener takes a plain pointer, so the fixture owns the trigger. Each one is
        // allocated on its own, which keeps its address when the vector grows for a second slot.
        triggers.push_back(std::make_unique<DateChangeTrigger>(std::move(step)));
        // Slots count from 1 as in the scripts, the widget array from 0: slot 2 is dvwResource[1].
        runner.control().widgets().dvwResource[static_cast<std::size_t>(n - 1)]->setListener(
            triggers.back().get());
    }

    // Raises events from the control's side, as a host would receive them. The runner answers by
    // printing the event and then running the script's handlers for it.
    control::SchedulerEvents& events() { return runner.control().context().events(); }

    // Declared ahead of the runner, which is constructed with it: members are initialised in the
    // order of their declaration.
    std::ostringstream out;
    ScriptRunner runner;
    // Neither 0, a script run to its end, nor 2, a script stopped by an error, so a check made
    // before a run fails.
    int status = -1;
    std::vector<std::unique_ptr<DateChangeTrigger>> triggers;
};

using Lines = std::vector<std::string>;

TEST_F(ScriptRunnerTest, NumbersOutputByScriptLineCountingBlankAndCommentLines) {
    const Lines lines =
        run("{\"get\": \"ResourceNumber\"}\n"
            "\n"
            "   # a comment\r\n"
            "{\"set\": \"DayIncrement3\", \"value\": \"15\"}\r\n"
            "{\"get\": \"DayIncrement3\"}");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines, (Lines{
                         R"({"ok": true, "result": "1", "line": 1})",
                         R"({"changed": "DayIncrement3", "line": 4})",
                         R"({"ok": true, "line": 4})",
                         R"({"ok": true, "result": "15", "line": 5})",
                     }));
}

// One script line that must stop the run. The name only labels a failure, the line is put third in
// a script, and the error is the exact text expected, spacing included.
struct MalformedCase {
    const char* name;
    const char* line;
    const char* error;
};

TEST_F(ScriptRunnerTest, StopsAtTheFirstMalformedLineWithItsNumber) {
    // Byte positions count from 1: in the first case the closing parenthesis is the ninth
    // character of its line.
    const std::vector<MalformedCase> cases = {
        {"not JSON", R"({"get": )", "malformed JSON at byte 9"},
        {"not an object", R"(["get", "ResourceNumber"])", "a command must be a JSON object"},
        {"no command", R"({"note": 1})", R"(not a command: {"note": 1})"},
        {"two host commands", R"({"get": "A", "set": "B", "value": 1})",
         R"(a command holds only one of "set", "get" and "call")"},
        {"name not a string", R"({"get": 3})", R"("get" must be a string)"},
        {"set without value", R"({"set": "PhotoImageId"})", R"(missing "value")"},
        {"args not a list", R"({"call": "FocusControl", "args": 1})",
         R"("args" must be a list of values)"},
        {"unknown value", R"({"set": "PhotoImageId", "value": {"text": "x"}})",
         R"(not a value: {"text":"x"})"},
        {"on without do", R"({"on": "PatientSearch"})",
         R"("on" needs "do", or goes with "set", "get" or "call")"},
        {"on a plain value", R"({"get": "Key", "on": 3})",
         R"("on" must name an object: {"dayview": N}, {"appointments": N}, {"appt": ...} or {"arg": K})"},
        {"unknown event", R"({"on": "Clicked", "do": []})", R"(no event named "Clicked")"},
        {"do not a list", R"({"on": "PatientSearch", "do": {"get": "X"}})",
         R"("do" must be a list of commands)"},
        {"bad handler command", R"({"on": "PatientSearch", "do": [{"note": 1}]})",
         R"(not a command: {"note": 1})"},
        {"bad answer", R"({"answer": "Maybe"})",
         R"("answer" must be "OK", "Yes" or "No", or a list of them)"},
        {"bad today", R"({"today": "someday"})", R"("today" is not a date or time: "someday")"},
        {"unknown user action", R"({"user": "wave"})", R"(no user action "wave")"},
        {"unknown widget", R"({"user": "click", "widget": "cmdNone"})",
         R"(no widget named "cmdNone")"},
        {"per-slot widget without index",
         R"({"user": "choose", "widget": "cmbResource", "entry": "x"})",
         R"("cmbResource" is a per-slot widget: it needs an "index" from 0 to 9)"},
        {"wrong kind of widget", R"({"user": "click", "widget": "txtPatName"})",
         R"("txtPatName" is no button)"},
        {"slot out of range", R"({"user": "dayview", "slot": 11, "gesture": "remove", "key": 1})",
         R"("slot" must be a whole number from 1 to 10)"},
        {"unknown gesture", R"({"user": "dayview", "slot": 1, "gesture": "poke"})",
         R"(no day-view gesture "poke")"},
        {"click without a place", R"({"user": "dayview", "slot": 1, "gesture": "click"})",
         R"("click" needs one place: "key", "time", or "x" and "y")"},
        {"arg outside a handler", R"({"set": "PhotoImageId", "value": {"arg": 1}})",
         R"({"arg": K} stands for an event argument only in a handler)"},
        {"unknown inspection", R"({"inspect": "everything"})", R"(cannot inspect "everything")"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one runner and one stream. Without this, the lines of the previous case
        // would come first and the size check below would fail.
        out.str("");
        // The good first line shows that the run had begun, the comment moves the bad line to
        // number 3, and the good last line must leave no output.
        const Lines lines = run(std::string("{\"get\": \"ResourceNumber\"}\n# two\n") + c.line +
                                "\n{\"get\": \"ResourceNumber\"}\n");
        EXPECT_EQ(status, 2);
        // An assertion rather than an expectation, because the checks below index into the result.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], R"({"ok": true, "result": "1", "line": 1})");
        // Most of the messages contain quotes, so the expected line goes through the JSON printer,
        // which escapes them as the runner's output does.
        EXPECT_EQ(lines[1], JsonValue::print(Json{{"script-error", c.error}, {"line", 3}}));
    }
}

// Unlike a malformed line, a host call that fails is a result like others: it prints the error's
// number and description, the next line still runs and the status stays 0. The third line gives
// 383, the error that DropDownList::setText raises for a text with no entry, and the fourth gives
// 91 because a null "appt" stands for no object.
TEST_F(ScriptRunnerTest, ReportsFailedHostCallsAndGoesOn) {
    const Lines lines =
        run("{\"get\": \"NoSuchMember\"}\n"
            "{\"get\": \"ResourceNumber\", \"index\": 3}\n"
            "{\"set\": \"NumOfSchedules\", \"value\": \"6\"}\n"
            "{\"get\": \"Key\", \"on\": {\"appt\": null}}\n"
            "{\"get\": \"ResourceNumber\"}\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(
        lines,
        (Lines{
            R"({"error": {"number": 438, "description": "Object doesn't support this property or method"}, "line": 1})",
            R"({"error": {"number": 450, "description": "Wrong number of arguments or invalid property assignment"}, "line": 2})",
            R"({"error": {"number": 383, "description": "'Text' property is read-only"}, "line": 3})",
            R"({"error": {"number": 91, "description": "Object variable or With block variable not set"}, "line": 4})",
            R"({"ok": true, "result": "1", "line": 5})",
        }));
}

TEST_F(ScriptRunnerTest, ListsByReferenceParametersAfterACall) {
    const Lines lines = run("{\"call\": \"GetDayView\", \"args\": [{\"int\": 2}]}\n");
    // strResourceNumber is a ByRef String: the Integer comes back converted.
    EXPECT_EQ(lines,
              (Lines{R"({"ok": true, "result": {"dayview": 2}, "byref": ["2"], "line": 1})"}));
}

// The "on" key sends a command to an object inside the control instead of the control itself.
// Setting a day view's property prints no "changed" line, as setting a property of the control
// does. Add answers with the slot and key of the new appointment, here 2 and 1, and the next line
// uses just those to address it.
TEST_F(ScriptRunnerTest, AddressesComponentObjectsWithOn) {
    const Lines lines = run(
        R"({"set": "BusinessHoursBegin", "on": {"dayview": 2}, "value": {"date": "7:30 AM"}})"
        "\n"
        R"({"get": "BusinessHoursBegin", "on": {"dayview": 2}})"
        "\n"
        R"({"call": "Add", "on": {"appointments": 2}, "args": ["Smith", {"date": "3/14/2008 9:00 AM"}, {"date": "3/14/2008 9:30 AM"}]})"
        "\n"
        R"({"get": "Description", "on": {"appt": {"slot": 2, "key": 1}}})"
        "\n"
        R"({"get": "Count", "on": {"appointments": 2}})"
        "\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines, (Lines{
                         R"({"ok": true, "line": 1})",
                         R"({"ok": true, "result": {"date": "7:30:00 AM"}, "line": 2})",
                         R"({"ok": true, "result": {"appt": {"slot": 2, "key": 1}}, "line": 3})",
                         R"({"ok": true, "result": "Smith", "line": 4})",
                         R"({"ok": true, "result": 1, "line": 5})",
                     }));
}

TEST_F(ScriptRunnerTest, CreatesTheControlAfterTheLeadingTodayLines) {
    ScriptRunner fresh(out);
    std::istringstream in(
        "{\"today\": \"1/2/2009\"}\n"
        "{\"get\": \"Resource1Date\"}\n"
        "{\"today\": \"5/6/2010\"}\n"
        "{\"get\": \"Resource1Date\"}\n");
    // The run() helper drives the fixture's runner, whose day is already set, so this runner is
    // started directly. Both write to the same stream, but only this one prints here.
    EXPECT_EQ(fresh.run(in), 0);
    EXPECT_EQ(out.str(),
              "{\"ok\": true, \"line\": 1}\n"
              "{\"ok\": true, \"result\": {\"date\": \"1/2/2009\"}, \"line\": 2}\n"
              "{\"ok\": true, \"line\": 3}\n"
              "{\"ok\": true, \"result\": {\"date\": \"1/2/2009\"}, \"line\": 4}\n");
}

TEST_F(ScriptRunnerTest, NumbersNestedHandlerOutputByTheRaisingLineAndMarksTheirStatus) {
    onDateChange(1, [this] { events().RefreshAllSchedules(); });
    onDateChange(2, [this] { events().RefreshAllDisplayAll(); });
    const Lines lines = run(
        R"({"on": "RefreshAllSchedules", "do": [{"set": "Resource2Date", "value": "3/16/2008"}, {"get": "PhotoImageId"}]})"
        "\n"
        R"({"on": "RefreshAllDisplayAll", "do": [{"set": "PhotoImageId", "value": "inner"}]})"
        "\n\n"
        R"({"set": "Resource1Date", "value": "3/15/2008"})"
        "\n"
        R"({"get": "PhotoImageId"})"
        "\n");
    EXPECT_EQ(status, 0);
    // Results appear as commands finish, so the innermost come first. The outer handler's second
    // command already reads "inner", and the change notice for Resource1Date waits until both
    // handlers are done.
    EXPECT_EQ(lines,
              (Lines{
                  R"({"ok": true, "line": 1})",
                  R"({"ok": true, "line": 2})",
                  R"({"event": "RefreshAllSchedules", "memid": 19, "args": [], "line": 4})",
                  R"({"event": "RefreshAllDisplayAll", "memid": 31, "args": [], "line": 4})",
                  R"({"changed": "PhotoImageId", "line": 4})",
                  R"({"ok": true, "handler": "RefreshAllDisplayAll", "line": 4})",
                  R"({"changed": "Resource2Date", "line": 4})",
                  R"({"ok": true, "handler": "RefreshAllSchedules", "line": 4})",
                  R"({"ok": true, "result": "inner", "handler": "RefreshAllSchedules", "line": 4})",
                  R"({"changed": "Resource1Date", "line": 4})",
                  R"({"ok": true, "line": 4})",
                  R"({"ok": true, "result": "inner", "line": 5})",
              }));
}

// Event arguments count from 1 in {"arg": K}: of (3, "R7", 3/15/2008), K = 2 gives "R7". The
// properties set from the number and the date read back as the texts "3" and "3/15/2008". After
// "off" the event is still printed, but no handler lines follow it.
TEST_F(ScriptRunnerTest, SubstitutesEventArgumentsAndDropsRemovedHandlers) {
    onDateChange(1, [this] {
        // The arguments are fixed, so the second event shows 3/15/2008 again although that line
        // sets the date to 3/16/2008.
        events().ResourceOnClick(3, "R7", vb::Variant(DateTime::fromDate(2008, 3, 15)));
    });
    const Lines lines = run(
        R"({"on": "ResourceOnClick", "do": [{"set": "PhotoServerPath", "value": {"arg": 2}}, {"set": "PhotoImageId", "value": {"arg": 3}}, {"set": "PhotoSaveLoc", "value": {"arg": 1}}]})"
        "\n"
        R"({"set": "Resource1Date", "value": "3/15/2008"})"
        "\n"
        R"({"off": "ResourceOnClick"})"
        "\n"
        R"({"set": "Resource1Date", "value": "3/16/2008"})"
        "\n"
        R"({"get": "PhotoImageId"})"
        "\n"
        R"({"get": "PhotoSaveLoc"})"
        "\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(
        lines,
        (Lines{
            R"({"ok": true, "line": 1})",
            R"({"event": "ResourceOnClick", "memid": 17, "args": [3, "R7", {"date": "3/15/2008"}], "line": 2})",
            R"({"changed": "PhotoServerPath", "line": 2})",
            R"({"ok": true, "handler": "ResourceOnClick", "line": 2})",
            R"({"changed": "PhotoImageId", "line": 2})",
            R"({"ok": true, "handler": "ResourceOnClick", "line": 2})",
            R"({"changed": "PhotoSaveLoc", "line": 2})",
            R"({"ok": true, "handler": "ResourceOnClick", "line": 2})",
            R"({"changed": "Resource1Date", "line": 2})",
            R"({"ok": true, "line": 2})",
            R"({"ok": true, "line": 3})",
            R"({"event": "ResourceOnClick", "memid": 17, "args": [3, "R7", {"date": "3/15/2008"}], "line": 4})",
            R"({"changed": "Resource1Date", "line": 4})",
            R"({"ok": true, "line": 4})",
            R"({"ok": true, "result": "3/15/2008", "line": 5})",
            R"({"ok": true, "result": "3", "line": 6})",
        }));
}

// The handler causes its own event, so only the limit on nesting ends the script. Events 1 to 16
// each start a handler one level deeper; event 17 is printed but would need a seventeenth level,
// and the error is raised instead. It ends all the running handlers at once, so none of them
// prints a result line.
TEST_F(ScriptRunnerTest, StopsAHandlerThatKeepsRaisingItsOwnEvent) {
    onDateChange(1, [this] { events().RefreshAllSchedules(); });
    // Each handler moves the date on, which raises the event again.
    const Lines lines = run(
        R"({"on": "RefreshAllSchedules", "do": [{"user": "dayview", "slot": 1, "gesture": "navigate", "days": 1}]})"
        "\n"
        R"({"set": "Resource1Date", "value": "3/15/2008"})"
        "\n");
    EXPECT_EQ(status, 2);
    ASSERT_EQ(lines.size(), 19u);  // the first line, 17 events, the error
    EXPECT_EQ(lines[17], R"({"event": "RefreshAllSchedules", "memid": 19, "args": [], "line": 2})");
    EXPECT_EQ(
        lines.back(),
        R"({"script-error": "host handlers nested more than 16 deep, at RefreshAllSchedules", "line": 2})");
    // The handlers that the error cut short no longer count as running.
    out.str("");
    EXPECT_EQ(run(R"({"get": "ResourceNumber"})"),
              (Lines{R"({"ok": true, "result": "1", "line": 1})"}));
}

TEST_F(ScriptRunnerTest, RunsTheLinesAfterAModalCallUntilTheWindowIsHidden) {
    ui::Window& window = *runner.control().widgets().week.frmWeekView;
    // Replaces the form's own close handling with a bare hide, which is all the modal loop needs
    // in order to end.
    runner.control().widgets().week.cmdClose->onClick = [&window] { window.hide(); };
    onDateChange(1, [this] { events().RefreshAllSchedules(); });
    onDateChange(2, [&window] { window.showModal(); });
    std::vector<int> paced;
    // The hook is given a line's number once that line is finished.
    runner.afterLine = [&paced](int line) { paced.push_back(line); };
    const Lines lines = run(
        R"({"on": "RefreshAllSchedules", "do": [{"set": "Resource2Date", "value": "3/16/2008"}]})"
        "\n"
        R"({"set": "Resource1Date", "value": "3/15/2008"})"
        "\n"
        R"({"get": "ResourceNumber"})"
        "\n# inside the window\n"
        R"({"user": "click", "widget": "frmWeekView.cmdClose"})"
        "\n"
        R"({"get": "ResourceNumber"})"
        "\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines, (Lines{
                         R"({"ok": true, "line": 1})",
                         R"({"event": "RefreshAllSchedules", "memid": 19, "args": [], "line": 2})",
                         R"({"modal": "frmWeekView", "shown": true, "line": 2})",
                         R"({"ok": true, "result": "1", "line": 3})",
                         R"({"ok": true, "line": 5})",
                         R"({"modal": "frmWeekView", "shown": false, "line": 2})",
                         R"({"changed": "Resource2Date", "line": 2})",
                         R"({"ok": true, "handler": "RefreshAllSchedules", "line": 2})",
                         R"({"changed": "Resource1Date", "line": 2})",
                         R"({"ok": true, "line": 2})",
                         R"({"ok": true, "result": "1", "line": 6})",
                     }));
    EXPECT_EQ(paced, (std::vector<int>{1, 3, 5, 2, 6}));
}

// Disabling the control shuts out the user, not the script: user actions report "ignored" and
// change nothing, while an inspection still answers. "Ignored" differs from "refused", which names
// what stood in a person's way on an enabled control.
TEST_F(ScriptRunnerTest, IgnoresUserActionsWhileTheControlIsDisabled) {
    const Lines lines = run(R"({"set": "UserControlEnabled", "value": false})"
                            "\n"
                            R"({"user": "type", "widget": "txtAppPriorAuthNum", "text": "123"})"
                            "\n"
                            R"({"user": "dayview", "slot": 1, "gesture": "navigate", "days": 1})"
                            "\n"
                            R"({"user": "dismiss"})"
                            "\n"
                            R"({"inspect": "widget", "name": "txtAppPriorAuthNum"})"
                            "\n");
    EXPECT_EQ(status, 0);
    // Five commands give six lines, because the first one also prints a change notice. From there
    // on, script line n is at index n.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], R"({"ok": true, "ignored": true, "line": 2})");
    EXPECT_EQ(lines[3], R"({"ok": true, "ignored": true, "line": 3})");
    EXPECT_EQ(lines[4], R"({"ok": true, "ignored": true, "line": 4})");
    // Only the part about the text is looked for, so the other things an inspection prints do not
    // matter here. The typed "123" must not have arrived.
    EXPECT_NE(lines[5].find(R"("text": "")"), std::string::npos) << lines[5];
    // Navigating by one day would have moved slot 1 to 3/15/2008.
    EXPECT_EQ(runner.control().widgets().dvwResource[0]->currentDate(),
              DateTime::fromDate(2008, 3, 14));
}

// A refusal is neither a script error nor a failed host call. The command was well formed but a
// person could not have done it at that moment, so the reason is printed, the script goes on and
// the status stays 0. The last line shows the range with both ends: with 1 to 1, the value 2 has
// nowhere to go.
TEST_F(ScriptRunnerTest, RefusesWhatAPersonCouldNotDo) {
    const Lines lines = run(R"({"user": "menu", "item": "mnoShowToday"})"
                            "\n"
                            R"({"user": "dismiss"})"
                            "\n"
                            R"({"user": "choose", "widget": "cmbNumOfSchedules", "entry": "7"})"
                            "\n"
                            R"({"user": "choose", "widget": "cmbNumOfSchedules", "position": 5})"
                            "\n"
                            R"({"user": "click", "widget": "cmdTasking"})"
                            "\n"
                            R"({"user": "type", "widget": "txtPatName", "text": "x"})"
                            "\n"
                            R"({"user": "click", "widget": "frmWeekView.cmdClose"})"
                            "\n"
                            R"({"user": "dayview", "slot": 2, "gesture": "remove", "key": 7})"
                            "\n"
                            R"({"user": "scroll", "value": 2})"
                            "\n");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lines, (Lines{
                         R"({"refused": "no popup menu is open", "line": 1})",
                         R"({"refused": "no popup menu is open", "line": 2})",
                         R"({"refused": "no entry \"7\" in cmbNumOfSchedules", "line": 3})",
                         R"({"refused": "no entry at position 5 in cmbNumOfSchedules", "line": 4})",
                         R"({"refused": "cmdTasking is hidden", "line": 5})",
                         R"({"refused": "txtPatName is locked", "line": 6})",
                         R"({"refused": "frmWeekView is not shown", "line": 7})",
                         R"({"refused": "no appointment of key 7 in slot 2", "line": 8})",
                         R"({"refused": "2 is outside sbSchedule's range 1 to 1", "line": 9})",
                     }));
}

// An open menu outlives an inspection and refused choices, and closes on a successful choice or on
// some other user action. The first script shows the former and then the choice, the second the
// closing by another action.
TEST_F(ScriptRunnerTest, KeepsAPopupMenuOpenUntilAMenuChoiceOrAnotherAction) {
    headless::HeadlessPlatform& platform = runner.platform();
    ui::PopupMenu& menu = *runner.control().widgets().mnuRightClickScheduler;
    int chosen = 0;
    // Replaces the item's own handler with a counter, so a choice has no further effect on the
    // control.
    menu.find("mnoRecallList")->onClick = [&chosen] { ++chosen; };
    platform.popupMenu(menu);
    run(R"({"inspect": "control"})"
        "\n"
        R"({"user": "menu", "item": "mnoSchedulePatientType", "index": 3})"
        "\n"
        R"({"user": "menu", "item": "mnoSchedulePatient"})"
        "\n"
        R"({"user": "menu", "item": "mnoLine1"})"
        "\n"
        R"({"user": "menu", "item": "mnoRecallList"})"
        "\n");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(platform.openMenu(), nullptr);
    // The inspection prints state that this test does not fix, so the refusals are searched for in
    // the text instead of comparing whole output.
    const std::string text = out.str();
    EXPECT_NE(text.find(R"({"refused": "mnoSchedulePatientType(3) is hidden", "line": 2})"),
              std::string::npos);
    EXPECT_NE(text.find(R"({"refused": "mnoSchedulePatient is a submenu", "line": 3})"),
              std::string::npos);
    EXPECT_NE(text.find(R"({"refused": "mnoLine1 is a separator", "line": 4})"), std::string::npos);

    // The choice closed the menu, so it is opened again for the second script.
    platform.popupMenu(menu);
    out.str("");
    run(R"({"user": "focus", "widget": "txtAppComments"})"
        "\n"
        R"({"user": "menu", "item": "mnoRecallList"})"
        "\n");
    // Moving the focus closed the menu, so the same item that worked before is refused and the
    // count stays at 1.
    EXPECT_EQ(chosen, 1);
    EXPECT_NE(out.str().find(R"({"refused": "no popup menu is open", "line": 2})"),
              std::string::npos);
}

}  // namespace
}  // namespace ebron::testcon
