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
    /// Every value, as read (a recording keeps them, so its replay reads the same).
    static nlohmann::json All();
    /// Replaces every value (tests, and a run without files).
    static void Set(nlohmann::json values);

    /// The value of `key`, or `fallback` when it is missing or of another type.
    static int GetInt(const std::string& key, int fallback);
    static float GetFloat(const std::string& key, float fallback);
    static bool GetBool(const std::string& key, bool fallback);
    static std::string GetString(const std::string& key, const std::string& fallback);
    /// The number at `key` when it lies within `lo`..`hi`; otherwise (missing, another type, out
    /// of range, not a number) `fallback`, with a warning naming the key and the range when a
    /// value was given. Remote numbers are checked as content numbers are.
    static int GetInt(const std::string& key, int fallback, int lo, int hi);
    static float GetFloat(const std::string& key, float fallback, float lo, float hi);
};

}  // namespace gb
