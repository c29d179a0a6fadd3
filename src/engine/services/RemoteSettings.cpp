/*
 * Holds one process-wide JSON object that the typed getters read. Load empties it and merges the
 * shipped file, then the override, so the later file wins; Set replaces it whole. It stays an
 * object throughout, which lets the getters look keys up without checking.
 */
#include "engine/services/RemoteSettings.hpp"

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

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
    std::ifstream in(path, std::ios::binary);
    if (!in) return "remote settings " + path + ": cannot be read; using the defaults";
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value to test for.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) return "remote settings " + path + ": not valid JSON; using the defaults";
    if (!parsed.is_object()) return "remote settings " + path + ": must be a JSON object of keys; using the defaults";
    // Merging is by top-level key: an override of {"a":{"y":2}} replaces a shipped {"a":{"x":1}}
    // entirely, and "x" is gone.
    for (auto& [key, value] : parsed.items()) Values()[key] = value;
    return "";
}

}  // namespace

GB_STATIC_RESET([] { Values() = nlohmann::json::object(); });

std::string RemoteSettings::Load(const std::string& shippedFile, const std::string& overrideFile) {
    Values() = nlohmann::json::object();
    std::string warnings;
    for (const std::string& path : {shippedFile, overrideFile}) {
        // An absent override is normal and skipped quietly, while an absent shipped file reaches
        // Merge and gets a warning.
        if (path.empty() || (path == overrideFile && !std::filesystem::exists(path))) continue;
        if (std::string warning = Merge(path); !warning.empty()) {
            Debug::Warning(warning);
            warnings += warning + "\n";
        }
    }
    return warnings;
}

void RemoteSettings::Set(nlohmann::json values) { Values() = values.is_object() ? std::move(values) : nlohmann::json::object(); }

int RemoteSettings::GetInt(const std::string& key, int fallback) {
    const auto it = Values().find(key);
    // A number written as 5.0 is a float in JSON, so it gives the fallback here.
    if (it == Values().end() || !it->is_number_integer()) return fallback;
    const auto value = it->get<long long>();
    // Out of range gives the fallback, not a wrapped value: 3000000000 is above the int maximum of
    // 2147483647.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(value);
}

float RemoteSettings::GetFloat(const std::string& key, float fallback) {
    const auto it = Values().find(key);
    // Integers are accepted too, so a value written as 2 reads as 2.0f.
    return it != Values().end() && it->is_number() ? it->get<float>() : fallback;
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
