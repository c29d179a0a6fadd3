#include "engine/services/RemoteSettings.hpp"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/ContentFile.hpp"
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

int RemoteSettings::GetInt(const std::string& key, int fallback) {
    const auto it = Values().find(key);
    if (it == Values().end() || !it->is_number_integer()) return fallback;
    const auto value = it->get<long long>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

float RemoteSettings::GetFloat(const std::string& key, float fallback) {
    const auto it = Values().find(key);
    return it != Values().end() && it->is_number() ? it->get<float>() : fallback;
}

namespace {

template <class T>
T InRange(const std::string& key, T fallback, T lo, T hi) {
    const auto it = Values().find(key);
    if (it == Values().end()) return fallback;
    if (it->is_number()) {
        const double value = it->get<double>();
        if (value >= static_cast<double>(lo) && value <= static_cast<double>(hi) &&
            (!std::is_integral_v<T> || it->is_number_integer() || it->is_number_unsigned())) {
            return static_cast<T>(value);
        }
    }
    Debug::Warning(fmt::format("remote settings: {} is {}; it must be a number from {} to {}; using {}", key, it->dump(),
                               lo, hi, fallback));
    return fallback;
}

}  // namespace

int RemoteSettings::GetInt(const std::string& key, int fallback, int lo, int hi) { return InRange(key, fallback, lo, hi); }

float RemoteSettings::GetFloat(const std::string& key, float fallback, float lo, float hi) {
    return InRange(key, fallback, lo, hi);
}

bool RemoteSettings::GetBool(const std::string& key, bool fallback) {
    const auto it = Values().find(key);
    return it != Values().end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& fallback) {
    const auto it = Values().find(key);
    return it != Values().end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace gb
