#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vb/Variant.h"

namespace ebron::vb {

/// How a member is reached by name: a property read, a property write, or a method call.
enum class CallKind { Get, Let, Method };

/// An object a host reaches by late binding, as through IDispatch.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    /// The class name TypeName gives.
    virtual std::string typeName() const = 0;

    /// Reads, writes or calls the member `name` (compared without regard to case). `args` holds
    /// the arguments in order, for a write the index arguments and then the value; by-reference
    /// parameters are written back into it. Fails with 438 for a name that is no member and 450
    /// for a wrong argument count.
    virtual Variant invoke(std::string_view name, CallKind kind, std::vector<Variant>& args) = 0;
};

}  // namespace ebron::vb
