#include "app/Autoplay.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/SceneBuilder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

namespace {

const char* KindName(AutoplayStep::Kind k) {
    switch (k) {
        case AutoplayStep::Kind::Press: return "press";
        case AutoplayStep::Kind::DriveTo: return "drive_to";
        case AutoplayStep::Kind::Hold: return "hold";
        case AutoplayStep::Kind::Wait: return "wait";
        case AutoplayStep::Kind::WaitUntil: return "wait_until";
    }
    return "?";
}

/// Reads the keys of one step, reporting each wrong one under its pointer.
class StepReader {
public:
    StepReader(const Json& j, std::string pointer, const std::string& file, std::vector<std::string>& faults)
        : j(j), pointer(std::move(pointer)), file(file), faults(faults) {}

    void Fault(const std::string& key, const std::string& reason) {
        faults.push_back(file + ": " + pointer + (key.empty() ? "" : "/" + key) + ": " + reason);
        ok = false;
    }
    bool Has(const char* key) const { return j.contains(key); }
    void String(const char* key, std::string& out, bool required) {
        used.push_back(key);
        if (!j.contains(key)) {
            if (required) Fault("", std::string("missing \"") + key + "\"");
            return;
        }
        if (!j[key].is_string() || j[key].get<std::string>().empty()) return Fault(key, "expected a non-empty string");
        out = j[key].get<std::string>();
    }
    /// An object path from the top of the scene: "/Canvas/HUD/StartButton".
    void Path(const char* key, std::string& out, bool required) {
        String(key, out, required);
        if (!out.empty() && out.front() != '/') {
            out.clear();
            Fault(key, "expected a path from the top of the scene, starting with \"/\"");
        }
    }
    void Number(const char* key, float& out, bool required, bool allowZero) {
        used.push_back(key);
        if (!j.contains(key)) {
            if (required) Fault("", std::string("missing \"") + key + "\"");
            return;
        }
        const Json& v = j[key];
        if (!v.is_number()) return Fault(key, "expected a number");
        const double d = v.get<double>();
        if (!(allowZero ? d >= 0.0 : d > 0.0) || d > 1e6) {
            return Fault(key, allowZero ? "expected a number of 0 or more" : "expected a number above 0");
        }
        out = static_cast<float>(d);
    }
    void Bool(const char* key, bool& out) {
        used.push_back(key);
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) return Fault(key, "expected true or false");
        out = j[key].get<bool>();
    }
    void RejectUnknown() {
        for (const auto& [key, value] : j.items()) {
            if (std::find(used.begin(), used.end(), key) == used.end()) Fault(key, "unknown key for this step");
        }
    }
    bool Ok() const { return ok; }

private:
    const Json& j;
    std::string pointer;
    const std::string& file;
    std::vector<std::string>& faults;
    std::vector<std::string> used{"do"};
    bool ok = true;
};

}  // namespace

std::vector<AutoplayStep> ParseAutoplayPlan(const Json& plan, const std::string& displayName,
                                            std::vector<std::string>& faults) {
    std::vector<AutoplayStep> steps;
    const size_t before = faults.size();
    if (!plan.is_array()) {
        faults.push_back(displayName + ": /: expected a list of steps");
        return {};
    }
    if (plan.empty()) faults.push_back(displayName + ": /: the plan has no steps");
    for (size_t i = 0; i < plan.size(); ++i) {
        const std::string pointer = "/" + std::to_string(i);
        const Json& j = plan[i];
        if (!j.is_object()) {
            faults.push_back(displayName + ": " + pointer + ": expected a step object");
            continue;
        }
        StepReader r(j, pointer, displayName, faults);
        if (!j.contains("do") || !j["do"].is_string()) {
            r.Fault("", "missing \"do\" (press, drive_to, hold, wait or wait_until)");
            continue;
        }
        const std::string kind = j["do"].get<std::string>();
        AutoplayStep s;
        if (kind == "press") {
            s.kind = AutoplayStep::Kind::Press;
            s.timeout = 30.0f;
            r.Path("path", s.path, true);
        } else if (kind == "drive_to") {
            s.kind = AutoplayStep::Kind::DriveTo;
            s.timeout = 240.0f;
            r.String("tag", s.tag, false);
            r.Path("path", s.path, false);
            if (r.Has("tag") == r.Has("path")) r.Fault("", "give exactly one of \"tag\" and \"path\"");
            r.Number("stop_within", s.stopWithin, false, false);
            r.Number("max_kmh", s.maxKmh, false, false);
            r.Bool("through", s.through);
        } else if (kind == "hold" || kind == "wait") {
            s.kind = kind == "hold" ? AutoplayStep::Kind::Hold : AutoplayStep::Kind::Wait;
            r.Number("seconds", s.seconds, true, true);
        } else if (kind == "wait_until") {
            s.kind = AutoplayStep::Kind::WaitUntil;
            s.timeout = 30.0f;
            r.Bool("complete", s.complete);
            if (r.Has("active")) r.Path("active", s.path, true);
            if (r.Has("complete") && !s.complete) r.Fault("complete", "only true can be waited for");
            if (s.complete == r.Has("active")) r.Fault("", "give exactly one of \"complete\": true and \"active\"");
        } else {
            r.Fault("do", "unknown step \"" + kind + "\" (press, drive_to, hold, wait or wait_until)");
            continue;
        }
        if (s.kind != AutoplayStep::Kind::Hold && s.kind != AutoplayStep::Kind::Wait) {
            r.Number("timeout", s.timeout, false, false);
        }
        r.RejectUnknown();
        if (r.Ok()) steps.push_back(std::move(s));
    }
    if (faults.size() != before) steps.clear();
    return steps;
}

