/*
 * Parses animation controller JSON into shared read-only data and samples its tracks. Loading
 * checks the name, looks in a process-wide cache, and otherwise passes the parsed file to the JSON
 * reader, which reads states first because the default state and the transitions are checked
 * against them. The readers stop at the first problem and leave its message in one shared fault
 * list, whose first entry becomes the error. Sampling relies on the ascending key order enforced
 * while reading.
 */
#include "engine/media/AnimatorController.hpp"

#include <algorithm>
#include <map>

#include "engine/core/ContentReader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"

namespace gb {
namespace {

constexpr float kMinLength = 1e-4f;  // seconds; keeps normalised time defined for one-key clips

// The fault text in ReadTrack spells these names out again, so a new property has to be added in
// both places.
const std::pair<std::string_view, AnimatorController::Property> kProperties[] = {
    {"position", AnimatorController::Property::Position},
    {"rotation", AnimatorController::Property::Rotation},
    {"scale", AnimatorController::Property::Scale},
};

// Appends to `track.keys` and compares each key with the last one there, so the track must come in
// empty. After a false return it may be half filled, and ReadState drops it.
bool ReadTrack(ContentReader t, AnimatorController::Track& track) {
    if (!t.IsObject() || !t.Optional("path").Read(track.path)) return false;
    std::string property;
    ContentReader propertyField = t.Required("property");
    if (!propertyField.Read(property)) return false;
    const auto it = std::find_if(std::begin(kProperties), std::end(kProperties), [&](const auto& p) { return p.first == property; });
    if (it == std::end(kProperties)) {
        return propertyField.Fault("expected \"position\", \"rotation\" or \"scale\", found \"" + property + "\"");
    }
    track.property = it->second;
    ContentReader keys = t.Required("keys");
    if (!keys.IsList()) return false;
    // ReadState calls `keys.back()` on every track it accepts, so an empty list has to be refused
    // here.
    if (keys.Size() == 0) return keys.Fault("a track needs a list of [seconds, [x, y, z]] keys");
    for (size_t k = 0; k < keys.Size(); ++k) {
        ContentReader entry = keys.Item(k);
        AnimatorController::Key key;
        if (!entry.Value().is_array() || entry.Size() != 2) return entry.Fault("expected [seconds, [x, y, z]]");
        if (!entry.Item(0).Read(key.time, NumberRange::AtLeast(0.0)) || !entry.Item(1).Read(key.value)) return false;
        // Equal times are allowed and make a step: with keys at 0, 1, 1 and 2, time 1 still gives
        // the first key at 1, and any later time blends from the second.
        if (!track.keys.empty() && key.time < track.keys.back().time) return entry.Fault("key times must ascend");
        track.keys.push_back(key);
    }
    return true;
}

bool ReadEvent(ContentReader e, AnimatorController::Event& ev) {
    if (!e.IsObject() || !e.Required("time").Read(ev.time) || !e.Required("method").Read(ev.method)) return false;
    ContentReader a = e.Optional("arg");
    if (!a.IsPresent()) return true;
    const Json& v = a.Value();
    if (v.is_boolean()) {
        ev.arg = v.get<bool>();
    } else if (v.is_number_integer()) {
        // Integers are tested before the general number case, which would also accept them: 1
        // stays an int while 1.5 becomes a float.
        int n = 0;
        if (!a.Read(n)) return false;
        ev.arg = n;
    } else if (v.is_number()) {
        float x = 0.0f;
        if (!a.Read(x)) return false;
        ev.arg = x;
    } else if (v.is_string()) {
        ev.arg = v.get<std::string>();
    } else {
        return a.Fault("expected an int, float, bool or string, found " + detail::JsonTypeName(v));
    }
    return true;
}

bool ReadState(ContentReader j, AnimatorController::State& st) {
    if (!j.IsObject() || !j.Required("name").Read(st.name) || !j.Optional("loop").Read(st.loop) ||
        !j.Optional("speed").Read(st.speed)) {
        return false;
    }
    // Ends up as the latest key or event time, the length used when the file gives none: tracks
    // ending at 1.5 and 2 with an event at 2.5 give 2.5.
    float last = 0.0f;
    if (ContentReader tracks = j.Optional("tracks"); tracks.IsPresent()) {
        if (!tracks.IsList()) return false;
        for (size_t i = 0; i < tracks.Size(); ++i) {
            AnimatorController::Track track;
            if (!ReadTrack(tracks.Item(i), track)) return false;
            last = std::max(last, track.keys.back().time);
            st.tracks.push_back(std::move(track));
        }
    }
    if (ContentReader events = j.Optional("events"); events.IsPresent()) {
        if (!events.IsList()) return false;
        for (size_t i = 0; i < events.Size(); ++i) {
            AnimatorController::Event ev;
            if (!ReadEvent(events.Item(i), ev)) return false;
            last = std::max(last, ev.time);
            st.events.push_back(std::move(ev));
        }
        // Events may be listed in any order, unlike keys. The stable sort keeps file order among
        // events at the same time.
        std::stable_sort(st.events.begin(), st.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    st.length = last;
    // An explicit length replaces the derived one and may be shorter than the last key. The
    // minimum then applies to both, so a state without tracks or events gets 1e-4 rather than 0.
    if (!j.Optional("length").Read(st.length, NumberRange::Above(0.0))) return false;
    st.length = std::max(st.length, kMinLength);
    return true;
}

std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// A controller name is a plain file name inside the animations folder.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    return name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

Vec3 AnimatorController::Track::EvaluateVector(float seconds) const {
    if (keys.empty()) return Vec3(0.0f);
    if (seconds <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (seconds <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            // Earlier passes ruled out times up to `a.time`, so f lies above 0 and at most 1.
            // Between keys at 0 and 2 seconds with values 0 and 30, time 0.5 gives f = 0.25 and
            // the value 7.5.
            const float f = b.time > a.time ? (seconds - a.time) / (b.time - a.time) : 1.0f;
            return a.value * (1.0f - f) + b.value * f;  // exact at both ends
        }
    }
    return keys.back().value;
}

Quat AnimatorController::Track::EvaluateRotation(float seconds) const {
    if (keys.empty()) return Quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (seconds <= keys.front().time) return math::FromEuler(keys.front().value);
    for (size_t i = 1; i < keys.size(); ++i) {
        if (seconds <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float f = b.time > a.time ? (seconds - a.time) / (b.time - a.time) : 1.0f;
            if (f >= 1.0f) return math::FromEuler(b.value);
            const Quat qa = math::FromEuler(a.value);
            Quat qb = math::FromEuler(b.value);
            // A quaternion and its negative are the same rotation; matching signs selects the
            // shorter arc. From 350 to 10 degrees about y the blend passes through 0, and from 0
            // to 270 it turns back by 90, so a longer turn needs keys in between.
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

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& document, std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    std::vector<std::string> faults;
    ContentReader j(document, "", faults);
    const auto refuse = [&] {
        error = faults.empty() ? "/: cannot be read" : faults.front();
        return nullptr;
    };
    ContentReader states = j.Required("states");
    if (!j.IsObject() || !states.IsList()) return refuse();
    // The comma records the fault first, so that `refuse` finds it in the list; the same form is
    // used below.
    if (states.Size() == 0) return states.Fault("expected a list of at least one state"), refuse();
    for (size_t i = 0; i < states.Size(); ++i) {
        State st;
        if (!ReadState(states.Item(i), st)) return refuse();
        // Checked before the state is added, so it cannot match itself. Unique names let
        // transitions refer to states by name.
        if (c->FindState(st.name) >= 0) return states.Item(i).Optional("name").Fault("duplicate state \"" + st.name + "\""), refuse();
        c->states.push_back(std::move(st));
    }
    if (ContentReader field = j.Optional("defaultState"); field.IsPresent()) {
        // A value that is not a string takes the same path as an unknown name. Without the field
        // the index stays 0, which exists because an empty state list was refused.
        const int d = field.Value().is_string() ? c->FindState(field.Value().get<std::string>()) : -1;
        if (d < 0) return field.Fault("expected the name of a state"), refuse();
        c->defaultState = d;
    }
    if (ContentReader ts = j.Optional("transitions"); ts.IsPresent()) {
        if (!ts.IsList()) return refuse();
        for (size_t i = 0; i < ts.Size(); ++i) {
            ContentReader t = ts.Item(i);
            Transition tr;
            ContentReader from = t.Optional("from"), to = t.Optional("to");
            if (!t.IsObject() || !from.Read(tr.from) || !to.Read(tr.to)) return refuse();
            if (tr.from != "*" && c->FindState(tr.from) < 0) return from.Fault("expected a state name or \"*\""), refuse();
            if (c->FindState(tr.to) < 0) return to.Fault("expected a state name"), refuse();
            if (!t.Optional("trigger").Read(tr.trigger)) return refuse();
            // "value" is looked at only together with "bool"; when it is left out, the condition
            // waits for true.
            if (ContentReader boolField = t.Optional("bool"); boolField.IsPresent()) {
                if (!boolField.Read(tr.boolName) || !t.Optional("value").Read(tr.boolValue)) return refuse();
            }
            if (ContentReader exit = t.Optional("exitTime"); exit.IsPresent()) {
                float exitTime = 0.0f;
                if (!exit.Read(exitTime)) return refuse();
                tr.exitTime = exitTime;
            }
            // Without any condition a transition would fire at once, every time: wait for the end.
            if (tr.trigger.empty() && tr.boolName.empty() && !tr.exitTime) tr.exitTime = 1.0f;
            c->transitions.push_back(std::move(tr));
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& controllerName, std::string& error) {
    const std::string display = "animations/" + controllerName + ".json";
    if (!IsPlainName(controllerName)) {
        error = display + ": /: an animation controller name is a plain file name";
        return nullptr;
    }
    const std::string root = Engine::Current().Content().root;
    // The content root is part of the key, so equal names under different roots get separate
    // entries.
    const std::string key = root + "\n" + controllerName;
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    Json j;
    // Failures are not cached: the next call reads the file again.
    if (!SceneBuilder::ReadJson(root + "/animations/" + controllerName + ".json", display, j, error)) return nullptr;
    std::string reason;
    auto parsed = FromJson(j, reason);
    if (!parsed) {
        error = display + ": " + reason;
        return nullptr;
    }
    // FromJson returns const data and knows no file name, so the name is set on a copy before that
    // copy is shared.
    auto named = std::make_shared<AnimatorController>(*parsed);
    named->name = controllerName;
    Cache()[key] = named;
    return named;
}

// Drops only the cache's own references; a controller still held elsewhere lives on unchanged.
void AnimatorController::ClearCache() { Cache().clear(); }

// With an engine running, the load serves as the check and also fills the cache for later use.
// Without one the name is stored unchecked, because Load needs the current engine's content root.
// On failure `v` keeps its old value.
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
