#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace gb {

/// Values configured outside the game (ad priorities and switches, the local ad services'
/// readiness): the shipped file in the content folder, with any key overridden by the file of the
/// same name in the data folder. Until `Load`, and after a static-state reset, every key is
/// missing and every read answers its default.
class RemoteSettings {
public:
    static constexpr const char* kFileName = "remote-settings.json";

    /// Reads `shippedFile`, then `overrideFile` when it exists. A file that is not a JSON object
    /// gets one warning naming it and what is wrong, and adds no values. Returns the warnings.
    static std::string Load(const std::string& shippedFile, const std::string& overrideFile);
    /// Replaces every value (tests, and a run without files).
    static void Set(nlohmann::json values);

    /// The value of `key`, or `fallback` when it is missing or of another type.
    static int GetInt(const std::string& key, int fallback);
    static float GetFloat(const std::string& key, float fallback);
    static bool GetBool(const std::string& key, bool fallback);
    static std::string GetString(const std::string& key, const std::string& fallback);
};

}  // namespace gb
