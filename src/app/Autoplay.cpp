#include "app/Autoplay.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "app/FrameTask.hpp"
#include "app/InputHands.hpp"
#include "app/Session.hpp"
#include "engine/core/ContentReader.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/ActionControl.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GamepadBinding.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerHoldTarget.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/FreeModeScript.hpp"
#include "game/missions/FreeZone.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/frontend/ProSelectionFinalizer.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kResultWaitSeconds = 20.0f;  // longest path from the end of a level to its dialog
constexpr float kMaxNumber = 1e6f;           // largest magnitude a plan number may have
constexpr int kChannelCount = SliderHandler::kChannelCount;
constexpr float kStuckKmh = 0.5f;        // slower than this with the throttle held is caught
constexpr float kStuckSeconds = 2.0f;    // for this long
constexpr float kBackOffSeconds = 1.5f;  // then it reverses this long
constexpr float kStuckRoom = 3.0f;       // metres beyond twice stop_within where it may be caught
constexpr float kKeySliderDeadband = 0.004f;  // of a slider's range: a key's move in about 6 ms
constexpr float kKeySliderPeak = 1.0f;        // a held slider climbs to this many times the deflection wanted
constexpr float kTimedHoldStretch = 3.0f;     // a timed hold by keys lasts at most this many times
constexpr float kTimedHoldSlack = 2.0f;       // its seconds, plus these

// The place in this list is also the vector component that Measure reads, so the order must stay
// x, y, z.
const char* const kAxisNames[] = {"x", "y", "z"};

// The bounds of a plan's numbers: large enough for any level, small enough to catch a typo.
const NumberRange kAnyNumber = NumberRange::From(-kMaxNumber, kMaxNumber);
const NumberRange kPositive = NumberRange::Above(0.0, kMaxNumber);
const NumberRange kNotNegative = NumberRange::AtLeast(0.0, kMaxNumber);

/// An object path from the top of the scene: "/Canvas/HUD/StartButton".
void ReadPath(ContentReader field, std::string& out) {
    if (!field.ReadName(out) || out.empty() || out.front() == '/') return;
    out.clear();
    field.Fault("expected a path from the top of the scene, starting with \"/\"");
}

/// "x", "y" or "z".
void ReadAxis(ContentReader field, int& out) {
    std::string name;
    if (!field.ReadName(name)) return;
    const auto it = std::find_if(std::begin(kAxisNames), std::end(kAxisNames), [&](const char* a) { return name == a; });
    if (it == std::end(kAxisNames)) return (void)field.Fault("expected \"x\", \"y\" or \"z\"");
    out = static_cast<int>(it - std::begin(kAxisNames));
}

/// A number that is given or not.
void ReadNumber(ContentReader field, std::optional<float>& out, NumberRange range) {
    float v = 0.0f;
    if (field.IsPresent() && field.Read(v, range)) out = v;
}

void ReadFieldRef(ContentReader r, AutoplayFieldRef& out) {
    if (!r.IsObject()) return;
    ReadPath(r.Required("path"), out.path);
    r.Required("component").ReadName(out.component);
    r.Required("field").ReadName(out.field);
    r.RejectUnused();
}

/// The condition keys of wait_until, also the object under "until".
void ReadCondition(ContentReader& r, AutoplayCondition& c) {
    using Kind = AutoplayCondition::Kind;
    if (r.Count({"complete", "active", "gone", "distance", "fill", "field"}) != 1) {
        r.Fault("give exactly one of \"complete\", \"active\", \"gone\", \"distance\", \"fill\" and \"field\"");
        return;
    }
    if (r.Has("complete")) {
        c.kind = Kind::Complete;
        bool complete = false;
        ContentReader field = r.Optional("complete");
        if (field.Read(complete) && !complete) field.Fault("only true can be waited for");
    } else if (r.Has("active")) {
        c.kind = Kind::Active;
        ReadPath(r.Required("active"), c.path);
    } else if (r.Has("gone")) {
        c.kind = Kind::Gone;
        ReadPath(r.Required("gone"), c.path);
    } else if (r.Has("distance")) {
        c.kind = Kind::Distance;
        ContentReader field = r.Optional("distance");
        const Json& d = field.Value();
        const bool pair = d.is_array() && d.size() == 2 && d[0].is_string() && d[1].is_string() &&
                          d[0].get<std::string>().starts_with("/") && d[1].get<std::string>().starts_with("/");
        if (!pair) field.Fault("expected two object paths: [\"/A\", \"/B\"]");
        else c.path = d[0].get<std::string>(), c.otherPath = d[1].get<std::string>();
        r.Required("below").Read(c.limit, kPositive);
    } else if (r.Has("fill")) {
        c.kind = Kind::Fill;
        ReadPath(r.Required("fill"), c.path);
        r.Required("at_least").Read(c.limit, kNotNegative);
    } else {
        c.kind = Kind::Field;
        ReadFieldRef(r.Optional("field"), c.field);
        if (r.Count({"equals", "at_least"}) != 1) {
            r.Fault("a field condition takes exactly one of \"equals\" and \"at_least\"");
            return;
        }
        if (ContentReader equals = r.Optional("equals"); equals.IsPresent()) {
            c.equals = equals.Value();
            if (c.equals->is_null() || c.equals->is_object()) equals.Fault("expected a number, a string, true, false or a list");
        } else {
            r.Required("at_least").Read(c.limit, kAnyNumber);
        }
    }
}

void ReadUntil(ContentReader& r, AutoplayStep& s) {
    ContentReader u = r.Optional("until");
    if (!u.IsObject()) return;
    s.until.emplace();
    ReadCondition(u, *s.until);
    u.RejectUnused();
}

/// A hold of a slider, button or key: "seconds" or "until", exactly one.
void ReadHoldLength(ContentReader& r, AutoplayStep& s, bool targetAllowed) {
    const int given = targetAllowed ? r.Count({"seconds", "until", "target"}) : r.Count({"seconds", "until"});
    if (given != 1) {
        r.Fault(targetAllowed ? "give exactly one of \"seconds\", \"until\" and \"target\""
                              : "give exactly one of \"seconds\" and \"until\"");
        return;
    }
    if (r.Has("seconds")) r.Required("seconds").Read(s.seconds, kNotNegative);
    if (r.Has("until")) ReadUntil(r, s);
}

void ParsePress(ContentReader& r, AutoplayStep& s) { ReadPath(r.Required("path"), s.path); }

void ParseDriveTo(ContentReader& r, AutoplayStep& s) {
    r.Optional("tag").ReadName(s.tag);
    ReadPath(r.Optional("path"), s.path);
    if (r.Has("tag") == r.Has("path")) r.Fault("give exactly one of \"tag\" and \"path\"");
    r.Optional("stop_within").Read(s.stopWithin, kPositive);
    r.Optional("max_kmh").Read(s.maxKmh, kPositive);
    r.Optional("through").Read(s.through);
}

void ParseSeconds(ContentReader& r, AutoplayStep& s) { r.Required("seconds").Read(s.seconds, kNotNegative); }

void ParseWaitUntil(ContentReader& r, AutoplayStep& s) {
    s.until.emplace();
    ReadCondition(r, *s.until);
}