std::vector<std::string> ValidateAutoplayContent(const std::string& root, const std::string& displayRoot) {
    namespace fs = std::filesystem;
    std::vector<std::string> faults;
    const fs::path dir = fs::path(root) / "autoplay";
    if (!fs::is_directory(dir)) return faults;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        const std::string shown = displayRoot + "/autoplay/" + f.filename().string();
        Json j;
        std::string err;
        if (!SceneBuilder::ReadJson(f.string(), shown, j, err)) {
            faults.push_back(err);
            continue;
        }
        ParseAutoplayPlan(j, shown, faults);
    }
    return faults;
}

std::string AutoplayPlanPath(const std::string& contentRoot, int level) {
    return fmt::format("{}/autoplay/level{:02d}.json", contentRoot, level);
}

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kResultWaitSeconds = 20.0f;  // longest path from the end of a level to its dialog

/// Presses the player's controls and steps the engine one frame at a time.
class Pilot {
public:
    Pilot(Engine& engine, const AutoplayOptions& options) : engine(engine), options(options) {}

    float Elapsed() const { return elapsed; }
    bool OutOfTime() const { return stopped || elapsed >= options.maxSeconds; }

    void Frame() {
        if (options.frame) {
            stopped = stopped || !options.frame();
        } else {
            engine.Frame(kFrameSeconds);
        }
        elapsed += kFrameSeconds;
    }

    void Log(const std::string& line) const {
        if (options.log) options.log(line);
    }

    /// Holds exactly the given driving buttons.
    void Drive(bool throttle, bool brake, bool left, bool right) {
        Set(DrivingButtonRole::Throttle, throttle);
        Set(DrivingButtonRole::Brake, brake);
        Set(DrivingButtonRole::Left, left);
        Set(DrivingButtonRole::Right, right);
    }
    void ReleaseAll() { Drive(false, false, false, false); }

    bool Press(const AutoplayStep& s) {
        for (float t = 0.0f; t < s.timeout && !OutOfTime(); t += kFrameSeconds) {
            GameObject* o = engine.Find(s.path);
            Button* b = o ? o->GetComponent<Button>() : nullptr;
            if (b && b->IsUsable() && b->Press()) {
                Frame();
                return true;
            }
            Frame();
        }
        Log("press " + s.path + ": no usable button there");
        return false;
    }

