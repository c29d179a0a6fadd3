#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/services/SettingsStore.hpp"

namespace gb {

/// The settings store as game code sees it: integers, floats and texts by key, every write kept
/// between runs. A read of an absent key, or of a key holding another type, gives the default.
/// Until the app sets a store, values live in a process-wide in-memory store; a static-state
/// reset empties it and detaches any set store, so each test starts from a first run.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    /// Runs `body` as one store transaction: its writes are kept together or not at all, and
    /// every value it reads is read afresh (see SettingsStore::Atomically).
    static bool Atomically(const std::function<void()>& body);
    /// Adds `delta` to the stored integer at `key` in one transaction, stopping at `lo` and `hi`.
    static int AddInt(const std::string& key, int64_t delta, int defaultValue, int lo, int hi);
    /// Reads `key` afresh from the file, so that another process's write is seen.
    static void Refresh(const std::string& key);

    /// Routes every call to `store` (not owned; it must outlive its use), or back to the
    /// in-memory store when nullptr.
    static void SetStore(SettingsStore* store);
    /// The store calls go to.
    static SettingsStore& Store();
};

}  // namespace gb