void ParseSlider(ContentReader& r, AutoplayStep& s) {
    ReadPath(r.Optional("path"), s.path);
    r.Optional("channel").Read(s.channel, NumberRange::From(1, kChannelCount));
    if (r.Has("path") == r.Has("channel")) r.Fault("give exactly one of \"path\" and \"channel\"");
    ReadHoldLength(r, s, true);
    if (!r.Has("target")) {
        r.Required("value").Read(s.value, kAnyNumber);
        return;
    }
    if (r.Has("value")) r.Optional("value").Fault("a slider steered toward a target sets its own value");
    ContentReader t = r.Optional("target");
    if (!t.IsObject()) return;
    AutoplayTarget& target = s.target.emplace();
    using Measure = AutoplayTarget::Measure;
    if (t.Has("field") == t.Has("path")) {
        t.Fault("give exactly one of \"path\" (with \"axis\" or \"angle\") and \"field\"");
    } else if (t.Has("field")) {
        target.measure = Measure::Field;
        ReadFieldRef(t.Optional("field"), target.field);
        t.Required("to").Read(target.to, kAnyNumber);
    } else {
        ReadPath(t.Required("path"), target.path);
        if (t.Has("axis") == t.Has("angle")) t.Fault("give exactly one of \"axis\" and \"angle\"");
        target.measure = t.Has("angle") ? Measure::Angle : Measure::Position;
        ReadAxis(t.Required(t.Has("angle") ? "angle" : "axis"), target.axis);
        if (ContentReader to = t.Required("to"); to.Value().is_string()) ReadPath(to, target.toPath);
        else to.Read(target.to, kAnyNumber);
    }
    t.RejectUnused();
    if (ContentReader gain = r.Optional("gain"); gain.Read(s.gain, kAnyNumber) && s.gain == 0.0f) {
        gain.Fault("expected a number other than 0");
    }
    r.Optional("tolerance").Read(s.tolerance, kPositive);
    ReadNumber(r.Optional("max"), s.maxValue, kPositive);
    r.Optional("min").Read(s.minValue, kNotNegative);
}

void ParseButton(ContentReader& r, AutoplayStep& s) {
    ReadPath(r.Required("path"), s.path);
    ReadHoldLength(r, s, false);
}

void ParseKey(ContentReader& r, AutoplayStep& s) {
    ContentReader key = r.Required("key");
    if (key.ReadName(s.key) && Input::KeyFromName(s.key) == Key::Count) key.Fault("unknown key \"" + s.key + "\"");
    ReadHoldLength(r, s, false);
}

void ParseChoose(ContentReader& r, AutoplayStep& s) { r.Required("entry").ReadName(s.entry); }

void ParseMachine(ContentReader& r, AutoplayStep& s) {
    if (!r.Has("pro")) r.Fault("missing \"pro\" (true for the pro machine, false for the regular one)");
    r.Optional("pro").Read(s.pro);
}

// Null counts as not shown, so the result of a search can be passed in directly.
bool IsShown(const GameObject* o) { return o && o->IsActiveInHierarchy(); }

/// An object by path from the top of the scene, where a "*" segment stands for the first shown
/// child: "/Level01/CraneSlot/*/Hook" reaches the hook of whichever machine of a slot is shown.
GameObject* FindShown(Engine& engine, std::string_view path) {
    const size_t star = path.find("/*");
    if (star == std::string_view::npos) return engine.Find(path);
    GameObject* parent = engine.Find(path.substr(0, star));
    if (!parent) return nullptr;
    std::string_view rest = path.substr(star + 2);
    for (Transform* child : parent->GetTransform().Children()) {
        // Only the child's own active flag is tested here; callers that need the parents to be
        // active as well use IsShown. The first active child decides, and later ones are not tried
        // if it lacks the rest of the path.
        if (!child->GetGameObject().IsActiveSelf()) continue;
        if (rest.empty()) return &child->GetGameObject();
        if (rest.find("/*") == std::string_view::npos) {
            Transform* found = child->Find(rest);
            return found ? &found->GetGameObject() : nullptr;
        }
        // A further star is resolved by starting again from the full path of this child. Each call
        // uses up one star, which is what ends the recursion.
        const std::string below = child->GetGameObject().Path() + std::string(rest);
        return FindShown(engine, below);
    }
    return nullptr;
}

/// Presses the player's controls and steps the engine one frame at a time. Each step returns
/// whether it succeeded; on failure `Failure()` says why.
class Pilot {
public:
    Pilot(Engine& engine, int level, const AutoplayOptions& options) : engine(engine), level(level), options(options) {
        if (options.input != PilotInput::Touch) hands = std::make_unique<InputHands>(engine);
    }

    float Elapsed() const { return elapsed; }
    /// Whether a condition holds now.
    bool Holds(const AutoplayCondition& c) const {
        std::string state;
        return Met(c, state);
    }
    // The loops below test this before each frame. Hold and Wait still return true when they are
    // cut short, so RunAutoplay asks again after each step and turns that into a failure.
    bool OutOfTime() const { return stopped || elapsed >= options.maxSeconds; }
    /// The frame function asked the run to stop (the window's frame limit, or it was closed).
    bool Stopped() const { return stopped; }
    std::string StopReason() const {
        const std::string why = options.stopReason ? options.stopReason() : "";
        return why.empty() ? "the run was stopped" : why;
    }
    const std::string& Failure() const { return failure; }

    /// Steps the frame the pilot waits for: with the caller's frame function, or the engine alone.
    void StepFrame() {
        if (options.frame) {
            stopped = stopped || !options.frame();
        } else {
            engine.Frame(kFrameSeconds);
        }
        elapsed += kFrameSeconds;
    }
    /// `co_await Frame()` lets one frame run: the run's owner steps it (StepFrame) and resumes
    /// the pilot where it waited.
    FrameTaskResume::Awaiter Frame() { return resume.NextFrame(); }
    /// The pilot's code to resume once the frame it waits for has been stepped.
    std::coroutine_handle<> Pending() const { return resume.pending; }

    void Log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    /// The action of the input map that an on-screen control works, or "" for none.
    static std::string ActionOf(const GameObject& object) {
        const ActionControl* control = object.GetComponent<ActionControl>();
        return control ? control->action : "";
    }
    /// Whether the player's map gives the action's slot an input of the pilot's kind.
    bool IsBound(const std::string& action, int slot) const {
        if (action.empty()) return false;
        return options.input == PilotInput::Keys ? ActionMap::GetKey(action, slot) != Key::Count
                                                 : !ActionMap::GetPad(action, slot).empty();
    }
    /// Holds or lets go of one slot of an action as the player's map binds it now: its key, or
    /// its pad button or trigger.
    void HoldSlot(const std::string& action, int slot, bool down) {
        if (options.input == PilotInput::Keys) hands->Key(ActionMap::GetKey(action, slot), down);
        else hands->PadInput(ActionMap::GetPad(action, slot), down);
    }

    /// Holds exactly the given driving buttons: on screen, or their actions' keys or pad inputs.
    void Drive(bool throttle, bool brake, bool left, bool right) {
        switch (options.input) {
            case PilotInput::Touch:
                Set(DrivingButtonRole::Throttle, throttle);
                Set(DrivingButtonRole::Brake, brake);
                Set(DrivingButtonRole::Left, left);
                Set(DrivingButtonRole::Right, right);
                break;
            case PilotInput::Keys:
            case PilotInput::Pad:
                HoldSlot("Drive.Throttle", 0, throttle);
                HoldSlot("Drive.Brake", 0, brake);
                HoldSlot("Drive.Left", 0, left);
                HoldSlot("Drive.Right", 0, right);
                break;
        }
    }
    void ReleaseAll() {
        Drive(false, false, false, false);
        if (hands) hands->ReleaseAll();
    }

