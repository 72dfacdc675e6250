/*
 * Matches late-bound arguments and member names to what a dispatch table declares. An argument
 * reaches coerce only when its kind differs from the declared one. Names are folded to lower case
 * in two ways, as an owning key and as a view for lookup, which must agree character for character
 * or a stored member would not be found.
 */
#include "vb/DispatchTable.h"

#include <algorithm>

#include "vb/Convert.h"

namespace ebron::vb {

bool hasDeclaredType(const Variant& value, ParamType type) {
    // Indexed by ParamType, whose order differs from VarType's, so the enum and this list must
    // change together. The first entry only fills the slot of ParamType::Variant, which the test
    // below settles before indexing.
    static constexpr VarType declared[] = {VarType::Empty, VarType::String,  VarType::Integer,
                                           VarType::Long,  VarType::Single,  VarType::Double,
                                           VarType::Date,  VarType::Boolean, VarType::Object};
    return type == ParamType::Variant || value.type() == declared[static_cast<int>(type)];
}

Variant coerceArgument(const Variant& value, ParamType type) {
    // A value of the declared type converts to itself.
    if (hasDeclaredType(value, type)) return value;
    switch (type) {
        case ParamType::Variant:
            return value;
        case ParamType::String:
            return coerce(value, VarType::String);
        case ParamType::Integer:
            return coerce(value, VarType::Integer);
        case ParamType::Long:
            return coerce(value, VarType::Long);
        case ParamType::Single:
            return coerce(value, VarType::Single);
        case ParamType::Double:
            return coerce(value, VarType::Double);
        case ParamType::Date:
            return coerce(value, VarType::Date);
        case ParamType::Boolean:
            return coerce(value, VarType::Boolean);
        case ParamType::Object:
            return coerce(value, VarType::Object);
    }
    return value;
}

std::string memberKey(std::string_view name) {
    return toLower(name);
}

std::string_view memberKey(std::string_view name, std::span<char> buffer, std::string& spill) {
    // The returned view points into `buffer` or `spill`, so the one used must outlive it and stay
    // unchanged.
    if (name.size() > buffer.size()) {
        spill = memberKey(name);
        return spill;
    }
    std::transform(name.begin(), name.end(), buffer.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return {buffer.data(), name.size()};
}

}  // namespace ebron::vb
