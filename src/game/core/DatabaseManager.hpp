#pragma once

#include "game/core/StoredKeys.hpp"

namespace gb {

/// The player's cash balance. It lives in the settings store alone (key "Cash") and is read
/// afresh on every call; this class has no instances and no state. The balance stays within
/// 0 and the largest 32-bit integer: a change past either end stops there instead of wrapping.
class DatabaseManager final {
public:
    DatabaseManager() = delete;

    /// The stored balance, 0 when none is stored (or a negative one was).
    static int GetCash();
    /// Adds `newCash` to the stored balance (a negative amount lowers it). Despite the name it
    /// never replaces the balance.
    static void SetCash(int newCash);
    /// Takes `newCash` from the stored balance; the balance stops at 0.
    static void DeductCash(int newCash);

    /// The stored key of the balance.
    static constexpr const char* kCashKey = StoredKeys::kCash;
};

}  // namespace gb
