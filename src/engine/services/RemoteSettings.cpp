#include "engine/services/RemoteSettings.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/ContentFile.hpp"
#include "engine/core/ContentReader.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

nlohmann::json& Values() {
    static nlohmann::json values = nlohmann::json::object();
    return values;
}

// Adds the keys of `path` over the current ones. Returns the warning, "" when the file is sound.
std::string Merge(const std::string& path) {
    // The content files' rules: a regular file (never a FIFO that would block or a device that
    // never ends), a size cap and a nesting cap, each refusal named.
    nlohmann::json parsed;
    std::string error;
    if (!ContentFile::Read(path, "remote settings " + path, parsed, error)) return error + "; using the defaults";
    if (!parsed.is_object()) return "remote settings " + path + ": must be a JSON object of keys; using the defaults";
    for (auto& [key, value] : parsed.items()) Values()[key] = value;
    return "";
}

}  // namespace

GB_STATIC_RESET([] { Values() = nlohmann::json::object(); });

std::string RemoteSettings::Load(const std::string& shippedFile, const std::string& overrideFile) {
    Values() = nlohmann::json::object();
    std::string warnings;
    for (const std::string& path : {shippedFile, overrideFile}) {
        std::error_code ec;
        // A missing override is the usual case; anything else there (a link that leads to
        // itself, a folder that cannot be searched) is read and refused with its reason.
        if (path.empty() || (path == overrideFile && !std::filesystem::exists(path, ec) && !ec &&
                             !std::filesystem::is_symlink(path, ec))) {
            continue;
        }
        if (std::string warning = Merge(path); !warning.empty()) {
            Debug::Warning(warning);
            warnings += warning + "\n";
        }
    }
    return warnings;
}

nlohmann::json RemoteSettings::All() { return Values(); }

void RemoteSettings::Set(nlohmann::json values) { Values() = values.is_object() ? std::move(values) : nlohmann::json::object(); }

namespace {

/// The setting `key` read as a content field is, or `fallback` when it is absent or cannot be
/// read (then the reason is in `fault`).
template <class T, class... Bounds>
T ReadSetting(const std::string& key, T fallback, std::string& fault, Bounds... bounds) {
    std::vector<std::string> faults;
    ContentReader settings(Values(), "remote settings", faults);
    T value = fallback;
    if (settings.Optional(key).Read(value, bounds...)) return value;
    fault = faults.front();
    return fallback;
}

/// A setting with bounds: one out of them, or of the wrong type, is told and passed over.
template <class T>
T InRange(const std::string& key, T fallback, T lo, T hi) {
    std::string fault;
    const T value = ReadSetting(key, fallback, fault, NumberRange::From(lo, hi));
    if (!fault.empty()) Debug::Warning(fmt::format("{}; using {}", fault, fallback));
    return value;
}

}  // namespace

int RemoteSettings::GetInt(const std::string& key, int fallback) {
    std::string fault;
    return ReadSetting(key, fallback, fault);
}

float RemoteSettings::GetFloat(const std::string& key, float fallback) {
    std::string fault;
    return ReadSetting(key, fallback, fault);
}

int RemoteSettings::GetInt(const std::string& key, int fallback, int lo, int hi) { return InRange(key, fallback, lo, hi); }

float RemoteSettings::GetFloat(const std::string& key, float fallback, float lo, float hi) {
    return InRange(key, fallback, lo, hi);
}

bool RemoteSettings::GetBool(const std::string& key, bool fallback) {
    std::string fault;
    return ReadSetting(key, fallback, fault);
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& fallback) {
    std::string fault;
    return ReadSetting(key, fallback, fault);
}

}  // namespace gb
