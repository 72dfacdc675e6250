/*
 * Reads a script line by line, runs each line as a JSON command against the control, and writes
 * the outcome as output lines. Commands pass from run through runLine to execute, which picks the
 * kind. The control calls back while a command runs: raised may execute a handler's commands, and
 * modalLoop reads further lines of the same script, so execution is re-entrant. The handler stack,
 * the current arguments and the writer's line number are therefore saved and restored around
 * nested work.
 */
#include "testcon/ScriptRunner.h"

#include <utility>

#include "control/ctlScheduler.h"
#include "testcon/Inspector.h"
#include "testcon/ScriptError.h"
#include "testcon/ScriptObjects.h"
#include "testcon/UserActions.h"
#include "ui/Widget.h"
#include "ui/Window.h"

namespace ebron::testcon {

namespace {

/// Runs `f` when the scope ends, also when a script error passes through it.
template <class F>
struct OnExit {
    F f;
    // Destructors are noexcept by default, so `f` must not throw: an exception leaving it would
    // terminate the program.
    ~OnExit() { f(); }
};
// clang before 17 deduces no aggregate's template arguments by itself.
template <class F>
OnExit(F) -> OnExit<F>;

// A handler that sets off its own event again would otherwise never end.
constexpr std::size_t maxHandlerDepth = 16;

bool has(const Json& command, const char* key) {
    return command.contains(key);
}

Json ok() {
    Json out = Json::object();
    out["ok"] = true;
    return out;
}

const char* answerName(ui::MessageAnswer answer) {
    switch (answer) {
        case ui::MessageAnswer::OK:
            return "OK";
        case ui::MessageAnswer::Yes:
            return "Yes";
        case ui::MessageAnswer::No:
            return "No";
    }
    return "OK";
}

ui::MessageAnswer answerOf(const Json& value) {
    if (value.is_string()) {
        const std::string& a = value.get_ref<const std::string&>();
        if (a == "OK") return ui::MessageAnswer::OK;
        if (a == "Yes") return ui::MessageAnswer::Yes;
        if (a == "No") return ui::MessageAnswer::No;
    }
    throw ScriptError(R"("answer" must be "OK", "Yes" or "No", or a list of them)");
}

// The name returned is a reference into `command`, valid only as long as that JSON.
const std::string& eventName(const Json& command, const char* key) {
    const std::string& name =
        JsonValue::text(JsonValue::required(command, key), "\"" + std::string(key) + "\"");
    if (!control::findEvent(name)) throw ScriptError("no event named \"" + name + "\"");
    return name;
}

/// Throws unless `command` is a command object of a kind the container knows.
void checkCommand(const Json& command) {
    if (!command.is_object()) throw ScriptError("a command must be a JSON object");
    const int hostCalls = (has(command, "set") ? 1 : 0) + (has(command, "get") ? 1 : 0) +
                          (has(command, "call") ? 1 : 0);
    if (hostCalls > 1) throw ScriptError(R"(a command holds only one of "set", "get" and "call")");
    // Settled before "on" is looked at: beside a host call "on" names the target object, while
    // alone it defines a handler.
    if (hostCalls == 1) return;
    if (has(command, "on")) {
        if (!has(command, "do"))
            throw ScriptError(R"("on" needs "do", or goes with "set", "get" or "call")");
        return;
    }
    for (const char* kind : {"off", "answer", "today", "user", "inspect"})
        if (has(command, kind)) return;
    throw ScriptError("not a command: " + JsonValue::print(command));
}

/// An "on" field of a host command must name an object, not give a plain value.
void checkTarget(const Json& on) {
    if (on.is_object() && on.size() == 1) {
        const std::string& kind = on.begin().key();
        if (kind == "dayview" || kind == "appointments" || kind == "appt" || kind == "arg") return;
    }
    throw ScriptError(
        R"("on" must name an object: {"dayview": N}, {"appointments": N}, {"appt": ...} or {"arg": K})");
}

}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out) : writer_(out) {
    connectPlatform();
}