    bool DriveTo(const AutoplayStep& s) {
        for (float t = 0.0f; t < s.timeout && !OutOfTime(); t += kFrameSeconds) {
            GameObject* target = s.tag.empty() ? engine.Find(s.path) : engine.FindWithTag(s.tag);
            VehicleController* vehicle = VehicleController::FindDriven();
            if (!target || !vehicle) {
                ReleaseAll();
                Frame();
                continue;
            }
            const Transform& car = vehicle->GetTransform();
            Vec3 toTarget = target->GetTransform().Position() - car.Position();
            toTarget.y = 0.0f;
            const float distance = glm::length(toTarget);
            const float kmh = vehicle->ForwardSpeed();
            if (distance <= s.stopWithin && (s.through || std::abs(kmh) < 1.0f)) {
                if (!s.through) ReleaseAll();
                Log(fmt::format("drive_to: reached, {:.1f} m", distance));
                return true;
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
            Drive(throttle, brake, steerError < -1.0f, steerError > 1.0f);
            Frame();
        }
        ReleaseAll();
        Log("drive_to: did not reach the target in time");
        return false;
    }

    void Hold(float seconds) {
        for (float t = 0.0f; t < seconds && !OutOfTime(); t += kFrameSeconds) {
            VehicleController* vehicle = VehicleController::FindDriven();
            const bool rolling = vehicle && vehicle->ForwardSpeed() > 0.3f;
            Drive(false, rolling, false, false);
            Frame();
        }
        ReleaseAll();
    }

    void Wait(float seconds) {
        for (float t = 0.0f; t < seconds && !OutOfTime(); t += kFrameSeconds) Frame();
    }

    bool WaitUntil(const AutoplayStep& s) {
        for (float t = 0.0f; t < s.timeout && !OutOfTime(); t += kFrameSeconds) {
            if (s.complete ? GamePlayScript::GameComplete : IsShown(s.path)) return true;
            Frame();
        }
        Log("wait_until: timed out");
        return false;
    }

    bool IsShown(const std::string& path) const {
        GameObject* o = engine.Find(path);
        return o && o->IsActiveInHierarchy();
    }

private:
    void Set(DrivingButtonRole role, bool pressed) {
        if (DrivingButton* b = DrivingButton::Find(role)) b->SetPressed(pressed);
    }

    Engine& engine;
    const AutoplayOptions& options;
    float elapsed = 0.0f;
    bool stopped = false;
};

bool IsShown(const Ref<GameObject>& o) { return o && o->IsActiveInHierarchy(); }

}  // namespace

AutoplayResult RunAutoplay(Engine& engine, int level, const AutoplayOptions& options) {
    AutoplayResult result;
    result.line = fmt::format("level {}: failed", level);
    const std::string path = options.planPath.empty() ? AutoplayPlanPath(engine.Content().root, level) : options.planPath;
    const std::string shown = "autoplay/" + std::filesystem::path(path).filename().string();
    Json plan;
    std::string err;
    std::vector<std::string> faults;
    if (!SceneBuilder::ReadJson(path, shown, plan, err)) faults.push_back(err);
    const std::vector<AutoplayStep> steps = faults.empty() ? ParseAutoplayPlan(plan, shown, faults) : std::vector<AutoplayStep>{};
    Pilot pilot(engine, options);
    for (const auto& f : faults) pilot.Log(f);
    if (!faults.empty()) return result;

    for (size_t i = 0; i < steps.size() && !GamePlayScript::GameComplete; ++i) {
        const AutoplayStep& s = steps[i];
        pilot.Log(fmt::format("step {} {} at {:.2f} s", i, KindName(s.kind), pilot.Elapsed()));
        bool ok = true;
        switch (s.kind) {
            case AutoplayStep::Kind::Press: ok = pilot.Press(s); break;
            case AutoplayStep::Kind::DriveTo: ok = pilot.DriveTo(s); break;
            case AutoplayStep::Kind::Hold: pilot.Hold(s.seconds); break;
            case AutoplayStep::Kind::Wait: pilot.Wait(s.seconds); break;
            case AutoplayStep::Kind::WaitUntil: ok = pilot.WaitUntil(s); break;
        }
        if (!ok) break;
    }
    pilot.ReleaseAll();
    // A level whose countdown runs ends by itself; one that never started never will.
    while (!GamePlayScript::GameComplete && GamePlayScript::GameStart && !pilot.OutOfTime()) pilot.Frame();
    if (!GamePlayScript::GameComplete) return result;

    GamePlayScript* hub = GamePlayScript::instance.Get();
    for (float t = 0.0f; hub && t < kResultWaitSeconds; t += kFrameSeconds) {
        if (IsShown(hub->CompleteDialog) || IsShown(hub->FailDialog)) break;
        pilot.Frame();
    }
    result.won = hub && IsShown(hub->CompleteDialog);
    result.secondsLeft = GamePlayScript::currentTime;
    result.cash = DatabaseManager::GetCash();
    if (result.won) result.line = fmt::format("level {}: won, {:.1f} s left, cash {}", level, result.secondsLeft, result.cash);
    return result;
}

}  // namespace gb
