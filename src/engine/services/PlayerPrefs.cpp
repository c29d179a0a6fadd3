/*
 * Forwards each settings call to one SettingsStore, picked anew per call, so switching stores
 * takes effect at once and moves no values between them. The setters return nothing; a value the
 * store could not save still reads back during this run.
 */
#include "engine/services/PlayerPrefs.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

SettingsStore& MemoryStore() {
    static SettingsStore store;
    return store;
}

SettingsStore* current = nullptr;

}  // namespace

GB_STATIC_RESET([] {
    // Detached only, so the values in a set store stay as they are.
    current = nullptr;
    MemoryStore().OpenInMemory();
});

SettingsStore& PlayerPrefs::Store() { return current ? *current : MemoryStore(); }

void PlayerPrefs::SetStore(SettingsStore* store) { current = store; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().GetInt(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Store().HasKey(key); }

bool PlayerPrefs::Atomically(const std::function<void()>& body) { return Store().Atomically(body); }

// With lo 0 and hi 100, a stored 150 counts as 100, so a delta of -10 gives 90.
int PlayerPrefs::AddInt(const std::string& key, int64_t delta, int defaultValue, int lo, int hi) {
    return Store().AddInt(key, delta, defaultValue, lo, hi);
}

// Does nothing on the in-memory store, which has no file behind it.
void PlayerPrefs::Refresh(const std::string& key) { Store().Refresh(key); }

}  // namespace gb
