#pragma once

#include <string>
#include <vector>

namespace gb {

/// The graphics quality presets of the game, lowest first, and the one in use. The renderer
/// reads the level; the settings panel sets it. The level lasts for the run.
class QualitySettings final {
public:
    QualitySettings() = delete;

    /// The level at program start.
    static constexpr int kDefaultLevel = 3;

    /// The preset names, lowest first: "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
    static const std::vector<std::string>& Names();
    /// The preset in use, an index into Names().
    static int GetQualityLevel();
    /// Selects a preset; a level outside Names() is ignored.
    static void SetQualityLevel(int level);
};

}  // namespace gb
