/*
 * Holds the registry of component types and turns names and JSON into typed C++ members and calls.
 * Lookups in a TypeInfo try the type itself and then climb its bases through the registry, so a
 * derived type answers for what its bases registered. A MethodBinding is checked against its
 * target's components when it is read, and CallBinding searches the components again by name when
 * the binding fires. Readers report a fault by returning false with a text in `err`; the two call
 * functions return an empty optional on success and the reason otherwise.
 */
#include "engine/core/Reflection.hpp"

#include <algorithm>

#include <limits>

#include <cmath>

#include <cstdio>
#include <cstdlib>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"

namespace gb {

// The function-local static is built on the first call, so registrations that run during static
// initialisation find the registry ready whatever order they run in.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

// Registering a C++ type again returns its existing entry under the first name. The returned
// reference is what a TypeBuilder goes on to fill.
TypeInfo& TypeRegistry::Add(std::string name, std::type_index cppType) {
    if (auto it = byType.find(cppType); it != byType.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = cppType;
    // The maps and the returned reference point at the heap object, which stays where it is when
    // `types` grows.
    TypeInfo* raw = info.get();
    types.push_back(std::move(info));
    byName[name] = raw;
    byType.emplace(cppType, raw);
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index cppType) const {
    auto it = byType.find(cppType);
    return it == byType.end() ? nullptr : it->second;
}

// `Of` returns a reference and has nothing to return for an unknown type, so the process stops
// here.
void TypeRegistry::Missing(const char* cppName) {
    std::fprintf(stderr, "component type %s is used but not registered (GB_REGISTER)\n", cppName);
    std::abort();
}

// The type's own fields come first, so a field hides one of the same name in a base. Bases are
// searched depth first in the order they were declared, and an unregistered base is skipped. The
// result points into a `fields` vector and lasts only until that vector grows.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    for (const auto& b : bases) {
        if (const TypeInfo* base = TypeRegistry::Get().Find(b)) {
            if (const FieldInfo* f = base->FindField(field)) return f;
        }
    }
    return nullptr;
}

// Takes the same walk as FindField over the separate class-wide list; FindField does not see these
// fields.
const FieldInfo* TypeInfo::FindClassField(std::string_view field) const {
    for (const auto& f : classFields) {
        if (f.name == field) return &f;
    }
    for (const auto& b : bases) {
        if (const TypeInfo* base = TypeRegistry::Get().Find(b)) {
            if (const FieldInfo* f = base->FindClassField(field)) return f;
        }
    }
    return nullptr;
}

// Matches by name alone, not by argument kind: of two methods registered under one name in a type,
// the first is found.
const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& m : methods) {
        if (m.name == method) return &m;
    }
    for (const auto& b : bases) {
        if (const TypeInfo* base = TypeRegistry::Get().Find(b)) {
            if (const MethodInfo* m = base->FindMethod(method)) return m;
        }
    }
    return nullptr;
}

// Keeps a base field even when this type registers one of the same name, so a name can appear
// twice, the base's first.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    for (const auto& b : bases) {
        if (const TypeInfo* base = TypeRegistry::Get().Find(b)) {
            for (const FieldInfo* f : base->AllFields()) out.push_back(f);
        }
    }
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

// Comparing addresses is enough because Add keeps one TypeInfo for each C++ type.
bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    for (const auto& b : bases) {
        if (const TypeInfo* base = TypeRegistry::Get().Find(b); base && base->IsA(other)) return true;
    }
    return false;
}

