#include "app/Autoplay.hpp"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/SceneBuilder.hpp"

namespace gb {

namespace {

[[maybe_unused]] const char* KindName(AutoplayStep::Kind k) {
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
            r.String("path", s.path, true);
        } else if (kind == "drive_to") {
            s.kind = AutoplayStep::Kind::DriveTo;
            s.timeout = 240.0f;
            r.String("tag", s.tag, false);
            r.String("path", s.path, false);
            if (r.Has("tag") == r.Has("path")) r.Fault("", "give exactly one of \"tag\" and \"path\"");
            r.Number("stop_within", s.stopWithin, false, false);
            r.Number("max_kmh", s.maxKmh, false, false);
        } else if (kind == "hold" || kind == "wait") {
            s.kind = kind == "hold" ? AutoplayStep::Kind::Hold : AutoplayStep::Kind::Wait;
            r.Number("seconds", s.seconds, true, true);
        } else if (kind == "wait_until") {
            s.kind = AutoplayStep::Kind::WaitUntil;
            s.timeout = 30.0f;
            r.Bool("complete", s.complete);
            if (r.Has("active")) r.String("active", s.path, true);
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

}  // namespace gb