ScriptRunner::~ScriptRunner() {
    // The control reports to this object and to the platform until it is gone.
    objects_.reset();
    // Left to the default order, handlers_ and handling_, declared later, would be destroyed
    // before the control. Resetting it here keeps them alive while it shuts down. objects_ goes
    // first because it points at the control.
    control_.reset();
}

control::ctlScheduler& ScriptRunner::control() {
    if (!control_) {
        control_ = std::make_unique<control::ctlScheduler>(platform_);
        control_->setEvents(this);
        objects_ = std::make_unique<ScriptObjects>(*control_);
        // Called last, when control_ and objects_ are set, so a callback that asks for control()
        // gets this one and does not create a second.
        if (onControlCreated) onControlCreated(*control_);
    }
    return *control_;
}

// Runs in the constructor, before a control exists, so what the platform reports while the control
// is being created is written too. The callbacks capture `this`, which is one reason the runner
// must not be copied.
void ScriptRunner::connectPlatform() {
    platform_.onMessage = [this](const headless::HeadlessPlatform::MessageRecord& m) {
        Json line = Json::object();
        line["msgbox"] = m.text;
        line["buttons"] = m.buttons == ui::MessageButtons::OK ? "OK" : "YesNo";
        line["caption"] = m.caption;
        line["answer"] = answerName(m.answer);
        writer_.write(line);
    };
    platform_.onPopup = [this](const headless::HeadlessPlatform::PopupRecord& p) {
        Json line = Json::object();
        line["popup"] = p.menu;
        line["x"] = p.x;
        line["y"] = p.y;
        writer_.write(line);
    };
    platform_.onModal = [this](ui::Window& window, bool shown) {
        Json line = Json::object();
        line["modal"] = window.name();
        line["shown"] = shown;
        writer_.write(line);
    };
    platform_.onFocus = [this](ui::Widget& widget) {
        Json line = Json::object();
        line["focus"] = Inspector::label(widget);
        writer_.write(line);
    };
    // "trapped" marks an error reported through the platform; an error that comes back out of a
    // host call is written as "error" by hostCommand.
    platform_.onError = [this](const vb::VbError& error) {
        Json trapped = Json::object();
        trapped["number"] = error.number();
        trapped["description"] = error.description();
        Json line = Json::object();
        line["trapped"] = trapped;
        writer_.write(line);
    };
    platform_.modalLoop = [this](ui::Window& window) { modalLoop(window); };
}

int ScriptRunner::run(std::istream& script) {
    // Kept as a member so that modalLoop can go on reading the same stream from inside a command.
    // The control and the handlers are not reset here, so a further run carries on with them.
    script_ = &script;
    lineNumber_ = 0;
    try {
        std::string text;
        while (nextLine(text)) runLine(text);
    } catch (const ScriptError& e) {
        // ScriptError is itself a std::exception, so its handler has to come first; otherwise
        // script errors would end with status 1.
        Json line = Json::object();
        line["script-error"] = e.what();
        writer_.write(line);
        return 2;
    } catch (const std::exception& e) {
        // A failure of the control itself, which no script should be able to cause.
        Json line = Json::object();
        line["internal-error"] = e.what();
        writer_.write(line);
        return 1;
    }
    return 0;
}

bool ScriptRunner::nextLine(std::string& text) {
    while (std::getline(*script_, text)) {
        // Blank lines and comments are counted too, so the number matches the line in the script.
        ++lineNumber_;
        // Drops the carriage return of a CRLF line end, which getline leaves in place.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string::npos || text[first] == '#') continue;
        return true;
    }
    return false;
}

void ScriptRunner::runLine(const std::string& text) {
    const int line = lineNumber_;
    writer_.setLine(line);
    Json command;
    try {
        command = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ScriptError("malformed JSON at byte " + std::to_string(e.byte));
    }
    execute(command);
    if (afterLine) afterLine(line);
}

