/*
 * Keeps the chosen preset index in a file-local variable that starts at 3, "High", and changes
 * only to valid indices of Names().
 */
#include "game/core/QualitySettings.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

namespace {

int level = QualitySettings::kDefaultLevel;
GB_STATIC_RESET([] { level = QualitySettings::kDefaultLevel; });

}  // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names = {"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    return names;
}

int QualitySettings::GetQualityLevel() { return level; }

void QualitySettings::SetQualityLevel(int value) {
    // With six names, 0 to 5 are accepted; -1 or 6 keeps the current level.
    if (value >= 0 && value < static_cast<int>(Names().size())) level = value;
}

}  // namespace gb