    FrameTask<bool> Press(const AutoplayStep& s) {
        for (float t = 0.0f; t < s.timeout && !OutOfTime(); t += kFrameSeconds) {
            GameObject* o = FindShown(engine, s.path);
            Button* b = o ? o->GetComponent<Button>() : nullptr;
            bool pressed = false;
            if (b && b->IsUsable()) {
                if (hands) pressed = co_await PressThroughInput(*o);
                else pressed = b->Press();
            }
            co_await Frame();
            if (pressed) co_return true;
        }
        co_return Fail(TimedOut(s, (hands ? "no usable button the pointer reaches at " : "no usable button at ") + s.path));
    }

    /// Opens the machine menu with its button, presses the entry of that title, and waits until
    /// that zone's machine is the one driven.
    FrameTask<bool> Choose(const AutoplayStep& s) {
        bool pressed = false;
        std::string seen;
        for (float t = 0.0f; t < s.timeout && !OutOfTime(); t += kFrameSeconds) {
            FreeModeScript* free = FreeModeScript::instance.Get();
            if (!free) co_return Fail("the machine menu is in the free mode only");
            const FreeZone* zone = free->Zone(free->CurrentMachine());
            if (pressed && zone && zone->title == s.entry && !IsShown(free->menu.Get())) {
                co_await Frame();
                co_return true;
            }
            if (!pressed && IsShown(free->menu.Get()) && free->menuList) {
                seen.clear();
                for (Transform* e : free->menuList->GetTransform().Children()) {
                    const Transform* label = e->Find("Text");
                    const Text* text = label ? label->GetGameObject().GetComponent<Text>() : nullptr;
                    if (!text) continue;
                    seen += (seen.empty() ? "" : ", ") + text->GetText();
                    Button* b = e->GetGameObject().GetComponent<Button>();
                    if (text->GetText() == s.entry && b && b->IsUsable() && (hands ? Click(e->GetGameObject()) : b->Press())) pressed = true;
                }
                if (!pressed) co_return Fail("the machine menu has no entry \"" + s.entry + "\" (it lists " + seen + ")");
            } else if (!pressed && free->menuButton) {
                if (Button* b = free->menuButton->GetComponent<Button>(); b && IsShown(free->menuButton.Get()) && b->IsUsable()) {
                    hands ? Click(*free->menuButton) : b->Press();
                }
            }
            co_await Frame();
        }
        co_return Fail(TimedOut(s, pressed ? "the chosen machine is not driven" : "the machine menu did not open"));
    }

    FrameTask<bool> DriveTo(const AutoplayStep& s) {
        float distance = -1.0f;
        float stuckFor = 0.0f;  // seconds the throttle has been held without moving
        for (float t = 0.0f; t < s.timeout && !OutOfTime(); t += kFrameSeconds) {
            GameObject* target = s.tag.empty() ? FindShown(engine, s.path) : engine.FindWithTag(s.tag);
            VehicleController* vehicle = VehicleController::FindDriven();
            if (!target || !vehicle) {
                ReleaseAll();
                co_await Frame();
                continue;
            }
            const Transform& car = vehicle->GetTransform();
            Vec3 toTarget = target->GetTransform().Position() - car.Position();
            toTarget.y = 0.0f;
            distance = glm::length(toTarget);
            const float kmh = vehicle->ForwardSpeed();
            if (distance <= s.stopWithin && (s.through || std::abs(kmh) < 1.0f)) {
                if (!s.through) ReleaseAll();
                Log(fmt::format("drive_to: reached, {:.1f} m", distance));
                co_return true;
            }
            const Vec3 local = car.InverseTransformDirection(toTarget);
            const float angle = glm::degrees(std::atan2(local.x, local.z));  // + means the target is to the right
            // Brake so as to stand still at the target: v = sqrt(2 a d), a gentle 1.2 m/s².
            const float room = std::max(distance - 0.5f * s.stopWithin, 0.0f);
            float wanted = std::min(s.maxKmh, 3.6f * std::sqrt(2.0f * 1.2f * room));
            wanted *= std::clamp(1.0f - std::abs(angle) / 90.0f, 0.3f, 1.0f);
            if (s.through) wanted = s.maxKmh * std::clamp(1.0f - std::abs(angle) / 90.0f, 0.3f, 1.0f);
            else if (distance <= s.stopWithin) wanted = 0.0f;
            const bool throttle = kmh < wanted - 1.0f;
            const bool brake = kmh > wanted + 2.0f && kmh > 0.5f;
            // Turn the wheels toward an angle in proportion to the heading error; the buttons
            // move the wheels at the controller's own steering speed, so hold one only while
            // the wheels are off that angle.
            const bool steer = distance > 0.5f * s.stopWithin && kmh > -0.5f;
            const float wantedSteer = steer ? std::clamp(1.2f * angle, -vehicle->maxSteerAngle, vehicle->maxSteerAngle) : 0.0f;
            const float steerError = wantedSteer - vehicle->SteerAngle();
            // Caught on something (a cone, a fence post) with the throttle held: back off a
            // little with the wheels the other way, as a player would, and try again.
            // Close to the target a machine may be leaning on the work itself (a mixer against
            // its chute), which is not being caught.
            const bool far = distance > 2.0f * s.stopWithin + kStuckRoom;
            stuckFor = throttle && far && std::abs(kmh) < kStuckKmh ? stuckFor + kFrameSeconds : 0.0f;
            if (stuckFor >= kStuckSeconds) {
                stuckFor = 0.0f;
                Log(fmt::format("drive_to: caught {:.1f} m from the target; backing off", distance));
                for (float back = 0.0f; back < kBackOffSeconds && !OutOfTime(); back += kFrameSeconds) {
                    Drive(false, true, wantedSteer > 0.0f, wantedSteer < 0.0f);
                    co_await Frame();
                }
                continue;
            }
            Drive(throttle, brake, steerError < -1.0f, steerError > 1.0f);
            co_await Frame();
        }
        ReleaseAll();
        const std::string where = s.tag.empty() ? s.path : "the object tagged \"" + s.tag + "\"";
        co_return Fail(TimedOut(s, distance < 0.0f ? "no driven vehicle or no " + where
                                                : fmt::format("{:.1f} m from {}, wanted {:g}", distance, where, s.stopWithin)));
    }

    FrameTask<bool> Hold(const AutoplayStep& s) {
        for (float t = 0.0f; t < s.seconds && !OutOfTime(); t += kFrameSeconds) {
            VehicleController* vehicle = VehicleController::FindDriven();
            const bool rolling = vehicle && vehicle->ForwardSpeed() > 0.3f;
            Drive(false, rolling, false, false);
            co_await Frame();
        }
        ReleaseAll();
        co_return true;
    }

    FrameTask<bool> Wait(const AutoplayStep& s) {
        for (float t = 0.0f; t < s.seconds && !OutOfTime(); t += kFrameSeconds) co_await Frame();
        co_return true;
    }

