#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// The states, clips and transitions an Animator plays, read from
/// content/animations/<name>.json:
///
///     {
///       "defaultState": "Idle",                      // optional: else the first state
///       "states": [
///         {"name": "Idle", "loop": true, "speed": 1, // loop (default false), speed (default 1)
///          "length": 2.0,                            // optional: else the last key or event time
///          "tracks": [
///            {"path": "Arm/Hand",                    // child path from the animator's object; "" = itself
///             "property": "rotation",                // "position" | "rotation" (Euler degrees) | "scale", local
///             "keys": [[0, [0, 0, 0]], [2, [30, 0, 0]]]}   // [seconds, value], ascending times
///          ],
///          "events": [{"time": 1.0, "method": "Hit", "arg": 1}]  // a method of the object's components;
///         }                                          // arg optional: int, float, bool or string
///       ],
///       "transitions": [
///         {"from": "Idle", "to": "Open", "trigger": "Open"},     // "from": "*" = any state
///         {"from": "Open", "to": "Idle", "bool": "Closed", "value": true},
///         {"from": "Shake", "to": "Idle", "exitTime": 1.0}      // normalised time reached
///       ]
///     }
///
/// Every condition a transition lists must hold; transitions are tried in file order. Values
/// between keys are interpolated linearly (rotations along the shorter arc); before the first
/// key the first value holds, after the last the last.
struct AnimatorController {
    enum class Property { Position, Rotation, Scale };

    /// One keyframe: a time and a value (Euler degrees for rotations).
    struct Key {
        float time = 0.0f;  ///< seconds
        Vec3 value{0.0f};
    };
    /// The keys of one property of one transform.
    struct Track {
        std::string path;
        Property property = Property::Position;
        std::vector<Key> keys;
        /// The value at a time in seconds (a rotation as a quaternion in Evaluate's xyzw).
        Vec3 EvaluateVector(float seconds) const;
        Quat EvaluateRotation(float seconds) const;
    };
    /// A method called when playback passes a time of the clip.
    struct Event {
        float time = 0.0f;  ///< seconds
        std::string method;
        MethodArg arg;
    };
    struct State {
        std::string name;
        bool loop = false;
        float speed = 1.0f;
        float length = 1.0f;  ///< seconds; at least a small positive number
        std::vector<Track> tracks;
        std::vector<Event> events;  ///< ascending times
    };
    struct Transition {
        std::string from;  ///< a state name or "*"
        std::string to;
        std::string trigger;          ///< empty: no trigger condition
        std::string boolName;         ///< empty: no bool condition
        bool boolValue = true;
        std::optional<float> exitTime;  ///< normalised time of `from` reached
    };

    std::string name;
    std::vector<State> states;
    std::vector<Transition> transitions;
    int defaultState = 0;

    /// Index of a state by name, or -1.
    int FindState(const std::string& stateName) const;

    /// Parses a controller; on failure returns nullptr with "/json/pointer: reason" in `error`.
    static std::shared_ptr<const AnimatorController> FromJson(const Json& j, std::string& error);
    /// Loads content/animations/<name>.json of the current engine (cached by name); on failure
    /// nullptr with "file: /pointer: reason" in `error`.
    static std::shared_ptr<const AnimatorController> Load(const std::string& controllerName, std::string& error);
    /// Forgets cached files (tests that rewrite content).
    static void ClearCache();
};

/// The name of an animation controller file under content/animations. In content files the
/// name string (checked to exist and parse when an engine is running), or null.
struct AnimatorControllerRef {
    std::string name;
    bool IsEmpty() const { return name.empty(); }
    bool operator==(const AnimatorControllerRef&) const = default;
};

template <>
struct FieldTraits<AnimatorControllerRef> {
    static std::string Name() { return "animation controller"; }
    static bool Read(const Json& j, AnimatorControllerRef& v, LoadContext& ctx, std::string& err);
    static Json Write(const AnimatorControllerRef& v) { return v.name.empty() ? Json() : Json(v.name); }
    static void Remap(AnimatorControllerRef&, const CopyMap&) {}
};

}  // namespace gb
