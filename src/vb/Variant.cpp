/*
 * Classifies a Variant by the kind it holds. Both functions switch on type(), which is the index
 * of the held alternative cast to VarType, so the enum and the variant's type list must keep the
 * same order.
 */
#include "vb/Variant.h"

#include "vb/Convert.h"
#include "vb/Object.h"

namespace ebron::vb {

bool Variant::isNumeric() const {
    // As VB's IsNumeric: Empty and Booleans count as numbers, dates do not.
    switch (type()) {
        case VarType::Empty:
        case VarType::Integer:
        case VarType::Long:
        case VarType::Single:
        case VarType::Double:
        case VarType::Boolean:
            return true;
        case VarType::String:
            // The whole text has to parse: "12" is numeric, "12 apples" is not.
            return parseNumber(string()).has_value();
        case VarType::Date:
        case VarType::Object:
            return false;
    }
    return false;
}

std::string Variant::typeName() const {
    switch (type()) {
        case VarType::Empty:
            return "Empty";
        case VarType::Integer:
            return "Integer";
        case VarType::Long:
            return "Long";
        case VarType::Single:
            return "Single";
        case VarType::Double:
            return "Double";
        case VarType::Date:
            return "Date";
        case VarType::String:
            return "String";
        case VarType::Boolean:
            return "Boolean";
        case VarType::Object:
            // The null test comes first, since Nothing has no object to ask for its class name.
            return object() ? object()->typeName() : "Nothing";
    }
    return "Empty";
}

}  // namespace ebron::vb