    FrameTask<bool> WaitUntil(const AutoplayStep& s) {
        std::string state;
        for (float t = 0.0f; t < s.timeout && !OutOfTime(); t += kFrameSeconds) {
            if (Met(*s.until, state)) co_return true;
            co_await Frame();
        }
        co_return Fail(TimedOut(s, state));
    }

    FrameTask<bool> MoveSlider(const AutoplayStep& s) {
        Ref<Slider> slider;
        for (float t = 0.0f; !slider; t += kFrameSeconds) {
            if (Slider* found = FindSlider(s); found && found->IsUsable()) slider = found;
            else if (t >= s.timeout || OutOfTime()) co_return Fail(TimedOut(s, "no usable slider at " + SliderName(s)));
            else co_await Frame();
        }
        const float lo = slider->minValue, hi = slider->maxValue;
        const float rest = slider->springBack ? 0.5f * (lo + hi) : slider->GetValue();
        SliderHand hand = TakeSlider(*slider);
        if (!hand.error.empty()) co_return Fail(hand.error);
        const auto drag = [&](float value) {
            if (slider && hi != lo) hand.move((value - lo) / (hi - lo));
        };
        const bool timed = !s.target && !s.until;
        std::string state;
        bool done = false;
        // A timed hold counts the time the slider stood where the plan wants it: a key takes a
        // moment to move it there, which the hold makes up.
        float held = 0.0f;
        for (float t = 0.0f; !OutOfTime(); t += kFrameSeconds) {
            if (timed && (held >= s.seconds || t >= kTimedHoldStretch * s.seconds + kTimedHoldSlack)) done = true;
            if (done || (!timed && t >= s.timeout)) break;
            float value = s.value;
            if (s.target) {
                const std::optional<float> error = TargetError(*s.target, state);
                if (!error) break;
                done = std::abs(*error) <= s.tolerance;
                const float reach = s.maxValue.value_or(0.5f * std::abs(hi - lo));
                float push = std::clamp(s.gain * *error, -reach, reach);
                if (std::abs(push) < s.minValue) push = std::copysign(s.minValue, push);
                value = rest + push;
            } else if (s.until) {
                done = Met(*s.until, state);
            }
            if (done) break;
            drag(value);
            co_await Frame();
            held += hand.progress && slider && hi != lo ? kFrameSeconds * hand.progress((value - lo) / (hi - lo)) : kFrameSeconds;
        }
        drag(rest);
        if (slider) hand.release();
        if (timed || done) co_return true;
        co_return Fail(state.starts_with("no ") ? state : TimedOut(s, state));
    }

    FrameTask<bool> HoldButton(const AutoplayStep& s) {
        Ref<GameObject> object;
        for (float t = 0.0f; !object; t += kFrameSeconds) {
            GameObject* o = FindShown(engine, s.path);
            if (IsShown(o) && (!o->GetComponents<PointerHoldTarget>().empty() || o->GetComponent<Button>())) object = o;
            else if (t >= s.timeout || OutOfTime()) co_return Fail(TimedOut(s, "no shown button at " + s.path));
            else co_await Frame();
        }
        if (hands) co_return co_await HoldButtonThroughInput(s, *object);
        const PointerEvent event;
        for (PointerHoldTarget* h : object->GetComponents<PointerHoldTarget>()) {
            if (h->IsEnabled()) h->OnPointerDown(event);
        }
        if (Button* b = object->GetComponent<Button>(); b && b->IsUsable()) b->SetPressedLook(true);
        const bool held = co_await HoldFor(s);
        // Let go as the input layer does: a button clicks on release, a hold target lets go even if hidden.
        if (object) {
            if (Button* b = object->GetComponent<Button>()) {
                b->SetPressedLook(false);
                b->Press();
            }
            for (PointerHoldTarget* h : object->GetComponents<PointerHoldTarget>()) h->OnPointerUp(event);
        }
        co_return held;
    }

    FrameTask<bool> HoldKey(const AutoplayStep& s) {
        const Key key = Input::KeyFromName(s.key);
        const auto hold = [&](bool down) { hands ? hands->Key(key, down) : Input::SetKey(key, down); };
        hold(true);
        const bool held = co_await HoldFor(s);
        hold(false);
        co_return held;
    }

    FrameTask<bool> Machine(const AutoplayStep& s) {
        co_return PickMachine(options.machine ? *options.machine == AutoplayMachine::Pro : s.pro);
    }

    /// Picks the machine before the level starts as a player does: back to the level selection,
    /// the level's Next button and the garage's button for that version (the pro one only when
    /// it is owned), and into the level again.
    bool PickMachine(bool pro) {
        if (GamePlayScript::GameStart) return Fail("the machine is picked before the countdown starts");
        const int index = LevelProMachineIndex(engine);
        if (pro && index < 0) return Fail("this level's machine has no pro version");
        const std::string owned = StoredKeys::VehicleStatus(index);
        if (pro && PlayerPrefs::GetInt(owned, 0) != 1) {
            return Fail(fmt::format("the pro version is not owned (stored \"{}\" is not 1)", owned));
        }
        const bool shown = index >= 0 && PlayerPrefs::GetInt(owned, 0) == 1 && VehicleSelectionScript::isProVehicle;
        if (shown == pro) return true;
        if (auto err = StartLevelFromGarage(engine, level, pro)) return Fail("cannot start the level again: " + *err);
        Log(pro ? "machine: pro" : "machine: regular");
        return true;
    }

    /// Sets the failure and returns false.
    bool Fail(std::string why) {
        failure = std::move(why);
        return false;
    }

private:
    /// How a slider step holds its slider: moves it to a fraction 0..1 of its range, and lets go.
    struct SliderHand {
        std::function<void(float)> move;
        std::function<void()> release;
        std::string error;  ///< why the slider cannot be taken
        /// How much of a frame of a timed hold the last frame was, given the fraction wanted:
        /// the slider's deflection over the deflection wanted. Empty: every frame counts whole.
        std::function<float(float)> progress;
    };

    /// Keys (or a pad's buttons) on a slider: each frame the pilot holds the key toward where
    /// the plan wants the slider, from where it stands. A spring-back slider cannot stand
    /// between its middle and an end under a key (it climbs while the key is held and springs
    /// back when it is let go), so for a part of its travel the pilot climbs to twice the
    /// deflection wanted and lets go for a frame, which averages it.
    SliderHand KeySlider(Slider& slider, const std::string& action) {
        Ref<Slider> ref = &slider;
        const float rest = slider.springBack ? 0.5f : slider.GetNormalizedValue();
        const auto move = [this, ref, action, rest](float t) {
            if (!ref) return;
            const float now = ref->GetNormalizedValue();
            const float wanted = t - rest;
            int slot = -1;
            if (std::abs(wanted) > kKeySliderDeadband) {
                const float dir = wanted > 0.0f ? 1.0f : -1.0f;
                const float deflection = (now - rest) * dir;
                if (!ref->springBack) {
                    if (std::abs(t - now) > kKeySliderDeadband) slot = t > now ? 0 : 1;
                } else if (deflection >= 0.0f) {
                    const float peak = kKeySliderPeak * std::abs(wanted);
                    if (peak >= 0.5f - kKeySliderDeadband || deflection < peak) slot = dir > 0.0f ? 0 : 1;
                }
                // On the wrong side of the middle it lets go, and the slider springs back first.
            }
            HoldSlot(action, 0, slot == 0);
            HoldSlot(action, 1, slot == 1);
        };
        const auto release = [this, action] {
            HoldSlot(action, 0, false);
            HoldSlot(action, 1, false);
        };
        const auto progress = [ref, rest](float t) {
            const float wanted = std::abs(t - rest);
            return ref && wanted > kKeySliderDeadband ? std::abs(ref->GetNormalizedValue() - rest) / wanted : 1.0f;
        };
        return {move, release, "", progress};
    }

