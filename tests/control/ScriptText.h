#pragma once

// The text of ebron-testcon script values: how a randomized sequence prints what it did so that
// the container can run it again.

#include <cstdio>
#include <string>

#include "vb/DateTime.h"
#include "vb/Variant.h"

namespace ebron::testing {

class ScriptText {
  public:
    /// A JSON string.
    static std::string quote(const std::string& text) {
        std::string out = "\"";
        for (const char c : text) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        char buffer[8];
                        std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                        out += buffer;
                    } else {
                        out += c;
                    }
            }
        }
        return out + "\"";
    }

    /// A date as the container reads it back: its general date text, converted as CDate does.
    static std::string date(vb::DateTime d) { return "{\"date\": " + quote(d.generalText()) + "}"; }

    /// A value of a script: each kind of Variant in the form that gives that kind back.
    static std::string value(const vb::Variant& v) {
        switch (v.type()) {
            case vb::VarType::Empty:
                return "null";
            case vb::VarType::Integer:
                return "{\"int\": " + std::to_string(v.integer()) + "}";
            case vb::VarType::Long:
                return std::to_string(v.longValue());
            case vb::VarType::Single:
                return "{\"single\": " + number(v.single()) + "}";
            case vb::VarType::Double:
                return "{\"double\": " + number(v.dbl()) + "}";
            case vb::VarType::Date:
                return date(v.date());
            case vb::VarType::String:
                return quote(v.string());
            case vb::VarType::Boolean:
                return v.boolean() ? "true" : "false";
            case vb::VarType::Object:
                break;
        }
        return "{\"appt\": null}";
    }

  private:
    static std::string number(double d) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", d);
        return buffer;
    }
};

}  // namespace ebron::testing
