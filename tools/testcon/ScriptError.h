#pragma once

#include <stdexcept>
#include <string>

namespace ebron::testcon {

/// A script line that cannot be run as written: the container prints it and stops with exit
/// status 2. It is never a VbError, so no user-operation boundary of the control catches it.
class ScriptError : public std::runtime_error {
  public:
    explicit ScriptError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace ebron::testcon
