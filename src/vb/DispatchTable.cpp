#include "vb/DispatchTable.h"

#include "vb/Convert.h"

namespace ebron::vb {

Variant coerceArgument(const Variant& value, ParamType type) {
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

}  // namespace ebron::vb
