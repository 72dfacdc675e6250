// ebron-testcon [--gui] [--pace MS] [--screenshot FILE] [SCRIPT]
#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "testcon/ScriptRunner.h"
#ifdef EBRON_TESTCON_GUI
#include "testcon/GuiHost.h"
#endif

namespace {

constexpr std::string_view usage =
    "usage: ebron-testcon [--gui] [--pace MS] [--screenshot FILE] [SCRIPT]\n"
    "Runs the script (standard input without SCRIPT) against one scheduler control and prints\n"
    "what the control does. --pace and --screenshot need --gui.\n";

// Returns the exit status for a bad command line or an unreadable script, so that main() can
// report and leave in one statement.
int fail(std::string_view message) {
    std::cerr << "ebron-testcon: " << message << '\n' << usage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool gui = false;
    // Negative means that --pace was not given, which lets the check after the loop notice even
    // "--pace 0" without --gui.
    int paceMs = -1;
    std::string screenshot;
    std::string scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--gui") {
            gui = true;
        } else if (arg == "--pace" || arg == "--screenshot") {
            if (i + 1 >= argc) return fail(std::string(arg) + " needs a value");
            // The next argument is taken as the value whatever it looks like, so "--screenshot
            // --gui" names a file "--gui".
            const std::string_view value = argv[++i];
            if (arg == "--screenshot") {
                screenshot = value;
                continue;
            }
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), paceMs);
            // The number must fill the whole argument: "12ms" stops at the "m" and fails, "-5"
            // parses but is negative, and a number too large for int sets the error code.
            if (ec != std::errc() || end != value.data() + value.size() || paceMs < 0)
                return fail("--pace needs a number of milliseconds");
        } else if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            return 0;
        } else if (arg.starts_with("--")) {
            return fail("unknown option " + std::string(arg));
        } else if (scriptPath.empty()) {
            scriptPath = arg;
        } else {
            return fail("only one script");
        }
    }
    // Checked after the loop so that the options may come in any order.
    if (!gui && (paceMs >= 0 || !screenshot.empty()))
        return fail("--pace and --screenshot need --gui");

#ifndef EBRON_TESTCON_GUI
    if (gui) return fail("this build has no --gui: it was built without the Qt front end");
#endif

    // Declared outside the test because the stream reference below may refer to it until the
    // script has run.
    std::ifstream file;
    if (!scriptPath.empty()) {
        file.open(scriptPath);
        if (!file) return fail("cannot read " + scriptPath);
    }
    std::istream& script = scriptPath.empty() ? std::cin : file;

    ebron::testcon::ScriptRunner runner(std::cout);
#ifdef EBRON_TESTCON_GUI
    if (gui) {
        ebron::testcon::GuiOptions options;
        // Without --pace the window only handles pending events between lines and does not wait.
        options.paceMs = paceMs < 0 ? 0 : paceMs;
        options.screenshot = screenshot;
        return ebron::testcon::runInWindow(runner, script, options, argc, argv);
    }
#endif
    return runner.run(script);
}