namespace {
const char* KindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Bool: return "a bool";
        case ArgKind::String: return "a string";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

bool ArgFits(ArgKind kind, const MethodArg& arg) {
    switch (kind) {
        case ArgKind::None: return true;  // an extra argument is ignored
        case ArgKind::Int: return std::holds_alternative<int>(arg);
        // An int is accepted because ArgOf<float> widens it. The reverse is refused: a float does
        // not fit an int parameter.
        case ArgKind::Float: return std::holds_alternative<float>(arg) || std::holds_alternative<int>(arg);
        case ArgKind::Bool: return std::holds_alternative<bool>(arg);
        case ArgKind::String: return std::holds_alternative<std::string>(arg);
        // An empty argument stands for a null object; ObjectArg turns it into nullptr.
        case ArgKind::Object: return std::holds_alternative<Ref<GameObject>>(arg) || std::holds_alternative<std::monostate>(arg);
    }
    return false;
}
}  // namespace

// The argument is checked before the call because the ArgOf conversions fall back to 0, false or
// an empty value on a mismatch instead of reporting it.
std::optional<std::string> CallMethod(Component& component, std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = component.Type().FindMethod(method);
    if (!m) return component.Type().name + " has no method \"" + std::string(method) + "\"";
    if (!ArgFits(m->arg, arg)) {
        return component.Type().name + "." + std::string(method) + " takes " + KindName(m->arg);
    }
    m->call(component, arg);
    return std::nullopt;
}

// Calls one component at most: the first in the object's order that passes the filters and has the
// method. If the argument does not fit that one, its error is returned and later components are
// not tried.
std::optional<std::string> CallBinding(const MethodBinding& binding) {
    GameObject* target = binding.target.Get();
    if (!target) return "the target of " + binding.method + " no longer exists";
    if (binding.component == kObjectBindingComponent) {
        // The object itself: shown or hidden by a button, as a panel's close button does.
        if (binding.method != "SetActive" || !std::holds_alternative<bool>(binding.arg)) {
            return std::string("an object binding calls SetActive with a bool");
        }
        target->SetActive(std::get<bool>(binding.arg));
        return std::nullopt;
    }
    for (const auto& c : target->Components()) {
        if (c->IsDestroyPending()) continue;
        // Compares the exact type name, so a binding that names a base type does not match a
        // component of a derived type.
        if (!binding.component.empty() && c->Type().name != binding.component) continue;
        if (c->Type().FindMethod(binding.method)) return CallMethod(*c, binding.method, binding.arg);
    }
    return target->Path() + " has no component with method \"" + binding.method + "\"";
}

namespace detail {

// Leaves out components awaiting destruction, as CallBinding does. The pointers are borrowed from
// the object.
std::vector<Component*> ComponentsOf(GameObject& object) {
    std::vector<Component*> out;
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyPending()) out.push_back(c.get());
    }
    return out;
}

GameObject* OwnerOf(Component& component) { return &component.GetGameObject(); }

// A component is written as the path of its object, so its own type is not part of the result.
// Null, or an object of neither class, becomes JSON null.
Json PathJson(const Object* object) {
    if (!object) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->Path();
    if (auto* c = dynamic_cast<const Component*>(object)) return c->GetGameObject().Path();
    return nullptr;
}

// Integers also count as numbers in nlohmann's JSON, so their test has to come first.
std::string JsonTypeName(const Json& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "a bool";
    if (j.is_array()) return "a list";
    if (j.is_object()) return "an object";
    return "null";
}

// Numbers are shown by value and other kinds by name: a 5 in place of a string gives "expected a
// string, found 5", a list gives "found a list".
std::string Expected(std::string_view what, const Json& found) {
    std::string out = "expected ";
    out += what;
    out += ", found ";
    if (found.is_number()) out += found.dump();
    else if (found.is_string() && found.get_ref<const std::string&>().empty()) out += "an empty string";
    else out += JsonTypeName(found);
    return out;
}

// The length must match exactly. When a later element fails, the earlier ones have already been
// written to `out`.
bool ReadFloats(const Json& j, float* out, size_t n, std::string& err) {
    if (!j.is_array() || j.size() != n) {
        err = "expected a list of " + std::to_string(n) + " numbers, found " + JsonTypeName(j);
        if (j.is_array()) err += " of " + std::to_string(j.size());
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return err = "at index " + std::to_string(i) + ": " + Expected("a number", j[i]), false;
        if (!ReadFloat(j[i], out[i], err)) return err = "at index " + std::to_string(i) + ": " + err, false;
    }
    return true;
}

