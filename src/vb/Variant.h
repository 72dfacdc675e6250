#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "vb/DateTime.h"

namespace ebron::vb {

class Object;
/// A reference to a late-bound object; a null reference is VB's Nothing.
using ObjectRef = std::shared_ptr<Object>;

/// The kinds of value a Variant holds, as VB's VarType names them.
enum class VarType { Empty, Integer, Long, Single, Double, Date, String, Boolean, Object };

/// A VB Variant: Empty, a 16-bit Integer, a 32-bit Long, a Single, a Double, a Date, a String,
/// a Boolean or an object reference (Nothing when null).
class Variant {
public:
    Variant() = default;
    Variant(std::int16_t v) : value_(v) {}
    Variant(std::int32_t v) : value_(v) {}
    Variant(float v) : value_(v) {}
    Variant(double v) : value_(v) {}
    Variant(DateTime v) : value_(v) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(bool v) : value_(v) {}
    Variant(ObjectRef v) : value_(std::move(v)) {}
    template <class T>
        requires std::is_base_of_v<Object, T>
    Variant(std::shared_ptr<T> v) : value_(ObjectRef(std::move(v))) {}

    static Variant nothing() { return Variant(ObjectRef()); }

    VarType type() const { return static_cast<VarType>(value_.index()); }
    bool isEmpty() const { return type() == VarType::Empty; }
    bool isObject() const { return type() == VarType::Object; }
    /// An object reference that refers to nothing.
    bool isNothing() const { return isObject() && !std::get<ObjectRef>(value_); }
    /// VB's IsNumeric: Empty, numbers, Booleans and numeric text.
    bool isNumeric() const;

    /// The held value; the type must match (see type()).
    std::int16_t integer() const { return std::get<std::int16_t>(value_); }
    std::int32_t longValue() const { return std::get<std::int32_t>(value_); }
    float single() const { return std::get<float>(value_); }
    double dbl() const { return std::get<double>(value_); }
    DateTime date() const { return std::get<DateTime>(value_); }
    const std::string& string() const { return std::get<std::string>(value_); }
    bool boolean() const { return std::get<bool>(value_); }
    const ObjectRef& object() const { return std::get<ObjectRef>(value_); }

    /// The object held, cast to T; null for Nothing, for another class or for a non-object.
    template <class T>
    std::shared_ptr<T> objectAs() const {
        if (!isObject()) return nullptr;
        return std::dynamic_pointer_cast<T>(object());
    }

    /// VB's TypeName: "Empty", "Integer", "Long", "Single", "Double", "Date", "String",
    /// "Boolean", "Nothing", or the object's class name.
    std::string typeName() const;

    /// Same kind and same value; objects compare by identity.
    friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

private:
    std::variant<std::monostate, std::int16_t, std::int32_t, float, double, DateTime, std::string,
                 bool, ObjectRef>
        value_;
};

}  // namespace ebron::vb
