/*
 * Builds the exception for a VB run-time error, holding its number, its description and a what()
 * text that joins both. The one-argument constructor fetches the description by number and
 * delegates, so both constructors end in the same initialisers.
 */
#include "vb/VbError.h"

namespace ebron::vb {

VbError::VbError(int number) : VbError(number, standardDescription(number)) {}

// The base text copies description before description_ moves it, as base classes are initialised
// first. Number 9 alone gives what() "Error 9: Subscript out of range", while description() has no
// prefix.
VbError::VbError(int number, std::string description)
    : std::runtime_error("Error " + std::to_string(number) + ": " + description),
      number_(number),
      description_(std::move(description)) {}

std::string VbError::standardDescription(int number) {
    switch (number) {
        case err::InvalidProcedureCall:
            return "Invalid procedure call or argument";
        case err::Overflow:
            return "Overflow";
        case err::SubscriptOutOfRange:
            return "Subscript out of range";
        case err::DivisionByZero:
            return "Division by zero";
        case err::TypeMismatch:
            return "Type mismatch";
        case err::ObjectNotSet:
            return "Object variable or With block variable not set";
        case err::InvalidPropertyValue:
            return "Invalid property value";
        case err::TextReadOnly:
            return "'Text' property is read-only";
        case err::ObjectRequired:
            return "Object required";
        case err::NoSuchMember:
            return "Object doesn't support this property or method";
        case err::WrongArgumentCount:
            return "Wrong number of arguments or invalid property assignment";
        default:
            return "Application-defined or object-defined error";
    }
}

}  // namespace ebron::vb