    /// On screen the pilot drags the slider itself. Through the input, a pad moves it with the
    /// stick bound to it, and otherwise a finger drags it on screen.
    SliderHand TakeSlider(Slider& slider) {
        Ref<Slider> ref = &slider;
        if (!hands) {
            slider.BeginDrag();
            return {[ref](float t) { if (ref) ref->Drag(t); }, [ref] { if (ref) ref->EndDrag(); }, "", {}};
        }
        const std::string action = ActionOf(slider.GetGameObject());
        // A stick in the map places the slider where it points; keys and pad buttons hold it.
        const std::string stickName = options.input == PilotInput::Pad && !action.empty() && ActionMap::GetPad(action, 1).empty()
                                          ? ActionMap::GetPad(action, 0)
                                          : "";
        if (IsBound(action, 0) && IsBound(action, 1) && stickName.empty()) return KeySlider(slider, action);
        const GamepadBinding* binding = slider.GetGameObject().GetComponent<GamepadBinding>();
        if (InputHands::StickAxis(stickName) >= 0 || (options.input == PilotInput::Pad && binding && !binding->axis.empty())) {
            const std::string axis = InputHands::StickAxis(stickName) >= 0 ? stickName : binding->axis;
            const float deadZone = InputHands::StickAxis(stickName) >= 0 ? ActionMap::kPadDeadZone : binding->deadZone;
            const auto stick = [this, axis](float v) {
                if (axis == "Triggers") {
                    hands->PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, std::max(v, 0.0f));
                    hands->PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, std::max(-v, 0.0f));
                } else {
                    hands->PadAxis(InputHands::StickAxis(axis), v);
                }
            };
            // The stick spans the range, its middle at rest; a push inside the dead zone would
            // read as none, so a small one goes just past it.
            const auto move = [stick, deadZone](float t) {
                float v = 2.0f * t - 1.0f;
                if (v != 0.0f && std::abs(v) <= deadZone) v = std::copysign(deadZone + 0.01f, v);
                stick(v);
            };
            return {move, [stick] { stick(0.0f); }, "", {}};
        }
        const Vec2 at = SliderPoint(slider, slider.GetNormalizedValue());
        if (!InputHands::Reaches(slider.GetGameObject(), at)) {
            return {{}, {}, "something covers the slider " + slider.GetGameObject().Path() + " where a finger takes it", {}};
        }
        hands->Finger(SDL_FINGERDOWN, at);
        return {[this, ref](float t) { if (ref) hands->Finger(SDL_FINGERMOTION, SliderPoint(*ref, t)); },
                [this] { if (hands->FingerDown()) hands->Finger(SDL_FINGERUP, Vec2(0.0f)); }, "", {}};
    }

    /// The window point of a slider's handle at a fraction 0..1 of its range.
    static Vec2 SliderPoint(const Slider& slider, float t) {
        Vec2 f(0.5f);
        switch (slider.direction) {
            case SliderDirection::LeftToRight: f.x = t; break;
            case SliderDirection::RightToLeft: f.x = 1.0f - t; break;
            case SliderDirection::BottomToTop: f.y = 1.0f - t; break;
            case SliderDirection::TopToBottom: f.y = t; break;
        }
        return InputHands::WindowPoint(slider.GetGameObject(), f);
    }

    /// Clicks the object with the mouse at its centre; false when something covers it there.
    bool Click(GameObject& object) {
        const Vec2 p = InputHands::WindowPoint(object);
        if (!InputHands::Reaches(object, p)) return false;
        hands->Click(p);
        return true;
    }

    /// Presses an on-screen button through the input: the key (or pad button) of its action
    /// down for a frame, or else a click of the mouse on it.
    FrameTask<bool> PressThroughInput(GameObject& object) {
        const std::string action = ActionOf(object);
        if (!IsBound(action, 0)) co_return Click(object);
        HoldSlot(action, 0, true);
        co_await Frame();
        HoldSlot(action, 0, false);
        co_return true;
    }

    /// Holds an on-screen button through the input: its action's key or pad input, the pad
    /// button content binds to it, or a finger.
    FrameTask<bool> HoldButtonThroughInput(const AutoplayStep& s, GameObject& object) {
        if (const std::string action = ActionOf(object); IsBound(action, 0)) {
            HoldSlot(action, 0, true);
            const bool held = co_await HoldFor(s);
            HoldSlot(action, 0, false);
            co_return held;
        }
        const GamepadBinding* binding = object.GetComponent<GamepadBinding>();
        const int padButton = options.input == PilotInput::Pad && binding ? InputHands::PadButtonCode(binding->button) : -1;
        if (padButton >= 0) {
            hands->PadButton(padButton, true);
            const bool held = co_await HoldFor(s);
            hands->PadButton(padButton, false);
            co_return held;
        }
        const Vec2 p = InputHands::WindowPoint(object);
        if (!InputHands::Reaches(object, p)) co_return Fail("something covers " + s.path + " where a finger holds it");
        hands->Finger(SDL_FINGERDOWN, p);
        const bool held = co_await HoldFor(s);
        if (hands->FingerDown()) hands->Finger(SDL_FINGERUP, p);
        co_return held;
    }

    void Set(DrivingButtonRole role, bool pressed) {
        // A scene without a button for this role is passed over, so Drive can be called anywhere.
        if (DrivingButton* b = DrivingButton::Find(role)) b->SetPressed(pressed);
    }

    static std::string TimedOut(const AutoplayStep& s, const std::string& state) {
        // Gives text such as "timed out after 30 s (no usable button at /A)"; with nothing to
        // describe, the brackets are left out.
        return fmt::format("timed out after {:g} s{}", s.timeout, state.empty() ? "" : " (" + state + ")");
    }

    /// Keeps whatever is held for the step's seconds, or until its condition within its timeout.
    FrameTask<bool> HoldFor(const AutoplayStep& s) {
        if (!s.until) {
            for (float t = 0.0f; t < s.seconds && !OutOfTime(); t += kFrameSeconds) co_await Frame();
            co_return true;
        }
        std::string state;
        for (float t = 0.0f; t < s.timeout && !OutOfTime(); t += kFrameSeconds) {
            if (Met(*s.until, state)) co_return true;
            co_await Frame();
        }
        co_return Fail(TimedOut(s, state));
    }

    Slider* FindSlider(const AutoplayStep& s) const {
        if (s.channel == 0) {
            GameObject* o = FindShown(engine, s.path);
            return o ? o->GetComponent<Slider>() : nullptr;
        }
        for (SliderHandler* h : engine.FindObjectsOfType<SliderHandler>()) {
            // The first handler with a slider on this channel is used.
            if (Slider* slider = h->Channel(s.channel)) return slider;
        }
        return nullptr;
    }
    static std::string SliderName(const AutoplayStep& s) {
        return s.channel ? fmt::format("channel {}", s.channel) : s.path;
    }

    /// A field's value as JSON, or nullopt with the reason in `state`.
    std::optional<Json> FieldValue(const AutoplayFieldRef& ref, std::string& state) const {
        GameObject* o = FindShown(engine, ref.path);
        // The comma first stores the reason in `state` and then returns an empty optional; the
        // same form is used for the other failures below.
        if (!o) return state = "no object at " + ref.path, std::nullopt;
        for (const auto& c : o->Components()) {
            // The type name must match exactly, and the first component that matches decides: if
            // it lacks the field, the search ends there.
            if (c->Type().name != ref.component) continue;
            const FieldInfo* f = c->Type().FindField(ref.field);
            if (!f) return state = "no " + ref.component + " field \"" + ref.field + "\"", std::nullopt;
            return f->write(*c);
        }
        return state = "no " + ref.component + " on " + ref.path, std::nullopt;
    }

    /// Whether the condition holds now; `state` describes what was seen, for a time-out message.
    bool Met(const AutoplayCondition& c, std::string& state) const {
        using Kind = AutoplayCondition::Kind;
        switch (c.kind) {
            case Kind::Complete:
                state = "the level has not ended";
                return GamePlayScript::GameComplete;
            case Kind::Active:
                state = c.path + " is not shown";
                return IsShown(FindShown(engine, c.path));
            case Kind::Gone: {
                const GameObject* o = FindShown(engine, c.path);
                state = c.path + " is still there";
                return !o || o->IsDestroyPending();
            }
            case Kind::Distance: {
                GameObject* a = FindShown(engine, c.path);
                GameObject* b = FindShown(engine, c.otherPath);
                if (!a || !b) return state = "no object at " + (a ? c.otherPath : c.path), false;
                const float d = glm::length(a->GetTransform().Position() - b->GetTransform().Position());
                state = fmt::format("{} is {:.2f} m from {}, wanted at most {:g}", c.path, d, c.otherPath, c.limit);
                return d <= c.limit;
            }
            case Kind::Fill: {
                GameObject* o = FindShown(engine, c.path);
                Image* image = o ? o->GetComponent<Image>() : nullptr;
                if (!image) return state = "no image at " + c.path, false;
                state = fmt::format("{} is filled {:.3f}, wanted at least {:g}", c.path, image->GetFillAmount(), c.limit);
                return image->GetFillAmount() >= c.limit;
            }
            case Kind::Field: {
                const std::optional<Json> v = FieldValue(c.field, state);
                if (!v) return false;
                const std::string name = c.field.component + "." + c.field.field;
                if (c.equals) {
                    state = name + " is " + v->dump() + ", wanted " + c.equals->dump();
                    if (v->is_number() && c.equals->is_number()) return v->get<float>() == c.equals->get<float>();
                    return *v == *c.equals;
                }
                if (!v->is_number()) return state = name + " is not a number", false;
                state = fmt::format("{} is {:g}, wanted at least {:g}", name, v->get<float>(), c.limit);
                return v->get<float>() >= c.limit;
            }
        }
        return false;
    }

    /// The measure of a target for one object: a world coordinate or a local angle.
    std::optional<float> Measure(const AutoplayTarget& t, const std::string& path, std::string& state) const {
        GameObject* o = FindShown(engine, path);
        if (!o) return state = "no object at " + path, std::nullopt;
        // Angles are local to the parent while positions are in world space, so a target on a
        // moving arm can be steered by its own joint.
        const Vec3 v = t.measure == AutoplayTarget::Measure::Angle ? o->GetTransform().LocalEulerAngles() : o->GetTransform().Position();
        return v[t.axis];
    }

    /// Wanted minus measured (angles the short way round), or nullopt with the reason in `state`.
    std::optional<float> TargetError(const AutoplayTarget& t, std::string& state) const {
        using M = AutoplayTarget::Measure;
        std::optional<float> now, wanted = t.to;
        std::string name;
        if (t.measure == M::Field) {
            const std::optional<Json> v = FieldValue(t.field, state);
            if (!v) return std::nullopt;
            if (!v->is_number()) return state = "no number in " + t.field.component + "." + t.field.field, std::nullopt;
            now = v->get<float>();
            name = t.field.component + "." + t.field.field;
        } else {
            now = Measure(t, t.path, state);
            // The second object replaces the fixed goal and is measured in the same way on the
            // same axis. Measure writes `state` only when it fails, so the reason of a failed
            // first measurement survives a good second one.
            if (!t.toPath.empty()) wanted = Measure(t, t.toPath, state);
            if (!now || !wanted) return std::nullopt;
            name = fmt::format("{} {} {}", t.path, t.measure == M::Angle ? "angle" : "position", kAxisNames[t.axis]);
        }
        float error = *wanted - *now;
        // Brings the difference into -180 to 180: from 350 to 10 degrees the plain difference is
        // -340, which becomes 20, so the slider pushes the short way round.
        if (t.measure == M::Angle) error = std::remainder(error, 360.0f);
        state = fmt::format("{} is {:.3f}, wanted {:.3f}", name, *now, *wanted);
        return error;
    }

    Engine& engine;
    int level;
    const AutoplayOptions& options;
    std::unique_ptr<InputHands> hands;  // through the window's input; empty by touch
    float elapsed = 0.0f;
    bool stopped = false;
    std::string failure;
    FrameTaskResume resume;
};

