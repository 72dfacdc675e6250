#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vb/Object.h"
#include "vb/Text.h"
#include "vb/Variant.h"
#include "vb/VbError.h"

namespace ebron::vb {

/// The declared type of a parameter, property or result: a Variant, or one kind of value that an
/// argument is coerced to as VB late binding coerces it.
enum class ParamType { Variant, String, Integer, Long, Single, Double, Date, Boolean, Object };

/// One declared parameter.
struct Param {
    std::string name;
    ParamType type = ParamType::Variant;
    bool byRef = false;
};

/// Coerces an argument to a declared type (13 or 6 when it cannot be converted; Object accepts
/// only object references, Nothing included).
Variant coerceArgument(const Variant& value, ParamType type);
/// Whether an argument already is of the declared type, which it then coerces to unchanged.
bool hasDeclaredType(const Variant& value, ParamType type);

/// The body of a dispatch-table member: the target and its coerced arguments.
template <class T>
using Body = std::function<Variant(T&, std::vector<Variant>&)>;

/// Lower-cased key for member lookup.
std::string memberKey(std::string_view name);

/// The member key of a name written into `buffer` when it fits there, without allocating;
/// otherwise the key in `spill`.
std::string_view memberKey(std::string_view name, std::span<char> buffer, std::string& spill);

/// The members of one class, reachable by name, each declared once: a property with a getter,
/// a setter or both (and index parameters), or a method with its parameters. `invoke` finds the
/// member, checks the argument count, coerces every argument to its declared type, runs the
/// body and writes by-reference arguments back.
template <class T>
class DispatchTable {
  public:
    /// A body receives the coerced arguments; it may change by-reference ones in place.
    using Body = std::function<Variant(T&, std::vector<Variant>&)>;

    DispatchTable() = default;
    DispatchTable(const DispatchTable& other) : members_(other.members_) { reindex(); }
    DispatchTable& operator=(const DispatchTable& other) {
        members_ = other.members_;
        reindex();
        return *this;
    }
    // A moved map keeps its nodes, which the index refers to.
    DispatchTable(DispatchTable&&) noexcept = default;
    DispatchTable& operator=(DispatchTable&&) noexcept = default;

    struct Member {
        std::string name;
        bool isMethod = false;
        std::vector<Param> params;  // method parameters, or a property's index parameters
        ParamType valueType = ParamType::Variant;  // a property's type
        Body get;
        Body let;  // receives the index arguments, then the value
        Body call;
    };

    /// Declares a method.
    DispatchTable& method(std::string name, std::vector<Param> params, Body body) {
        Member m;
        m.name = std::move(name);
        m.isMethod = true;
        m.params = std::move(params);
        m.call = std::move(body);
        add(std::move(m));
        return *this;
    }

    /// Declares a property; either body may be empty (write-only or read-only).
    DispatchTable& property(std::string name, ParamType type, Body get, Body let,
                            std::vector<Param> index = {}) {
        Member m;
        m.name = std::move(name);
        m.valueType = type;
        m.params = std::move(index);
        m.get = std::move(get);
        m.let = std::move(let);
        add(std::move(m));
        return *this;
    }

    const Member* find(std::string_view name) const {
        char buffer[64];
        std::string spill;
        auto it = byKey_.find(memberKey(name, buffer, spill));
        return it == byKey_.end() ? nullptr : it->second;
    }

    /// Every member in name order.
    std::vector<const Member*> members() const {
        std::vector<const Member*> out;
        for (const auto& [key, m] : members_) out.push_back(&m);
        return out;
    }

    Variant invoke(T& target, std::string_view name, CallKind kind,
                   std::vector<Variant>& args) const {
        const Member* m = find(name);
        if (!m) throw VbError(err::NoSuchMember);
        if (m->isMethod) {
            // A function may also be read like a property, as VB allows.
            if (kind == CallKind::Let) throw VbError(err::WrongArgumentCount);
            return run(target, m->call, m->params, args);
        }
        if (kind == CallKind::Let) {
            if (!m->let) throw VbError(err::NoSuchMember);
            std::vector<Param> params = m->params;
            params.push_back({"value", m->valueType, false});
            return run(target, m->let, params, args);
        }
        if (!m->get) throw VbError(err::NoSuchMember);
        return run(target, m->get, m->params, args);
    }

  private:
    void add(Member m) {
        const auto it = members_.insert_or_assign(memberKey(m.name), std::move(m)).first;
        byKey_[it->first] = &it->second;
    }

    void reindex() {
        byKey_.clear();
        for (const auto& [key, m] : members_) byKey_[key] = &m;
    }

    static Variant run(T& target, const Body& body, const std::vector<Param>& params,
                       std::vector<Variant>& args) {
        if (args.size() != params.size()) throw VbError(err::WrongArgumentCount);
        std::vector<Variant> coerced;
        coerced.reserve(args.size());
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (hasDeclaredType(args[i], params[i].type))
                coerced.push_back(args[i]);
            else
                coerced.push_back(coerceArgument(args[i], params[i].type));
        }
        Variant result = body(target, coerced);
        for (std::size_t i = 0; i < args.size(); ++i)
            if (params[i].byRef) args[i] = std::move(coerced[i]);
        return result;
    }

    std::map<std::string, Member> members_;
    /// The same members for find(), keyed by views of members_'s keys.
    std::unordered_map<std::string_view, const Member*> byKey_;
};

}  // namespace ebron::vb
