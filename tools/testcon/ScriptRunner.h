#pragma once

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "control/SchedulerEvents.h"
#include "headless/HeadlessPlatform.h"
#include "testcon/JsonValue.h"
#include "testcon/TranscriptWriter.h"

namespace ebron::control {
class ctlScheduler;
}
namespace ebron::ui {
class Window;
}

namespace ebron::testcon {

class ScriptObjects;

/// Hosts one ctlScheduler on a HeadlessPlatform, runs a script of host calls and user actions
/// against it, and writes everything the control does as output lines. It does not care how the
/// control is shown: a front end may draw control() while the script runs and pace the script
/// through afterLine.
class ScriptRunner : private control::SchedulerEvents {
  public:
    explicit ScriptRunner(std::ostream& out);
    ~ScriptRunner() override;
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    /// Runs the script to its end: 0, or 2 after a script error (printed as its last line).
    int run(std::istream& script);

    headless::HeadlessPlatform& platform() { return platform_; }
    /// The control, created at the first command other than "today", so that a script's
    /// leading "today" lines are the date the new control sees; created here if not yet.
    control::ctlScheduler& control();

    /// Called once, right after the control is created.
    std::function<void(control::ctlScheduler&)> onControlCreated;
    /// Called after each script line has run (nested modal loops included), with its number.
    std::function<void(int line)> afterLine;

  private:
    bool nextLine(std::string& text);
    void runLine(const std::string& text);
    void execute(const Json& command);
    void hostCommand(const Json& command);
    void defineHandler(const Json& command);
    void answer(const Json& command);
    void today(const Json& command);
    /// Runs the script lines of a modal window's nested loop until the window is hidden.
    void modalLoop(ui::Window& window);
    /// Writes a command's status line, marked with the event whose handler ran the command.
    void status(Json line);
    void connectPlatform();

    // SchedulerEvents.
    void raised(const control::EventInfo& event, std::vector<vb::Variant>& args) override;
    void propertyChanged(std::string_view name) override;

    headless::HeadlessPlatform platform_;
    TranscriptWriter writer_;
    std::unique_ptr<control::ctlScheduler> control_;
    std::unique_ptr<ScriptObjects> objects_;
    std::istream* script_ = nullptr;
    int lineNumber_ = 0;
    std::map<std::string, Json> handlers_;
    /// The events whose host handlers are running, innermost last.
    std::vector<std::string> handling_;
};

}  // namespace ebron::testcon