void ScriptRunner::execute(const Json& command) {
    checkCommand(command);
    if (!has(command, "today")) control();
    if (has(command, "set") || has(command, "get") || has(command, "call")) {
        hostCommand(command);
    } else if (has(command, "on")) {
        defineHandler(command);
    } else if (has(command, "off")) {
        // Erasing an event without a handler does nothing, and the command still reports ok.
        handlers_.erase(eventName(command, "off"));
        status(ok());
    } else if (has(command, "answer")) {
        answer(command);
    } else if (has(command, "today")) {
        today(command);
    } else if (has(command, "user")) {
        status(UserActions(*control_, platform_).run(command));
    } else {
        Json line = ok();
        line["result"] = Inspector(*control_, platform_).inspect(command);
        status(line);
    }
}

void ScriptRunner::hostCommand(const Json& command) {
    const char* key = has(command, "set") ? "set" : has(command, "get") ? "get" : "call";
    const vb::CallKind kind = has(command, "set")   ? vb::CallKind::Let
                              : has(command, "get") ? vb::CallKind::Get
                                                    : vb::CallKind::Method;
    const std::string& name =
        JsonValue::text(JsonValue::required(command, key), "\"" + std::string(key) + "\"");

    // Order matters: index values come first and the new value of a "set" last, so "index": 2 with
    // "value": 7 gives {2, 7}.
    std::vector<vb::Variant> args;
    auto add = [&](const Json& value) {
        args.push_back(JsonValue::toVariant(value, objects_.get()));
    };
    if (kind == vb::CallKind::Method) {
        if (const Json* list = JsonValue::optional(command, "args")) {
            if (!list->is_array()) throw ScriptError(R"("args" must be a list of values)");
            for (const Json& value : *list) add(value);
        }
    } else if (const Json* index = JsonValue::optional(command, "index")) {
        if (index->is_array())
            for (const Json& value : *index) add(value);
        else
            add(*index);
    }
    if (kind == vb::CallKind::Let) add(JsonValue::required(command, "value"));

    std::optional<vb::Variant> target;
    // Arguments and target are resolved outside the try block below, so a malformed reference
    // stops the script, while a VbError from the call is written out and the script goes on.
    if (const Json* on = JsonValue::optional(command, "on")) {
        checkTarget(*on);
        target = JsonValue::toVariant(*on, objects_.get());
    }

    try {
        vb::Variant result;
        if (target) {
            // Thrown inside the try so that they become an "error" line like errors of the call
            // itself. {"appt": null} gives the first, an {"arg": K} that holds a plain value the
            // second.
            if (target->isNothing()) throw vb::VbError(vb::err::ObjectNotSet);
            if (!target->isObject()) throw vb::VbError(vb::err::ObjectRequired);
            result = target->object()->invoke(name, kind, args);
        } else {
            result = control_->invoke(name, kind, args);
        }
        Json line = ok();
        // A "get" prints its result even when Empty, as null; a method's Empty result is left out.
        if (kind == vb::CallKind::Get || (kind == vb::CallKind::Method && !result.isEmpty()))
            line["result"] = JsonValue::fromVariant(result);
        if (kind == vb::CallKind::Method && !target) {
            // Reads `args` after the call, so the values are those the method left there. The loop
            // stops at the shorter list, since a call may pass fewer arguments than the method
            // declares. Calls on another object are skipped because this table describes the
            // control's members only.
            const auto* member = control::ctlScheduler::dispatchTable().find(name);
            Json byRef = Json::array();
            if (member && member->isMethod)
                for (std::size_t i = 0; i < member->params.size() && i < args.size(); ++i)
                    if (member->params[i].byRef) byRef.push_back(JsonValue::fromVariant(args[i]));
            if (!byRef.empty()) line["byref"] = byRef;
        }
        status(line);
    } catch (const vb::VbError& e) {
        // Only VbError is caught: a ScriptError from a handler that ran during the call passes on
        // to run and ends the script.
        Json error = Json::object();
        error["number"] = e.number();
        error["description"] = e.description();
        Json line = Json::object();
        line["error"] = error;
        status(line);
    }
}