// Expects `j` to be a number, which ReadFloats checks first; nlohmann's get<double> throws on
// other kinds.
bool ReadFloat(const Json& j, float& out, std::string& err) {
    const double x = j.get<double>();
    // A double beyond the float range would turn into infinity, which no size, mass or
    // position can be.
    if (!std::isfinite(x) || std::abs(x) > std::numeric_limits<float>::max()) {
        return err = Expected("a number within the float range", j), false;
    }
    out = static_cast<float>(x);
    return true;
}

bool InRange(const Json& j, double lo, double hi, std::string& err) {
    auto check = [&](const Json& x) {
        if (!x.is_number()) return true;  // the field's own reader names a wrong type
        const double v = x.get<double>();
        if (v >= lo && v <= hi) return true;
        auto text = [](double limit) {
            // Whole limits are shown as integers, so 100.0 reads "100". The 1e15 bound keeps the
            // cast inside int64_t.
            const Json shown = std::trunc(limit) == limit && std::abs(limit) < 1e15 ? Json(static_cast<int64_t>(limit)) : Json(limit);
            return shown.dump();
        };
        err = x.dump() + " is out of range (" + text(lo) + " to " + text(hi) + ")";
        return false;
    };
    // Stops at the first number outside the limits, which is the one `err` names. An empty list
    // passes.
    if (j.is_array()) return std::all_of(j.begin(), j.end(), check);
    return check(j);
}

// `object` must not be null. The result is nullptr when the object is not part of the copied tree.
Object* RemapObject(Object* object, const CopyMap& map) { return map.Find(object->Id()); }

// A float is cut towards zero, 2.9 to 2. CallMethod refuses a float for an int parameter
// beforehand, so this branch serves direct callers.
int ArgOf<int>::From(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}
float ArgOf<float>::From(const MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
}
bool ArgOf<bool>::From(const MethodArg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    return false;
}
std::string ArgOf<std::string>::From(const MethodArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}
GameObject* ObjectArg(const MethodArg& a) {
    if (auto* r = std::get_if<Ref<GameObject>>(&a)) return r->Get();
    return nullptr;
}

}  // namespace detail

bool FieldTraits<Color>::Read(const Json& j, Color& v, LoadContext&, std::string& err) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            char* end = nullptr;
            // The text is accepted only if parsing stops at the terminator: "#12345g" stops at the
            // g and falls through to the error.
            const unsigned long x = std::strtoul(s.c_str() + 1, &end, 16);
            if (end && *end == '\0') {
                const bool alpha = s.size() == 9;
                // With alpha the lowest byte is split off first: "#ff800040" gives rgb 0xff8000,
                // that is 1, 0.502 and 0, and an alpha of 64/255, about 0.251.
                const unsigned long rgb = alpha ? x >> 8 : x;
                v = {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
                     alpha ? float(x & 0xff) / 255.0f : 1.0f};
                return true;
            }
        }
        return err = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"", false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        if (!detail::ReadFloats(j, c, j.size(), err)) return false;
        v = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return err = "expected a colour [r, g, b(, a)] or \"#rrggbb\", found " + detail::JsonTypeName(j), false;
}

