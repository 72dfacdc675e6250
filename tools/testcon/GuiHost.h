#pragma once

#include <istream>
#include <string>

#include "testcon/ScriptRunner.h"

namespace ebron::testcon {

/// How `ebron-testcon --gui` shows the control.
struct GuiOptions {
    int paceMs = 0;          // wait between script lines
    std::string screenshot;  // image file of the window when the script has ended; "" for none
};

/// Runs `script` through `runner` with its control shown in a window of the Qt front end, and
/// returns the exit status that ScriptRunner::run gives. Defined with the front end, in
/// tools/testcon/gui/, which is built only when Qt is.
int runInWindow(ScriptRunner& runner, std::istream& script, const GuiOptions& options, int argc,
                char** argv);

}  // namespace ebron::testcon
