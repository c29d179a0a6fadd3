/*
 * Picks, by a field's C++ type, the code that moves its value between JSON and memory. A failed
 * Read returns false with the reason in err, and LoadContext supplies the lookups that paths and
 * template names need. Lists hand each item to the code for the item type, so a list of references
 * reads, writes and remaps through the reference code. Types that hold no object have an empty
 * Remap. The ArgOf templates near the end do a related job for bound methods, turning a stored
 * argument into the parameter type a method takes.
 */
#pragma once

// Field types a component can expose to content files. Each reads a JSON value (reporting what
// is wrong), writes one back (for the automation driver), and remaps references when a tree is
// copied.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Reflection.hpp"

namespace gb {

namespace detail {
// Defined where the object model is complete.
std::vector<Component*> ComponentsOf(GameObject& object);
GameObject* OwnerOf(Component& component);
Json PathJson(const Object* object);
std::string JsonTypeName(const Json& j);
/// "expected <what>, found <what is there>": a number shown as written, anything else by kind
/// ("expected a whole number, found a string"). Content readers all word a wrong value so.
std::string Expected(std::string_view what, const Json& found);
// Fills n floats from out onwards, so the caller must provide room for that many in a row.
bool ReadFloats(const Json& j, float* out, size_t n, std::string& err);
/// Reads a JSON number into a float; refuses one beyond the float range.
bool ReadFloat(const Json& j, float& out, std::string& err);
Object* RemapObject(Object* object, const CopyMap& map);
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static std::string Name() { return "bool"; }
    static bool Read(const Json& j, bool& v, LoadContext&, std::string& err) {
        // The comma expression sets err first and then yields false, a pattern the other readers
        // share. Only a JSON true or false passes; 1 and "true" are refused.
        if (!j.is_boolean()) return err = detail::Expected("true or false", j), false;
        v = j.get<bool>();
        return true;
    }
    static Json Write(bool v) { return v; }
    static void Remap(bool&, const CopyMap&) {}
};

template <>
struct FieldTraits<int> {
    static std::string Name() { return "int"; }
    static bool Read(const Json& j, int& v, LoadContext&, std::string& err) {
        constexpr const char* kInRange = "a whole number from -2147483648 to 2147483647";
        // Large unsigned values must be caught before the signed read, which would wrap them:
        // 18446744073709551615 would turn into -1 and pass the range test below.
        if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(INT32_MAX)) return err = detail::Expected(kInRange, j), false;
        if (j.is_number_integer()) {
            const auto x = j.get<int64_t>();
            if (x < INT32_MIN || x > INT32_MAX) return err = detail::Expected(kInRange, j), false;
            v = static_cast<int>(x);
            return true;
        }
        // A number stored as floating point still counts when it is whole: 3.0 is read as 3, while
        // 2.5 differs from its floor of 2 and drops to the last return.
        if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
            // The range test has to come before the cast, since converting a double that does not
            // fit an int is undefined.
            if (std::abs(j.get<double>()) > INT32_MAX) return err = detail::Expected(kInRange, j), false;
            v = static_cast<int>(j.get<double>());
            return true;
        }
        return err = detail::Expected("a whole number", j), false;
    }
    static Json Write(int v) { return v; }
    static void Remap(int&, const CopyMap&) {}
};

template <>
struct FieldTraits<float> {
    static std::string Name() { return "float"; }
    static bool Read(const Json& j, float& v, LoadContext&, std::string& err) {
        if (!j.is_number()) return err = detail::Expected("a number", j), false;
        return detail::ReadFloat(j, v, err);
    }
    static Json Write(float v) { return v; }
    static void Remap(float&, const CopyMap&) {}
};

template <>
struct FieldTraits<std::string> {
    static std::string Name() { return "string"; }
    static bool Read(const Json& j, std::string& v, LoadContext&, std::string& err) {
        if (!j.is_string()) return err = detail::Expected("a string", j), false;
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v) { return v; }
    static void Remap(std::string&, const CopyMap&) {}
};