/// One kind of plan step: its name, its default timeout, how its keys are read and how it runs.
struct StepKind {
    const char* name;
    float timeout;  ///< seconds; 0: the step takes no timeout
    void (*parse)(ContentReader&, AutoplayStep&);
    FrameTask<bool> (Pilot::*run)(const AutoplayStep&);
};

// A new kind of step needs a row here, and with it the parser, the error messages and the runner
// know it. "include" and "repeat" have no row because ParsePlanInto replaces them with the steps
// they stand for, and neither reaches the runner.
const StepKind kStepKinds[] = {
    {"press", 30.0f, &ParsePress, &Pilot::Press},
    {"drive_to", 240.0f, &ParseDriveTo, &Pilot::DriveTo},
    {"hold", 0.0f, &ParseSeconds, &Pilot::Hold},
    {"wait", 0.0f, &ParseSeconds, &Pilot::Wait},
    {"wait_until", 30.0f, &ParseWaitUntil, &Pilot::WaitUntil},
    {"slider", 60.0f, &ParseSlider, &Pilot::MoveSlider},
    {"button", 60.0f, &ParseButton, &Pilot::HoldButton},
    {"key", 60.0f, &ParseKey, &Pilot::HoldKey},
    {"machine", 0.0f, &ParseMachine, &Pilot::Machine},
    {"choose", 10.0f, &ParseChoose, &Pilot::Choose},
};

const StepKind* FindStepKind(std::string_view name) {
    for (const StepKind& k : kStepKinds) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

std::string KindList() {
    std::string list;
    for (const StepKind& k : kStepKinds) list += (list.empty() ? "" : ", ") + std::string(k.name);
    return list;
}

}  // namespace

// Lists only the kinds that run as steps; "include" and "repeat" are not among them.
std::vector<std::string> AutoplayStepKinds() {
    std::vector<std::string> names;
    for (const StepKind& k : kStepKinds) names.emplace_back(k.name);
    return names;
}