// Builds the binding in a local and moves it into `v` at the end, so a fault leaves `v` as it was.
// The target and its components must already exist, since the method is looked up on them.
bool FieldTraits<MethodBinding>::Read(const Json& j, MethodBinding& v, LoadContext& ctx, std::string& err) {
    if (!j.is_object()) return err = "expected a binding {\"target\", \"method\"}, found " + detail::JsonTypeName(j), false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "component" && it.key() != "method" && it.key() != "arg") {
            return err = "unknown key \"" + it.key() + "\" in a binding", false;
        }
    }
    if (!j.contains("target") || !j["target"].is_string()) return err = "a binding needs a \"target\" path", false;
    if (!j.contains("method") || !j["method"].is_string()) return err = "a binding needs a \"method\" name", false;
    GameObject* target = ctx.ResolvePath(j["target"].get<std::string>(), err);
    if (!target) return false;
    MethodBinding b;
    b.target = target;
    b.method = j["method"].get<std::string>();
    if (j.contains("component")) {
        if (!j["component"].is_string()) return err = "\"component\" must be a type name", false;
        b.component = j["component"].get<std::string>();
    }
    // Handled before the component search, which would look for a component type of this name.
    // CallBinding applies the same rule when the binding runs.
    if (b.component == kObjectBindingComponent) {
        if (b.method != "SetActive") return err = "an object binding has only the method \"SetActive\"", false;
        const Json arg = j.value("arg", Json());
        if (!arg.is_boolean()) return err = "SetActive takes a bool \"arg\"", false;
        b.arg = arg.get<bool>();
        v = std::move(b);
        return true;
    }
    const MethodInfo* method = nullptr;
    // Uses the same order and filters as CallBinding, so the argument is checked against the
    // method that will be called while the target's components stay the same.
    for (Component* c : detail::ComponentsOf(*target)) {
        if (!b.component.empty() && c->Type().name != b.component) continue;
        if ((method = c->Type().FindMethod(b.method))) break;
    }
    if (!method) {
        return err = "no component of " + j["target"].get<std::string>() + " has a method \"" + b.method + "\"", false;
    }
    const Json arg = j.value("arg", Json());
    switch (method->arg) {
        case ArgKind::None:
            break;
        case ArgKind::Int:
            if (!arg.is_number_integer()) return err = b.method + " takes an int \"arg\"", false;
            b.arg = arg.get<int>();
            break;
        case ArgKind::Float:
            if (!arg.is_number()) return err = b.method + " takes a float \"arg\"", false;
            b.arg = arg.get<float>();
            break;
        case ArgKind::Bool:
            if (!arg.is_boolean()) return err = b.method + " takes a bool \"arg\"", false;
            b.arg = arg.get<bool>();
            break;
        case ArgKind::String:
            if (!arg.is_string()) return err = b.method + " takes a string \"arg\"", false;
            b.arg = arg.get<std::string>();
            break;
        case ArgKind::Object:
            // A missing "arg" arrives here as null too, so both pass a null object.
            if (arg.is_null()) {
                b.arg = std::monostate{};
            } else {
                if (!arg.is_string()) return err = b.method + " takes an object path \"arg\"", false;
                GameObject* o = ctx.ResolvePath(arg.get<std::string>(), err);
                if (!o) return false;
                b.arg = Ref<GameObject>(o);
            }
            break;
    }
    v = std::move(b);
    return true;
}

// Both object references may point into the copied tree; the names and plain arguments need no
// mapping.
void FieldTraits<MethodBinding>::Remap(MethodBinding& v, const CopyMap& map) {
    FieldTraits<Ref<GameObject>>::Remap(v.target, map);
    if (auto* arg = std::get_if<Ref<GameObject>>(&v.arg)) FieldTraits<Ref<GameObject>>::Remap(*arg, map);
}

// Leaves out an empty component name and an empty argument, which Read takes as absent.
Json FieldTraits<MethodBinding>::Write(const MethodBinding& v) {
    Json j = {{"target", detail::PathJson(v.target.Get())}, {"method", v.method}};
    if (!v.component.empty()) j["component"] = v.component;
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Ref<GameObject>>) {
                j["arg"] = detail::PathJson(a.Get());
            } else if constexpr (!std::is_same_v<A, std::monostate>) {
                j["arg"] = a;
            }
        },
        v.arg);
    return j;
}

}  // namespace gb