void ScriptRunner::defineHandler(const Json& command) {
    const std::string& event = eventName(command, "on");
    const Json& body = JsonValue::required(command, "do");
    if (!body.is_array()) throw ScriptError(R"("do" must be a list of commands)");
    // Checks the shape of every command now, so a malformed one fails where the handler is
    // defined. Event names and values inside it are checked only when it runs.
    for (const Json& c : body) checkCommand(c);
    handlers_[event] = body;
    status(ok());
}

void ScriptRunner::answer(const Json& command) {
    const Json& value = JsonValue::required(command, "answer");
    std::vector<ui::MessageAnswer> answers;
    if (value.is_array())
        for (const Json& a : value) answers.push_back(answerOf(a));
    else
        answers.push_back(answerOf(value));
    // Queued only after the whole list has been read, so a bad entry leaves the queue untouched.
    for (ui::MessageAnswer a : answers) platform_.queueAnswer(a);
    status(ok());
}

void ScriptRunner::today(const Json& command) {
    platform_.setToday(JsonValue::date(JsonValue::required(command, "today"), "\"today\""));
    status(ok());
}

void ScriptRunner::modalLoop(ui::Window& window) {
    // The lines read here are script lines of their own, not part of a handler.
    const int callLine = writer_.line();
    std::vector<std::string> outer;
    // With the stack empty, status lines written in the loop carry no "handler" mark and the
    // nesting count in raised starts again from zero. Clearing the arguments makes {"arg": K} an
    // error here.
    outer.swap(handling_);
    std::vector<vb::Variant>* outerArgs = objects_->setArguments(nullptr);
    // Declared after the saved values so that it runs before they are destroyed. The line number
    // goes back as well, since the command that opened the window may still write output.
    const OnExit restore{[&] {
        handling_.swap(outer);
        objects_->setArguments(outerArgs);
        writer_.setLine(callLine);
    }};
    // Visibility is tested before reading, so the line after the one that hides the window is left
    // for the outer loop. The loop also ends when the script does, even if the window is still
    // visible.
    std::string text;
    while (window.visible() && nextLine(text)) runLine(text);
}

void ScriptRunner::status(Json line) {
    if (!handling_.empty()) line["handler"] = handling_.back();
    writer_.write(std::move(line));
}

void ScriptRunner::raised(const control::EventInfo& event, std::vector<vb::Variant>& args) {
    // Written before the handler runs, so the line shows the arguments as the control passed them.
    Json values = Json::array();
    for (const vb::Variant& v : args) values.push_back(JsonValue::fromVariant(v));
    Json line = Json::object();
    line["event"] = event.name;
    line["memid"] = event.memid;
    line["args"] = values;
    writer_.write(line);

    const auto handler = handlers_.find(event.name);
    if (handler == handlers_.end()) return;
    // With 16 handlers running, one more is refused. An event without a handler has already
    // returned and does not count.
    if (handling_.size() >= maxHandlerDepth)
        throw ScriptError("host handlers nested more than " + std::to_string(maxHandlerDepth) +
                          " deep, at " + event.name);
    // A copy: the handler may replace or remove itself.
    const Json body = handler->second;
    handling_.push_back(event.name);
    // Lends the event's own list, not a copy, so {"arg": K} reads the values as they stand at that
    // moment.
    std::vector<vb::Variant>* outerArgs = objects_->setArguments(&args);
    const OnExit restore{[&] {
        objects_->setArguments(outerArgs);
        handling_.pop_back();
    }};
    // Goes straight to execute, so output keeps the number of the script line that set off the
    // event, and afterLine is not called for these commands.
    for (const Json& command : body) execute(command);
}

// Only reports the change; handlers are run for events alone.
void ScriptRunner::propertyChanged(std::string_view name) {
    Json line = Json::object();
    line["changed"] = std::string(name);
    writer_.write(line);
}

}  // namespace ebron::testcon