namespace {

constexpr size_t kMaxIncludeDepth = 8;  // plans that include plans, a cycle caught sooner

/// The file of an included plan, or empty with the reason in `err`. A name is a path below
/// autoplay/ without ".json", never a way out of the folder.
std::string IncludedPlanFile(const std::string& name, std::string& err) {
    const bool safe = !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
                      std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-'; });
    if (!safe) err = "expected a plan name below autoplay/, such as \"zones/DigPit\" (letters, digits, _, - and /)";
    // "zones/DigPit" becomes "autoplay/zones/DigPit.json". An empty result tells the caller that
    // `err` holds the reason.
    return safe ? "autoplay/" + name + ".json" : "";
}

// Declared ahead because it and the two functions below call each other. `including` lists the
// included files being read at this moment, outermost first. `pointerBase` is the place of a
// nested list within its file, such as "/2/steps", so that faults point at the right step.
void ParsePlanInto(const Json& plan, const std::string& displayName, std::vector<std::string>& faults,
                   const std::optional<AutoplayFolder>& folder, std::vector<std::string>& including,
                   std::vector<AutoplayStep>& steps, const std::string& pointerBase = "");

/// Repeats at most this many times: a working motion a player makes over and over, not a loop.
constexpr int kMaxRepeats = 100;

/// Appends `times` copies of the steps a repeat step lists (they may include and repeat too);
/// with "until", the copies left are passed over once its condition holds.
void RepeatSteps(ContentReader& r, const std::string& displayName, const std::optional<AutoplayFolder>& folder,
                 std::vector<std::string>& including, std::vector<AutoplayStep>& steps, std::vector<std::string>& faults) {
    int times = 0;
    r.Required("times").Read(times, NumberRange::From(1, kMaxRepeats));
    ContentReader list = r.Optional("steps");
    AutoplayStep until;
    if (r.Has("until")) ReadUntil(r, until);
    r.RejectUnused();
    if (list.Size() == 0) {
        list.Fault("expected a non-empty list of steps");
        return;
    }
    if (!r.Ok()) return;
    std::vector<AutoplayStep> once;
    const size_t before = faults.size();
    ParsePlanInto(list.Value(), displayName, faults, folder, including, once, list.Pointer());
    if (faults.size() != before) return;
    // The condition stops the repeat as soon as it holds: every later copy is passed over.
    for (AutoplayStep& step : once) {
        if (until.until && !step.skipWhen) step.skipWhen = until.until;
    }
    for (int n = 0; n < times; ++n) steps.insert(steps.end(), once.begin(), once.end());
}

/// Appends the steps of the plan that an include step names.
void IncludePlan(ContentReader& r, const std::optional<AutoplayFolder>& folder,
                 std::vector<std::string>& including, std::vector<AutoplayStep>& steps, std::vector<std::string>& faults) {
    std::string name;
    ContentReader plan = r.Required("plan");
    plan.ReadName(name);
    r.RejectUnused();
    if (name.empty() || !r.Ok()) return;
    std::string err;
    const std::string file = IncludedPlanFile(name, err);
    if (file.empty()) return (void)plan.Fault(err);
    if (!folder) return (void)r.Optional("do").Fault("this plan is not read from the content folder, so it cannot include another");
    if (std::find(including.begin(), including.end(), file) != including.end()) {
        return (void)plan.Fault("\"" + name + "\" includes itself");
    }
    if (including.size() >= kMaxIncludeDepth) return (void)plan.Fault("plans include each other too deeply");
    const std::string path = folder->root + "/" + file;
    const std::string shown = folder->shownRoot.empty() ? file : folder->shownRoot + "/" + file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return (void)plan.Fault("no plan " + file);
    Json part;
    if (!SceneBuilder::ReadJson(path, shown, part, err)) {
        faults.push_back(err);
        return;
    }
    including.push_back(file);
    ParsePlanInto(part, shown, faults, folder, including, steps);
    including.pop_back();
}

void ParsePlanInto(const Json& plan, const std::string& displayName, std::vector<std::string>& faults,
                   const std::optional<AutoplayFolder>& folder, std::vector<std::string>& including,
                   std::vector<AutoplayStep>& steps, const std::string& pointerBase) {
    if (!plan.is_array()) {
        faults.push_back(displayName + ": " + (pointerBase.empty() ? "/" : pointerBase) + ": expected a list of steps");
        return;
    }
    if (plan.empty()) faults.push_back(displayName + ": /: the plan has no steps");
    for (size_t i = 0; i < plan.size(); ++i) {
        const std::string pointer = pointerBase + "/" + std::to_string(i);
        const Json& j = plan[i];
        if (!j.is_object()) {
            faults.push_back(displayName + ": " + pointer + ": expected a step object");
            continue;
        }
        ContentReader r(j, displayName, faults, pointer);
        ContentReader doField = r.Optional("do");
        if (!doField.Value().is_string()) {
            r.Fault("missing \"do\" (" + KindList() + ")");
            continue;
        }
        AutoplayStep s;
        s.kind = doField.Value().get<std::string>();
        if (s.kind == "include") {
            IncludePlan(r, folder, including, steps, faults);
            continue;
        }
        if (s.kind == "repeat") {
            RepeatSteps(r, displayName, folder, including, steps, faults);
            continue;
        }
        const StepKind* kind = FindStepKind(s.kind);
        if (!kind) {
            doField.Fault("unknown step \"" + s.kind + "\" (" + KindList() + ")");
            continue;
        }
        if (s.kind == "machine" && (i != 0 || !including.empty() || !steps.empty() || !pointerBase.empty())) {
            doField.Fault("the machine is picked in the first step, before the level starts");
        }
        kind->parse(r, s);
        s.timeout = kind->timeout;
        if (kind->timeout > 0.0f) r.Optional("timeout").Read(s.timeout, kPositive);
        r.RejectUnused();
        if (r.Ok()) steps.push_back(std::move(s));
    }
}

}  // namespace

std::vector<AutoplayStep> ParseAutoplayPlan(const Json& plan, const std::string& displayName,
                                            std::vector<std::string>& faults,
                                            const std::optional<AutoplayFolder>& folder) {
    std::vector<AutoplayStep> steps;
    std::vector<std::string> including;
    // The caller's list may already hold faults from other plans; only new ones empty this plan.
    const size_t before = faults.size();
    ParsePlanInto(plan, displayName, faults, folder, including, steps);
    if (faults.size() != before) steps.clear();
    return steps;
}

std::vector<std::string> ValidateAutoplayContent(const std::string& root, const std::string& displayRoot) {
    namespace fs = std::filesystem;
    std::vector<std::string> faults;
    const fs::path dir = fs::path(root) / "autoplay";
    // Content without an autoplay folder is accepted and gives no faults.
    if (!fs::is_directory(dir)) return faults;
    std::vector<fs::path> files;
    // Plan parts (zones/DigPit.json) are checked on their own as well as where they are included.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directories are listed in no fixed order; sorting keeps the report the same from one run to
    // the next.
    std::sort(files.begin(), files.end());
    const AutoplayFolder folder{root, displayRoot};
    for (const fs::path& f : files) {
        const std::string shown = displayRoot + "/autoplay/" + fs::relative(f, dir).generic_string();
        Json j;
        std::string err;
        if (!SceneBuilder::ReadJson(f.string(), shown, j, err)) {
            faults.push_back(err);
            continue;
        }
        // The steps are thrown away, since only the faults matter here.
        ParseAutoplayPlan(j, shown, faults, folder);
    }
    // A fault of an included part is met again in every plan that includes it; it is told once.
    std::vector<std::string> told;
    // The first of each fault is kept, so the order of the files is preserved.
    for (std::string& fault : faults) {
        if (std::find(told.begin(), told.end(), fault) == told.end()) told.push_back(std::move(fault));
    }
    return told;
}

