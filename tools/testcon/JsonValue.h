#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vb/DateTime.h"
#include "vb/Variant.h"

namespace ebron::testcon {

/// Script lines and output lines keep their keys in the order written.
using Json = nlohmann::ordered_json;

class ScriptObjects;

/// Script values, their Variants and their printed form, and the typed reading of command
/// fields. Every misreading is a ScriptError naming the field.
class JsonValue {
  public:
    /// The Variant a script value stands for. References to objects and {"arg": K} are
    /// resolved through `objects`; without one they are script errors.
    static vb::Variant toVariant(const Json& value, const ScriptObjects* objects);
    /// A Variant as output lines print it.
    static Json fromVariant(const vb::Variant& value);
    /// One line of output: compact, with a blank after every colon and comma.
    static std::string print(const Json& value);

    /// The field `key` of a command; a script error when it is missing.
    static const Json& required(const Json& command, std::string_view key);
    /// The field `key`, or null when it is missing.
    static const Json* optional(const Json& command, std::string_view key);
    /// A whole number in [min, max]; `what` names it in the error.
    static std::int64_t whole(const Json& value, std::int64_t min, std::int64_t max,
                              std::string_view what);
    static const std::string& text(const Json& value, std::string_view what);
    /// A date or time text, read as CDate reads it.
    static vb::DateTime date(const Json& value, std::string_view what);
};

}  // namespace ebron::testcon
