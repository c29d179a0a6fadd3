#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Macros.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace gb {

using Json = nlohmann::json;

class Component;
class GameObject;

/// Where a content file's references are resolved while its fields are applied.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// The object at a path of the file being loaded ("/Canvas/HUD/TimeText"), or nullptr with
    /// the reason in `error`.
    virtual GameObject* ResolvePath(std::string_view path, std::string& error) = 0;
    /// Whether a template (prefab file) of this name exists.
    virtual bool HasPrefab(std::string_view name) const = 0;
};

/// Maps the objects and components of a copied tree to their copies.
struct CopyMap {
    std::unordered_map<uint64_t, Object*> map;

    static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
    void Add(const Object& from, Object& to) { map[Key(from.Id())] = &to; }
    Object* Find(ObjectId id) const {
        auto it = map.find(Key(id));
        return it == map.end() ? nullptr : it->second;
    }
};

/// A template: the name of a prefab file under content/prefabs, or a live object to copy.
struct Prefab {
    std::string name;
    bool operator==(const Prefab&) const = default;
    bool IsEmpty() const { return name.empty(); }
};

/// The argument a method binding passes.
using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

/// The component name of a binding that shows or hides its target object itself:
/// {"target": "/Canvas/Pause", "component": "GameObject", "method": "SetActive", "arg": false}.
inline constexpr const char* kObjectBindingComponent = "GameObject";

/// A call of a method by name on a component of a target object, as UI elements, animation
/// events and tweens make it. `component` may be empty: the first component that has the
/// method is called.
struct MethodBinding {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    MethodArg arg;
};

/// Names of an enum's members, for scene files: specialise with GB_ENUM directly in namespace gb
/// (not inside an anonymous or nested namespace).
template <class E>
struct EnumNames {
    static constexpr bool kDefined = false;
};

#define GB_ENUM(E, ...)                                                  \
    template <>                                                          \
    struct EnumNames<E> {                                                \
        static constexpr bool kDefined = true;                           \
        static constexpr std::pair<const char*, E> kValues[] = {__VA_ARGS__}; \
    }

/// How one field type reads from and writes to a content file and is copied.
template <class T, class Enable = void>
struct FieldTraits;

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<bool(Component&, const Json&, LoadContext&, std::string&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component& to, const Component& from, const CopyMap&)> copy;
    /// Class-wide fields only: read and write without any instance.
    std::function<bool(const Json&, LoadContext&, std::string&)> readClass;
    std::function<Json()> writeClass;
};

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

/// The per-frame steps a component type may override; the engine calls each step only on the
/// components whose type does.
enum StepMask : uint8_t {
    kFixedUpdateStep = 1,
    kUpdateStep = 2,
    kLateUpdateStep = 4,
    kAllSteps = kFixedUpdateStep | kUpdateStep | kLateUpdateStep,
};

/// A registered component type: its name, how to create it, its fields and methods.
struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    /// Class-wide (static) fields: read and written through any instance of the type (the
    /// component argument is ignored). Content files and copies never touch them.
    std::vector<FieldInfo> classFields;
    std::vector<MethodInfo> methods;
    std::vector<std::type_index> bases;
    uint8_t steps = kAllSteps;  ///< the StepMask bits of the steps this type overrides
    /// Checks a component after its fields were read from a content file ("" when sound).
    std::function<std::string(const Component&)> check;

    const FieldInfo* FindField(std::string_view field) const;
    /// A class-wide field of this type or of a base.
    const FieldInfo* FindClassField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    /// Fields of the bases first, then this type's, in registration order.
    std::vector<const FieldInfo*> AllFields() const;
    bool IsA(const TypeInfo& other) const;
};

/// The one registry of component types, filled by GB_REGISTER at start-up.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    TypeInfo& Add(std::string name, std::type_index cppType);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index cppType) const;
    template <class T>
    const TypeInfo& Of() const {
        const TypeInfo* t = Find(std::type_index(typeid(T)));
        if (!t) Missing(typeid(T).name());
        return *t;
    }
    const std::vector<std::unique_ptr<TypeInfo>>& All() const { return types; }

private:
    [[noreturn]] static void Missing(const char* cppName);
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

/// Calls a method by name with an argument; returns an error text on failure.
std::optional<std::string> CallMethod(Component& component, std::string_view method, const MethodArg& arg = {});
/// Runs a binding: finds the target's component with the method and calls it.
std::optional<std::string> CallBinding(const MethodBinding& binding);

