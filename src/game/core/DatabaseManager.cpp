#include "game/core/DatabaseManager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/services/PlayerPrefs.hpp"

namespace gb {

namespace {

constexpr int kMaxCash = std::numeric_limits<int>::max();

}  // namespace

int DatabaseManager::GetCash() {
    // Another game or driver on the same data folder may have changed the balance since.
    PlayerPrefs::Refresh(kCashKey);
    return std::max(PlayerPrefs::GetInt(kCashKey), 0);
}

void DatabaseManager::SetCash(int newCash) {
    // Read, change and write in one transaction on the store itself: a second process paying at
    // the same moment adds to this sum instead of overwriting it.
    PlayerPrefs::AddInt(kCashKey, newCash, 0, 0, kMaxCash);
}

void DatabaseManager::DeductCash(int newCash) { PlayerPrefs::AddInt(kCashKey, -int64_t{newCash}, 0, 0, kMaxCash); }

}  // namespace gb