template <int N>
struct VecTraits {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string Name() { return "vec" + std::to_string(N); }
    static bool Read(const Json& j, V& v, LoadContext&, std::string& err) {
        // Passes the address of the first component, relying on glm keeping the N floats next to
        // each other.
        return detail::ReadFloats(j, &v[0], N, err);
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Remap(V&, const CopyMap&) {}
};
// The sizes inherit their static functions from VecTraits, so a change there reaches all three.
template <>
struct FieldTraits<Vec2> : VecTraits<2> {};
template <>
struct FieldTraits<Vec3> : VecTraits<3> {};
template <>
struct FieldTraits<Vec4> : VecTraits<4> {};

/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldTraits<Quat> {
    static std::string Name() { return "rotation"; }
    static bool Read(const Json& j, Quat& v, LoadContext&, std::string& err) {
        Vec3 e;
        // The angles land in a local first, so a bad array leaves v as it was.
        if (!detail::ReadFloats(j, &e[0], 3, err)) return false;
        v = math::FromEuler(e);
        return true;
    }
    // ToEuler gives angles in [0, 360), so the numbers can differ from those read: a yaw of -90
    // comes back as about 270.
    static Json Write(const Quat& q) { return FieldTraits<Vec3>::Write(math::ToEuler(q)); }
    static void Remap(Quat&, const CopyMap&) {}
};

/// Colours are [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> {
    static std::string Name() { return "color"; }
    static bool Read(const Json& j, Color& v, LoadContext& ctx, std::string& err);
    // Uses the four-number form even for a colour that was read from a hex string.
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Remap(Color&, const CopyMap&) {}
};

// Matches every enum type; one without a name list stops the build at the assertion below.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(EnumNames<E>::kDefined, "declare the member names with GB_ENUM");
    static std::string Name() { return "enum"; }
    static bool Read(const Json& j, E& v, LoadContext&, std::string& err) {
        if (j.is_string()) {
            for (const auto& [name, value] : EnumNames<E>::kValues) {
                if (j.get<std::string>() == name) return v = value, true;
            }
        }
        // Reached by an unknown name and also by a value that is not a string. With the names
        // "Low" and "High", a 3 gives: expected one of "Low" "High", found 3.
        err = "expected one of";
        for (const auto& [name, value] : EnumNames<E>::kValues) err += std::string(" \"") + name + "\"";
        err += ", found " + j.dump();
        return false;
    }
    static Json Write(E v) {
        for (const auto& [name, value] : EnumNames<E>::kValues) {
            if (value == v) return name;
        }
        // A value that has no listed name is written as its number.
        return static_cast<int>(v);
    }
    static void Remap(E&, const CopyMap&) {}
};

/// References are paths inside the content file: "/Canvas/HUD/TimeText"; null for none.
template <class T>
struct FieldTraits<Ref<T>> {
    static std::string Name() { return "reference"; }
    static bool Read(const Json& j, Ref<T>& v, LoadContext& ctx, std::string& err) {
        // Null is a valid value here: it empties the reference and counts as success.
        if (j.is_null()) return v = nullptr, true;
        if (!j.is_string()) return err = "expected a path string, found " + detail::JsonTypeName(j), false;
        GameObject* object = ctx.ResolvePath(j.get<std::string>(), err);
        if (!object) return false;
        // A GameObject reference takes the resolved object itself. For other types the path still
        // names an object, and the component is searched for on it.
        if constexpr (std::is_same_v<T, GameObject>) {
            v = object;
            return true;
        } else {
            // The dynamic_cast also accepts derived classes, so T may be a base class. With
            // several matches the first in the component list wins.
            for (Component* c : detail::ComponentsOf(*object)) {
                if (auto* t = dynamic_cast<T*>(c)) return v = t, true;
            }
            err = "object " + j.get<std::string>() + " has no component of the referenced type";
            return false;
        }
    }
    static Json Write(const Ref<T>& v) { return detail::PathJson(v.Get()); }
    static void Remap(Ref<T>& v, const CopyMap& map) {
        if (T* t = v.Get()) {
            // When RemapObject gives null the reference keeps its old target, so a link to
            // something that was not copied still holds. The static_cast is unchecked: the map
            // must pair an object with a copy of the same type.
            if (Object* copy = detail::RemapObject(t, map)) v = static_cast<T*>(copy);
        }
    }
};

