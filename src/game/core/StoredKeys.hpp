#pragma once

#include <limits>
#include <string>

namespace gb {

/// The names of the values the game keeps in the settings store. They are the stored data of
/// every player, so a name here never changes.
namespace StoredKeys {

inline constexpr const char* kCurrentLevel = "C_Level";    ///< level being played, from 1
inline constexpr const char* kUnlockedLevels = "T_Levels";  ///< highest unlocked level, default 1
inline constexpr const char* kCash = "Cash";                ///< cash balance
inline constexpr const char* kSound = "sound";              ///< master volume, 0..1 (float)
inline constexpr const char* kAlreadyRated = "AlreadyRated";  ///< 1 once the rate prompt was answered
inline constexpr const char* kControls = "Controls";        ///< driving control scheme (ControlSchemeSelector)
inline constexpr const char* kPrivacy = "Privacy";          ///< 1 once the privacy notice was accepted
inline constexpr const char* kFirstRunDone = "g";           ///< 1 once the first start set the defaults
inline constexpr const char* kRateCount = "RateCont";       ///< main menu visits counted toward the rate prompt
inline constexpr const char* kSelectedVehicle = "SelectedVehicle";  ///< machine index chosen in the garage
inline constexpr const char* kProVehicle = "ProVehicle";    ///< the pro machine index chosen, when one was
inline constexpr const char* kFreeVehicle = "FreeVehicle";  ///< 1 when a regular machine was chosen
inline constexpr const char* kPremiumVehicle = "PremiumVehicle";  ///< 1 when a pro machine was chosen
inline constexpr const char* kAdsShown = "AdsShow";         ///< 1 once a level-end ad was asked for
inline constexpr const char* kRewardedAdNote = "a";         ///< a note written when a partner reward arrives
inline constexpr const char* kRenderQuality = "RenderQuality";  ///< drawing preset: 0 low, 1 medium, 2 high (default)
inline constexpr const char* kMusic = "music";              ///< music volume, 0..1 (float), on top of "sound"

/// "Vehicle<n>Status": 1 when the pro version of machine index `n` is owned.
inline std::string VehicleStatus(int n) { return "Vehicle" + std::to_string(n) + "Status"; }
/// "Vehicle<n>Pro": the pro marker written by `PrefsManger`.
inline std::string VehiclePro(int n) { return "Vehicle" + std::to_string(n) + "Pro"; }

}  // namespace StoredKeys

/// The zero-based index of a stored level number. The stored value may be anything a damaged or
/// edited store holds; the lowest integer stays the lowest instead of overflowing, so it is
/// refused as out of range like any other bad number.
inline int ZeroBasedLevel(int storedLevel) {
    return storedLevel == std::numeric_limits<int>::min() ? storedLevel : storedLevel - 1;
}

/// The level after a stored level number, stopping at the highest integer instead of overflowing.
inline int NextLevel(int storedLevel) {
    return storedLevel == std::numeric_limits<int>::max() ? storedLevel : storedLevel + 1;
}

}  // namespace gb
