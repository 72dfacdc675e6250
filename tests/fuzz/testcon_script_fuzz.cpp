// The test container's script reader on any script text: it ends with 0, or with 2 at a
// malformed line, and never otherwise.
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "testcon/ScriptRunner.h"

namespace {

int runScript(const std::string& script, std::ostream& out) {
    std::istringstream in(script);
    ebron::testcon::ScriptRunner runner(out);
    return runner.run(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::ostream discard(nullptr);
    const int status = runScript(script, discard);
    if (status != 0 && status != 2) {
        // Once more with the output shown, for the report.
        runScript(script, std::cerr);
        ebron::fuzz::check(false, "a script ends with status 0 or 2");
    }
    return 0;
}
