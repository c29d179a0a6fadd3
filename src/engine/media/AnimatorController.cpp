/*
 * Turns controller JSON into states, tracks, events and transitions, and samples track keys at a
 * given time. Load checks the name, looks in a cache and otherwise reads the file and hands it to
 * FromJson, which has ReadState parse each state before the default state and the transitions are
 * matched against the state names. Parsing stops at the first error, recorded as a JSON pointer
 * with a reason. Results are shared pointers to const, so several users can hold one controller.
 * Reading an AnimatorControllerRef field also goes through Load when an engine is running.
 */
#include "engine/media/AnimatorController.hpp"

#include <algorithm>
#include <map>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"

namespace gb {
namespace {

constexpr float kMinLength = 1e-4f;  // seconds; keeps normalised time defined for one-key clips

// The result is false so that a bool parser can report and leave in one statement. Functions that
// return a pointer write `Fail(...), nullptr`, where the comma operator drops the false.
bool Fail(std::string& error, const std::string& pointer, const std::string& reason) {
    error = pointer + ": " + reason;
    return false;
}

// Writes components as it goes, so `out` may be partly changed when this returns false; ReadState
// then gives up and drops its local key.
bool ReadVec3(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Fills `st` on top of its defaults, so an absent optional member keeps the value from the header.
// After a failure `st` is half filled and must be thrown away, as FromJson does with its local
// State.
bool ReadState(const Json& j, const std::string& ptr, AnimatorController::State& st, std::string& error) {
    if (!j.is_object()) return Fail(error, ptr, "a state is an object");
    if (!j.contains("name") || !j["name"].is_string()) return Fail(error, ptr + "/name", "a state needs a name");
    st.name = j["name"].get<std::string>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return Fail(error, ptr + "/loop", "expected bool");
        st.loop = j["loop"].get<bool>();
    }
    if (j.contains("speed")) {
        if (!j["speed"].is_number()) return Fail(error, ptr + "/speed", "expected a number");
        st.speed = j["speed"].get<float>();
    }
    // Latest key or event time so far, used as the length when the state gives none. Tracks ending
    // at 1.5 s and 2 s with an event at 2.5 s make the state 2.5 s long.
    float last = 0.0f;
    if (j.contains("tracks")) {
        const Json& tracks = j["tracks"];
        if (!tracks.is_array()) return Fail(error, ptr + "/tracks", "expected a list");
        for (size_t i = 0; i < tracks.size(); ++i) {
            const std::string tp = ptr + "/tracks/" + std::to_string(i);
            const Json& t = tracks[i];
            if (!t.is_object()) return Fail(error, tp, "a track is an object");
            AnimatorController::Track track;
            if (t.contains("path")) {
                if (!t["path"].is_string()) return Fail(error, tp + "/path", "expected a child path string");
                track.path = t["path"].get<std::string>();
            }
            // A missing property reads as an empty string, matches none of the three names and is
            // reported like a wrong one.
            const std::string prop = t.value("property", std::string());
            if (prop == "position") track.property = AnimatorController::Property::Position;
            else if (prop == "rotation") track.property = AnimatorController::Property::Rotation;
            else if (prop == "scale") track.property = AnimatorController::Property::Scale;
            else return Fail(error, tp + "/property", "expected \"position\", \"rotation\" or \"scale\"");
            // Refusing an empty list here is what lets `track.keys.back()` be read after the loop
            // without a check.
            if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
                return Fail(error, tp + "/keys", "a track needs a list of [seconds, [x, y, z]] keys");
            }
            const Json& keys = t["keys"];
            for (size_t k = 0; k < keys.size(); ++k) {
                const std::string kp = tp + "/keys/" + std::to_string(k);
                AnimatorController::Key key;
                if (!keys[k].is_array() || keys[k].size() != 2 || !keys[k][0].is_number() || !ReadVec3(keys[k][1], key.value)) {
                    return Fail(error, kp, "expected [seconds, [x, y, z]]");
                }
                key.time = keys[k][0].get<float>();
                if (key.time < 0.0f) return Fail(error, kp, "a key time cannot be negative");
                // The samplers take the first key at or after the asked time, so they rely on this
                // order. Equal times are allowed and make a step: with keys at 0, 1, 1 and 2 s, a
                // time of 1 s gives the second key, and a time just after it blends from the
                // third.
                if (!track.keys.empty() && key.time < track.keys.back().time) return Fail(error, kp, "key times must ascend");
                track.keys.push_back(key);
            }
            last = std::max(last, track.keys.back().time);
            st.tracks.push_back(std::move(track));
        }
    }
    if (j.contains("events")) {
        const Json& events = j["events"];
        if (!events.is_array()) return Fail(error, ptr + "/events", "expected a list");
        for (size_t i = 0; i < events.size(); ++i) {
            const std::string ep = ptr + "/events/" + std::to_string(i);
            const Json& e = events[i];
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("method") ||
                !e["method"].is_string()) {
                return Fail(error, ep, "an event needs a \"time\" and a \"method\"");
            }
            AnimatorController::Event ev;
            ev.time = e["time"].get<float>();
            ev.method = e["method"].get<std::string>();
            if (e.contains("arg")) {
                const Json& a = e["arg"];
                // The integer test has to come before the general number test, which accepts
                // integers too: 1 is stored as an int, 1.5 as a float.
                if (a.is_boolean()) ev.arg = a.get<bool>();
                else if (a.is_number_integer()) ev.arg = a.get<int>();
                else if (a.is_number()) ev.arg = a.get<float>();
                else if (a.is_string()) ev.arg = a.get<std::string>();
                else return Fail(error, ep + "/arg", "expected an int, float, bool or string");
            }
            last = std::max(last, ev.time);
            st.events.push_back(std::move(ev));
        }
        // Events, unlike keys, may stand in any order in the file. The sort gives the ascending
        // times that State::events promises, and being stable it leaves events with equal times in
        // file order.
        std::stable_sort(st.events.begin(), st.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    st.length = last;
    // A given length replaces the derived one even when it is shorter: with the last key at 2 s
    // and "length" 1.5 the state lasts 1.5 s.
    if (j.contains("length")) {
        if (!j["length"].is_number() || j["length"].get<float>() <= 0.0f) {
            return Fail(error, ptr + "/length", "expected a positive number of seconds");
        }
        st.length = j["length"].get<float>();
    }
    // Covers both sources of the length: the 0 of a state without keys or events and a given
    // 0.00001 both become 0.0001.
    st.length = std::max(st.length, kMinLength);
    return true;
}

// Built on first use, so it does not depend on the order in which statics are initialised. Only
// successful loads are stored, and they stay until ClearCache.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// A controller name is a plain file name inside the animations folder.
bool IsPlainName(const std::string& name) {
    // The leading dot test also covers "..". Both slash characters are refused, so "a/b" and "a\b"
    // fail alike on every platform.
    if (name.empty() || name[0] == '.') return false;
    return name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

// Finds the first key at or after `seconds` and blends it with the key before; times outside the
// keys get the nearest end value. With 0 at 0 s and 10 at 2 s, 0.5 s gives f = 0.25 and a value of
// 2.5.
Vec3 AnimatorController::Track::EvaluateVector(float seconds) const {
    if (keys.empty()) return Vec3(0.0f);
    if (seconds <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (seconds <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // The earlier key did not match, so a.time < seconds <= b.time holds here and f stays
            // between 0 and 1.
            const float f = b.time > a.time ? (seconds - a.time) / (b.time - a.time) : 1.0f;
            return a.value * (1.0f - f) + b.value * f;  // exact at both ends
        }
    }
    return keys.back().value;
}

// Uses the same search as EvaluateVector, but turns the Euler keys into quaternions before
// blending, so the object makes one turn between two keys instead of three separate angle ramps.
// Without keys the result is the identity.
Quat AnimatorController::Track::EvaluateRotation(float seconds) const {
    if (keys.empty()) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (seconds <= keys.front().time) return math::FromEuler(keys.front().value);
    for (size_t i = 1; i < keys.size(); ++i) {
        if (seconds <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float f = b.time > a.time ? (seconds - a.time) / (b.time - a.time) : 1.0f;
            // Returning the key itself avoids the rounding of slerp and normalize at the end of a
            // segment.
            if (f >= 1.0f) return math::FromEuler(b.value);
            const Quat qa = math::FromEuler(a.value);
            Quat qb = math::FromEuler(b.value);
            // A quaternion and its negative are the same rotation, and a negative dot product
            // marks the pair on the longer arc. For 0 and 270 degrees about one axis, the half
            // angles give cos 135 = -0.71; after the flip the blend turns 90 degrees the other
            // way.
            if (glm::dot(qa, qb) < 0.0f) qb = -qb;
            return glm::normalize(glm::slerp(qa, qb, f));
        }
    }
    return math::FromEuler(keys.back().value);
}

int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// States come first because the default state and the transitions refer to them by name. `name`
// stays empty here; Load fills it in.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& j, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    if (!j.is_object()) return Fail(error, "", "expected an object with \"states\""), nullptr;
    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
        return Fail(error, "/states", "expected a list of at least one state"), nullptr;
    }
    const Json& states = j["states"];
    for (size_t i = 0; i < states.size(); ++i) {
        State st;
        if (!ReadState(states[i], "/states/" + std::to_string(i), st, error)) return nullptr;
        // The lookup runs before the push, so a state cannot match itself.
        if (c->FindState(st.name) >= 0) return Fail(error, "/states/" + std::to_string(i) + "/name", "duplicate state \"" + st.name + "\""), nullptr;
        c->states.push_back(std::move(st));
    }
    if (j.contains("defaultState")) {
        // A value that is not a string is treated as an unknown name, so both mistakes give the
        // same message. Without this member defaultState stays 0, a valid index because an empty
        // state list was refused above.
        const int d = j["defaultState"].is_string() ? c->FindState(j["defaultState"].get<std::string>()) : -1;
        if (d < 0) return Fail(error, "/defaultState", "expected the name of a state"), nullptr;
        c->defaultState = d;
    }
    if (j.contains("transitions")) {
        const Json& ts = j["transitions"];
        if (!ts.is_array()) return Fail(error, "/transitions", "expected a list"), nullptr;
        for (size_t i = 0; i < ts.size(); ++i) {
            const std::string tp = "/transitions/" + std::to_string(i);
            const Json& t = ts[i];
            if (!t.is_object()) return Fail(error, tp, "a transition is an object"), nullptr;
            Transition tr;
            tr.from = t.value("from", std::string());
            tr.to = t.value("to", std::string());
            // The wildcard is special only as a source; `to` must name a state. A missing end
            // reads as an empty string, which passes only if a state has an empty name.
            if (tr.from != "*" && c->FindState(tr.from) < 0) return Fail(error, tp + "/from", "expected a state name or \"*\""), nullptr;
            if (c->FindState(tr.to) < 0) return Fail(error, tp + "/to", "expected a state name"), nullptr;
            if (t.contains("trigger")) {
                if (!t["trigger"].is_string()) return Fail(error, tp + "/trigger", "expected a trigger name"), nullptr;
                tr.trigger = t["trigger"].get<std::string>();
            }
            if (t.contains("bool")) {
                if (!t["bool"].is_string()) return Fail(error, tp + "/bool", "expected a bool parameter name"), nullptr;
                tr.boolName = t["bool"].get<std::string>();
                if (t.contains("value") && !t["value"].is_boolean()) return Fail(error, tp + "/value", "expected bool"), nullptr;
                // "value" is looked at only next to "bool" and defaults to true, so {"bool":
                // "Closed"} asks for Closed to be true.
                tr.boolValue = t.value("value", true);
            }
            if (t.contains("exitTime")) {
                if (!t["exitTime"].is_number()) return Fail(error, tp + "/exitTime", "expected a normalised time"), nullptr;
                tr.exitTime = t["exitTime"].get<float>();
            }
            // Without any condition a transition would fire at once, every time: wait for the end.
            if (tr.trigger.empty() && tr.boolName.empty() && !tr.exitTime) tr.exitTime = 1.0f;
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

// The name is checked before it becomes part of a path. The content root comes from the current
// engine, so a caller that may run without one tests Engine::HasCurrent() first, as the field
// reader below does.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& controllerName, std::string& error) {
    const std::string display = "animations/" + controllerName + ".json";
    if (!IsPlainName(controllerName)) {
        error = display + ": /: an animation controller name is a plain file name";
        return nullptr;
    }
    const std::string root = Engine::Current().Content().root;
    // The root is part of the key so that engines with different content folders do not share
    // entries. The newline keeps the two parts apart: "ab" with "c" differs from "a" with "bc".
    const std::string key = root + "\n" + controllerName;
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    Json j;
    if (!SceneBuilder::ReadJson(root + "/animations/" + controllerName + ".json", display, j, error)) return nullptr;
    std::string reason;
    auto parsed = FromJson(j, reason);
    if (!parsed) {
        error = display + ": " + reason;
        return nullptr;
    }
    // FromJson returns a pointer to const, so the name is set on a copy, which the cache and the
    // caller then share.
    auto named = std::make_shared<AnimatorController>(*parsed);
    named->name = controllerName;
    Cache()[key] = named;
    return named;
}

// Drops only the cache's own references. Controllers held elsewhere live on through their
// shared_ptr, and the next Load reads the file again.
void AnimatorController::ClearCache() { Cache().clear(); }

// The loaded controller is not kept in the field; loading it reports a missing or broken file
// while the content is read, and leaves the result cached. Without an engine only the JSON type is
// checked. On an error `v` keeps its old value.
bool FieldTraits<AnimatorControllerRef>::Read(const Json& j, AnimatorControllerRef& v, LoadContext&, std::string& err) {
    if (j.is_null()) return v = {}, true;
    if (!j.is_string()) return err = "expected an animation controller name, found " + detail::JsonTypeName(j), false;
    if (Engine::HasCurrent()) {
        std::string error;
        if (!AnimatorController::Load(j.get<std::string>(), error)) return err = error, false;
    }
    v.name = j.get<std::string>();
    return true;
}

}  // namespace gb
