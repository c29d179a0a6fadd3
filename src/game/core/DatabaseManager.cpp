#include "game/core/DatabaseManager.hpp"

#include <cstdint>
#include <limits>

#include "engine/services/PlayerPrefs.hpp"

namespace gb {

namespace {

// The balance is a 32-bit integer; a sum past either end would wrap a rich player's cash into a
// huge debt (or the reverse), so it stops at the end of the range instead.
int Saturate(int64_t value) {
    constexpr int64_t lo = std::numeric_limits<int>::min();
    constexpr int64_t hi = std::numeric_limits<int>::max();
    return static_cast<int>(value < lo ? lo : value > hi ? hi : value);
}

}  // namespace

int DatabaseManager::GetCash() { return PlayerPrefs::GetInt(kCashKey); }

void DatabaseManager::SetCash(int newCash) {
    PlayerPrefs::SetInt(kCashKey, Saturate(int64_t(GetCash()) + newCash));
}

void DatabaseManager::DeductCash(int newCash) {
    PlayerPrefs::SetInt(kCashKey, Saturate(int64_t(GetCash()) - newCash));
}

}  // namespace gb