namespace detail {
/// Whether a number (or every number of a list) lies within lo..hi; else says which does not.
bool InRange(const Json& j, double lo, double hi, std::string& err);
template <class A>
struct ArgOf;
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(&info) {}

    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<M>::Name();
        f.read = [member](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
            return FieldTraits<M>::Read(j, static_cast<T&>(c).*member, ctx, err);
        };
        f.write = [member](const Component& c) { return FieldTraits<M>::Write(static_cast<const T&>(c).*member); };
        f.copy = [member](Component& to, const Component& from, const CopyMap& map) {
            M value = static_cast<const T&>(from).*member;
            FieldTraits<M>::Remap(value, map);
            static_cast<T&>(to).*member = std::move(value);
        };
        info->fields.push_back(std::move(f));
        return *this;
    }

    /// A class-wide field: `.Field(GB_MEMBER(currentTime))` on a static member lands here.
    template <class M>
        requires(!std::is_function_v<M>)
    TypeBuilder& Field(const char* name, M* variable) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldTraits<M>::Name();
        f.readClass = [variable](const Json& j, LoadContext& ctx, std::string& err) {
            M value = *variable;
            if (!FieldTraits<M>::Read(j, value, ctx, err)) return false;
            *variable = std::move(value);
            return true;
        };
        f.writeClass = [variable] { return FieldTraits<M>::Write(*variable); };
        f.read = [read = f.readClass](Component&, const Json& j, LoadContext& ctx, std::string& err) { return read(j, ctx, err); };
        f.write = [write = f.writeClass](const Component&) { return write(); };
        f.copy = [](Component&, const Component&, const CopyMap&) {};
        info->classFields.push_back(std::move(f));
        return *this;
    }

    /// Limits the field registered last to numbers from `lo` to `hi` (each number of a list):
    /// a content file or a driver write outside them is refused with the limits named.
    TypeBuilder& Range(double lo, double hi) {
        std::vector<FieldInfo>& list = info->fields;
        FieldInfo& f = list.back();
        f.read = [read = f.read, lo, hi](Component& c, const Json& j, LoadContext& ctx, std::string& err) {
            return detail::InRange(j, lo, hi, err) && read(c, j, ctx, err);
        };
        return *this;
    }

    /// A check of the whole component after a content file has set its fields (a rule over
    /// several fields, such as a dynamic body needing a mass); returns "" or what is wrong.
    TypeBuilder& Check(std::function<std::string(const T&)> check) {
        info->check = [check = std::move(check)](const Component& c) { return check(static_cast<const T&>(c)); };
        return *this;
    }

    /// The form GB_MEMBER writes: `member` names the member of the registered type.
    template <class F>
        requires std::is_invocable_v<F, std::type_identity<T>>
    TypeBuilder& Field(const char* name, F member) {
        return Field(name, member(std::type_identity<T>{}));
    }

    template <class F>
        requires std::is_invocable_v<F, std::type_identity<T>>
    TypeBuilder& Method(const char* name, F fn) {
        return Method(name, fn(std::type_identity<T>{}));
    }

    template <class C>
    TypeBuilder& Method(const char* name, void (C::*fn)()) {
        info->methods.push_back({name, ArgKind::None, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <class C, class A>
    TypeBuilder& Method(const char* name, void (C::*fn)(A)) {
        using Arg = detail::ArgOf<std::remove_cvref_t<A>>;
        info->methods.push_back({name, Arg::kKind, [fn](Component& c, const MethodArg& a) {
                                     (static_cast<T&>(c).*fn)(Arg::From(a));
                                 }});
        return *this;
    }

    /// Inherit the fields and methods of a registered base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        info->bases.emplace_back(typeid(B));
        return *this;
    }

private:
    TypeInfo* info;
};

namespace detail {
// A step counts as overridden unless `&T::step` still names the Component one; a step declared
// private in T cannot be inspected and counts as overridden.
#define GB_OVERRIDES(T, step)                                                                  \
    [] {                                                                                       \
        if constexpr (requires { &T::step; }) {                                                \
            return !std::is_same_v<decltype(&T::step), void (Component::*)()>;                 \
        } else {                                                                               \
            return true;                                                                       \
        }                                                                                      \
    }()

template <class T>
constexpr uint8_t StepsOf() {
    return uint8_t((GB_OVERRIDES(T, FixedUpdate) ? kFixedUpdateStep : 0) | (GB_OVERRIDES(T, Update) ? kUpdateStep : 0) |
                   (GB_OVERRIDES(T, LateUpdate) ? kLateUpdateStep : 0));
}
#undef GB_OVERRIDES
}  // namespace detail

template <class T>
TypeBuilder<T> RegisterType(const char* name) {
    TypeInfo& info = TypeRegistry::Get().Add(name, typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.steps = detail::StepsOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    } else {
        // A class that only holds class-wide fields: nothing can be an instance of it.
        info.isInstance = [](const Component&) { return false; };
    }
    return TypeBuilder<T>(info);
}

/// Registers a component type under its class name; chain .Field(...) and .Method(...).
#define GB_REGISTER(T) [[maybe_unused]] static const auto GB_CAT(gbRegistered_, __COUNTER__) = ::gb::RegisterType<T>(#T)

/// Names a field or method of the registered type once, as both its content name and its member:
///
///     GB_REGISTER(Crane).Field(GB_MEMBER(speed)).Method(GB_MEMBER(Lift));
///
/// is `.Field(GB_MEMBER(speed)).Method(GB_MEMBER(Lift))`. A static member registers a
/// class-wide field the same way. Write the two-argument form
/// when the content name differs from the member's, or to pick one of overloaded methods.
#define GB_MEMBER(member) #member, [](auto type) { return &decltype(type)::type::member; }

}  // namespace gb

#include "engine/core/FieldTraits.hpp"