std::string AutoplayPlanPath(const std::string& contentRoot, int level) {
    // Level 3 gives "autoplay/level03.json" below the content root.
    return fmt::format("{}/autoplay/level{:02d}.json", contentRoot, level);
}

std::string AutoplayFreeModePlanPath(const std::string& contentRoot) { return contentRoot + "/autoplay/freemode.json"; }

int LevelProMachineIndex(Engine& engine) {
    for (ProSelectionFinalizer* slot : engine.FindObjectsOfType<ProSelectionFinalizer>(true)) {
        // A slot counts only if it is for a vehicle, its type has an index and it holds at least
        // two children to choose between. The first such slot decides.
        const int index = ProSelectionFinalizer::MachineIndex(slot->vehicleType);
        if (slot->isVehicle && index >= 0 && slot->GetTransform().ChildCount() >= 2) return index;
    }
    return -1;
}

namespace {

/// The pilot's whole run: the plan's steps, then the level's end and its dialog.
FrameTask<AutoplayResult> PlayPlan(Pilot& pilot, Engine& engine, int level, const AutoplayOptions& options) {
    AutoplayResult result;
    const FreeModeScript* free = FreeModeScript::instance.Get();
    const auto finishLine = [&] {
        result.elapsed = pilot.Elapsed();
        if (free) {
            result.zonesFinished = free->ZonesCompleted();
            result.line = result.won ? fmt::format("free mode: done in {:.1f} s, {} zones finished", result.elapsed, result.zonesFinished)
                                     : (pilot.Stopped() ? "free mode: not done: " : "free mode: failed: ") + result.error;
        } else if (result.won) result.line = fmt::format("level {}: won, {:.1f} s left, cash {}", level, result.secondsLeft, result.cash);
        else result.line = fmt::format("level {}: {}{}", level, result.ended ? "failed" : "not ended",
                                       result.error.empty() ? "" : ": " + result.error);
        return result;
    };

    const std::string path = !options.planPath.empty() ? options.planPath
                             : free                    ? AutoplayFreeModePlanPath(engine.Content().root)
                                                       : AutoplayPlanPath(engine.Content().root, level);
    const std::string shown = options.plan ? "plan" : "autoplay/" + std::filesystem::path(path).filename().string();
    Json plan;
    std::string err;
    std::vector<std::string> faults;
    if (options.plan) plan = *options.plan;
    else if (!SceneBuilder::ReadJson(path, shown, plan, err)) faults.push_back(err);
    const AutoplayFolder folder{engine.Content().root, ""};
    const std::vector<AutoplayStep> steps =
        faults.empty() ? ParseAutoplayPlan(plan, shown, faults, folder) : std::vector<AutoplayStep>{};
    if (!faults.empty()) {
        for (const auto& f : faults) pilot.Log(f);
        result.error = faults.front();
        co_return finishLine();
    }

    bool ok = !options.machine || pilot.PickMachine(*options.machine == AutoplayMachine::Pro);
    if (!ok) result.error = "machine: " + pilot.Failure();
    for (size_t i = 0; ok && i < steps.size() && !GamePlayScript::GameComplete; ++i) {
        const AutoplayStep& s = steps[i];
        if (s.skipWhen && pilot.Holds(*s.skipWhen)) continue;
        pilot.Log(fmt::format("step {} {} at {:.2f} s", i, s.kind, pilot.Elapsed()));
        ok = co_await (pilot.*FindStepKind(s.kind)->run)(s);
        if (pilot.Stopped()) {
            // The step was cut short from outside; whatever it reported is not its own fault.
            ok = false;
            result.error = fmt::format("step {} {}: {} after {:.1f} s", i, s.kind, pilot.StopReason(), pilot.Elapsed());
        } else if (!ok) {
            result.error = fmt::format("step {} {}: {}", i, s.kind, pilot.Failure());
        } else if (pilot.OutOfTime()) {
            ok = false;
            result.error = fmt::format("step {} {}: the run was stopped after {:.1f} s", i, s.kind, pilot.Elapsed());
        }
    }
    result.stepsDone = ok;
    if (!result.error.empty()) pilot.Log(result.error);
    pilot.ReleaseAll();
    if (free) {
        // Nothing ends in the free mode: the plan is the run.
        result.won = ok;
        co_return finishLine();
    }
    // A level whose countdown runs ends by itself; one that never started never will.
    if (options.finish) {
        while (!GamePlayScript::GameComplete && GamePlayScript::GameStart && !pilot.OutOfTime()) co_await pilot.Frame();
    }
    result.ended = GamePlayScript::GameComplete;
    if (!result.ended && result.error.empty() && pilot.Stopped()) {
        result.error = fmt::format("{} after {:.1f} s", pilot.StopReason(), pilot.Elapsed());
    }
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (result.ended && options.finish) {
        for (float t = 0.0f; hub && t < kResultWaitSeconds; t += kFrameSeconds) {
            if (IsShown(hub->CompleteDialog.Get()) || IsShown(hub->FailDialog.Get())) break;
            co_await pilot.Frame();
        }
    }
    result.won = result.ended && hub && IsShown(hub->CompleteDialog.Get());
    result.secondsLeft = GamePlayScript::currentTime;
    result.cash = DatabaseManager::GetCash();
    co_return finishLine();
}

}  // namespace

struct AutoplayRun::State {
    State(Engine& engine, int level, AutoplayOptions o)
        : options(std::move(o)), pilot(engine, level, options), task(PlayPlan(pilot, engine, level, options)) {}

    const AutoplayOptions options;
    Pilot pilot;
    FrameTask<AutoplayResult> task;
    bool started = false;
    std::optional<AutoplayResult> result;
};

AutoplayRun::AutoplayRun(Engine& engine, int level, AutoplayOptions options)
    : state(std::make_unique<State>(engine, level, std::move(options))) {}

AutoplayRun::~AutoplayRun() = default;

bool AutoplayRun::Step() {
    State& s = *state;
    if (s.result) return false;
    if (!s.started) {
        s.started = true;
        s.task.Handle().resume();  // up to the first frame the pilot waits for
    }
    if (!s.task.Done()) {
        s.pilot.StepFrame();
        s.pilot.Pending().resume();
    }
    if (!s.task.Done()) return true;
    s.result = s.task.TakeResult();
    return false;
}

const AutoplayResult& AutoplayRun::Result() const {
    static const AutoplayResult kRunning = [] {
        AutoplayResult r;
        r.line = "the run has not ended";
        return r;
    }();
    return state->result ? *state->result : kRunning;
}

AutoplayResult RunAutoplay(Engine& engine, int level, const AutoplayOptions& options) {
    AutoplayRun run(engine, level, options);
    while (run.Step()) {
    }
    return run.Result();
}

}  // namespace gb
