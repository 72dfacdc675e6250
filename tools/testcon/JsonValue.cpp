/*
 * Turns script JSON into Variants and back, and reads typed command fields. toVariant goes by the
 * JSON type, and a one-key object such as {"single": 1.5} carries a type or object that plain JSON
 * cannot express. fromVariant builds the reverse form, and print turns that JSON into text. No
 * state is kept here: references to live objects are resolved by the ScriptObjects passed in, and
 * input that does not fit ends in a ScriptError.
 */
#include "testcon/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "components/AppointmentSet.h"
#include "components/DayView.h"
#include "components/PVAppointment.h"
#include "testcon/ScriptError.h"
#include "testcon/ScriptObjects.h"
#include "vb/Convert.h"

namespace ebron::testcon {

namespace {

std::string inQuotes(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

std::string dump(const Json& value) {
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default handler would
    // throw in the middle of writing output.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Whole values print without a fraction, as far as a double holds every whole number exactly.
Json number(double v) {
    constexpr double exactLimit = 9007199254740992.0;  // 2^53
    // Both tests guard the cast, which is undefined for infinity or a double beyond the integer's
    // range. 3.0 becomes 3, 2.5 stays a double, and negative zero comes out as 0.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= exactLimit)
        return Json(static_cast<std::int64_t>(v));
    return Json(v);
}

// A Single prints with the shortest digits that give back the same Single, not those of the
// Double it widens to (1.1, not 1.100000023841858).
Json number(float v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    // The plain widening stays as the fallback if to_chars fails. to_chars writes no terminating
    // zero, so `end` marks where the digits stop.
    double widened = v;
    if (ec == std::errc()) std::from_chars(buffer, end, widened);
    return number(widened);
}

// A view with an index from 0 is a slot and prints from 1, so index 2 gives 3. A negative index
// means a day of the week view, printed as {"week": P}. ScriptObjects::dayView reads both forms.
Json slotOrWeek(const components::DayView& view) {
    if (view.index() >= 0) return Json(view.index() + 1);
    Json week = Json::object();
    week["week"] = view.weekPosition();
    return week;
}

std::optional<double> numeric(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

vb::Variant typedNumber(const std::string& kind, const Json& value) {
    const std::string what = inQuotes(kind);
    // Out-of-range values are refused, not wrapped: {"int": 40000} is a script error, while a bare
    // 40000 becomes a Long in toVariant.
    if (kind == "int")
        return vb::Variant(static_cast<std::int16_t>(JsonValue::whole(value, -32768, 32767, what)));
    if (kind == "long")
        return vb::Variant(static_cast<std::int32_t>(
            JsonValue::whole(value, std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max(), what)));
    const std::optional<double> v = numeric(value);
    if (!v) throw ScriptError(what + " must be a number");
    if (kind == "single") {
        // Tested before the cast, because narrowing a double outside the range of float is
        // undefined.
        if (std::fabs(*v) > std::numeric_limits<float>::max())
            throw ScriptError(what + " is too large for a Single");
        return vb::Variant(static_cast<float>(*v));
    }
    return vb::Variant(*v);
}

}  // namespace

vb::Variant JsonValue::toVariant(const Json& value, const ScriptObjects* objects) {
    switch (value.type()) {
        case Json::value_t::null:
            return vb::Variant();
        case Json::value_t::boolean:
            return vb::Variant(value.get<bool>());
        case Json::value_t::string:
            return vb::Variant(value.get<std::string>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // The parser stores non-negative whole numbers as unsigned and negative ones as
            // signed, and is_number_integer is true for both, hence the second test. Each is
            // compared in its own type, so a huge unsigned value cannot pass as a negative one.
            // 40000 becomes a Long, 3000000000 a Double.
            const bool fits =
                value.is_number_integer() && !value.is_number_unsigned()
                    ? value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()
                    : value.get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
            if (fits) return vb::Variant(static_cast<std::int32_t>(value.get<std::int64_t>()));
            return vb::Variant(value.get<double>());
        }
        case Json::value_t::number_float:
            return vb::Variant(value.get<double>());
        case Json::value_t::object:
            break;
        default:
            throw ScriptError("not a value: " + dump(value));
    }
    // Exactly one key is required, which also makes the begin() calls below valid: {} is refused
    // here.
    if (value.size() != 1) throw ScriptError("not a value: " + dump(value));
    const std::string& kind = value.begin().key();
    const Json& inner = value.begin().value();
    if (kind == "int" || kind == "long" || kind == "single" || kind == "double")
        return typedNumber(kind, inner);
    if (kind == "date") return vb::Variant(date(inner, "\"date\""));
    // Handled ahead of the check on `objects`, so Nothing can be written even where no control is
    // at hand.
    if (kind == "appt" && inner.is_null()) return vb::Variant::nothing();
    if (kind == "appt" || kind == "dayview" || kind == "appointments" || kind == "arg") {
        if (!objects) throw ScriptError(inQuotes(kind) + " needs the control");
        if (kind == "appt") return objects->appointment(inner);
        if (kind == "dayview") return vb::Variant(objects->dayView(inner));
        if (kind == "appointments") return vb::Variant(objects->appointmentSet(inner));
        return objects->argument(inner);
    }
    throw ScriptError("not a value: " + dump(value));
}

Json JsonValue::fromVariant(const vb::Variant& value) {
    using vb::VarType;
    switch (value.type()) {
        case VarType::Empty:
            return Json(nullptr);
        case VarType::Integer:
            return Json(value.integer());
        case VarType::Long:
            return Json(value.longValue());
        case VarType::Single:
            return number(value.single());
        case VarType::Double:
            return number(value.dbl());
        case VarType::Date: {
            Json out = Json::object();
            out["date"] = value.date().generalText();
            return out;
        }
        case VarType::String:
            return Json(value.string());
        case VarType::Boolean:
            return Json(value.boolean());
        case VarType::Object:
            break;
    }
    Json out = Json::object();
    // Nothing has to be told apart before the objectAs tests, as it holds no object to ask. It
    // prints as {"appt": null}, which toVariant reads back as Nothing.
    if (value.isNothing()) {
        out["appt"] = nullptr;
    } else if (auto a = value.objectAs<components::PVAppointment>()) {
        const components::DayView& origin = a->origin();
        Json where = Json::object();
        if (origin.index() >= 0)
            where["slot"] = origin.index() + 1;
        else
            where["week"] = origin.weekPosition();
        where["key"] = a->key();
        out["appt"] = where;
    } else if (auto d = value.objectAs<components::DayView>()) {
        out["dayview"] = slotOrWeek(*d);
    } else if (auto s = value.objectAs<components::AppointmentSet>()) {
        out["appointments"] = slotOrWeek(s->dayView());
    } else {
        // Other objects print just their type name; toVariant does not accept this form as input.
        out["object"] = value.typeName();
    }
    return out;
}

// Walks objects and arrays itself, since the library's compact dump puts no blanks after
// separators; keys and plain values still go through dump for their escaping. {"a":[1,2]} prints
// as {"a": [1, 2]}.
std::string JsonValue::print(const Json& value) {
    std::string out;
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first) out += ", ";
            first = false;
            out += dump(Json(key));
            out += ": ";
            out += print(item);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out += ", ";
            out += print(value[i]);
        }
        out += ']';
    } else {
        out += dump(value);
    }
    return out;
}

const Json& JsonValue::required(const Json& command, std::string_view key) {
    if (const Json* field = optional(command, key)) return *field;
    throw ScriptError("missing " + inQuotes(key));
}

// The pointer leads into `command` and lasts no longer than it. A field holding JSON null counts
// as present and gives a non-null pointer.
const Json* JsonValue::optional(const Json& command, std::string_view key) {
    const auto it = command.find(key);
    return it == command.end() ? nullptr : &*it;
}

std::int64_t JsonValue::whole(const Json& value, std::int64_t min, std::int64_t max,
                              std::string_view what) {
    const std::string rule = std::string(what) + " must be a whole number from " +
                             std::to_string(min) + " to " + std::to_string(max);
    std::optional<std::int64_t> n;
    if (value.is_number_unsigned()) {
        // Compared as unsigned, so a value above the signed range leaves `n` empty instead of
        // wrapping. This relies on `max` being zero or more.
        if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max))
            n = static_cast<std::int64_t>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        n = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // A fraction-free float is accepted, so 3.0 reads as 3 while 2.5 leaves `n` empty. The
        // range is tested first to keep the cast defined.
        if (d == std::floor(d) && d >= static_cast<double>(min) && d <= static_cast<double>(max))
            n = static_cast<std::int64_t>(d);
    }
    // An empty `n` means a wrong type, a fraction or too large a value; the bounds are still
    // needed for the integer branches.
    if (!n || *n < min || *n > max) throw ScriptError(rule);
    return *n;
}

// Returns a reference into `value`, so the caller must keep that JSON alive while using the text.
const std::string& JsonValue::text(const Json& value, std::string_view what) {
    if (!value.is_string()) throw ScriptError(std::string(what) + " must be a string");
    return value.get_ref<const std::string&>();
}

vb::DateTime JsonValue::date(const Json& value, std::string_view what) {
    const std::string& t = text(value, what);
    const std::optional<vb::DateTime> d = vb::parseDateText(t);
    if (!d) throw ScriptError(std::string(what) + " is not a date or time: \"" + t + "\"");
    return *d;
}

}  // namespace ebron::testcon