// Stores just a template's name. Read checks it against the context, so a template must be known
// to ctx before a field that names it is read.
template <>
struct FieldTraits<Prefab> {
    static std::string Name() { return "template"; }
    static bool Read(const Json& j, Prefab& v, LoadContext& ctx, std::string& err) {
        if (j.is_null()) return v = {}, true;
        if (!j.is_string()) return err = "expected a template name, found " + detail::JsonTypeName(j), false;
        if (!ctx.HasPrefab(j.get<std::string>())) return err = "no template named \"" + j.get<std::string>() + "\"", false;
        v.name = j.get<std::string>();
        return true;
    }
    static Json Write(const Prefab& v) { return v.name; }
    static void Remap(Prefab&, const CopyMap&) {}
};

/// {"target": "/Hub", "component": "GamePlayScript", "method": "GameStartFun", "arg": 1}
template <>
struct FieldTraits<MethodBinding> {
    static std::string Name() { return "binding"; }
    static bool Read(const Json& j, MethodBinding& v, LoadContext& ctx, std::string& err);
    static Json Write(const MethodBinding& v);
    static void Remap(MethodBinding& v, const CopyMap& map);
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Name() { return std::string("list of ").append(FieldTraits<T>::Name()); }
    static bool Read(const Json& j, std::vector<T>& v, LoadContext& ctx, std::string& err) {
        if (!j.is_array()) return err = "expected a list, found " + detail::JsonTypeName(j), false;
        // Items are read into a fresh list that replaces v only after the last one succeeds. A
        // failure part way leaves v unchanged, and a good list replaces the old items instead of
        // adding to them.
        std::vector<T> out(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldTraits<T>::Read(j[i], out[i], ctx, err)) {
                // A string as the third item of a list of ints gives "/2: expected a whole number,
                // found a string".
                err = std::string("/").append(std::to_string(i)).append(": ").append(err);  // spliced into the pointer
                return false;
            }
        }
        v = std::move(out);
        return true;
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& x : v) a.push_back(FieldTraits<T>::Write(x));
        return a;
    }
    static void Remap(std::vector<T>& v, const CopyMap& map) {
        for (T& x : v) FieldTraits<T>::Remap(x, map);
    }
};

namespace detail {
template <>
struct ArgOf<int> {
    static constexpr ArgKind kKind = ArgKind::Int;
    static int From(const MethodArg& a);
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kKind = ArgKind::Float;
    static float From(const MethodArg& a);
};
template <>
struct ArgOf<bool> {
    static constexpr ArgKind kKind = ArgKind::Bool;
    static bool From(const MethodArg& a);
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kKind = ArgKind::String;
    static std::string From(const MethodArg& a);
};
GameObject* ObjectArg(const MethodArg& a);
// This full specialisation wins over the T* one below. GameObject is final and not a component, so
// a search through the components could not find one.
template <>
struct ArgOf<GameObject*> {
    static constexpr ArgKind kKind = ArgKind::Object;
    static GameObject* From(const MethodArg& a) { return ObjectArg(a); }
};
// Null comes back both when there is no object and when the object has no such component, so a
// bound method with a component parameter must allow for null.
template <class T>
struct ArgOf<T*> {
    static constexpr ArgKind kKind = ArgKind::Object;
    static T* From(const MethodArg& a) {
        GameObject* o = ObjectArg(a);
        if (!o) return nullptr;
        for (Component* c : ComponentsOf(*o)) {
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
};
}  // namespace detail

}  // namespace gb
