#pragma once

#include <stdexcept>
#include <string>

namespace ebron::vb {

/// VB run-time error numbers the control raises.
namespace err {
inline constexpr int InvalidProcedureCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int ObjectNotSet = 91;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int TextReadOnly = 383;
inline constexpr int ObjectRequired = 424;
inline constexpr int NoSuchMember = 438;
inline constexpr int WrongArgumentCount = 450;
}  // namespace err

/// A VB run-time error: the number and description a host receives as the result of a failed
/// call. Every failure of the control is thrown as one.
class VbError : public std::runtime_error {
public:
    /// An error with VB's standard description for `number`.
    explicit VbError(int number);
    VbError(int number, std::string description);

    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }

    /// VB's description of a run-time error number, "Application-defined or object-defined
    /// error" for numbers it does not name.
    static std::string standardDescription(int number);

private:
    int number_;
    std::string description_;
};

}  // namespace ebron::vb
