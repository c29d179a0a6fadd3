#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class SettingsStore;
class LocalAnalytics;
class LocalLinks;
class LocalAds;

/// Number of levels of the game.
inline constexpr int kLevelCount = 26;

/// The desktop services of one run: the settings file, the analytics log and links, all in the
/// data folder. Set up before the first scene loads and torn down after the engine.
class Session {
public:
    /// Opens the services in `dataDir`; `report` receives what the player should be told (a
    /// damaged settings file that was moved aside, a folder that cannot be written).
    Session(const std::string& dataDir, const std::function<void(const std::string&)>& report);
    ~Session();

    const std::string& DataDir() const { return dataDir; }

private:
    std::string dataDir;
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<LocalAnalytics> analytics;
    std::unique_ptr<LocalLinks> links;
    std::vector<std::unique_ptr<LocalAds>> ads;  // one per ad network
};

/// Starts level `level` as the level selection screen would: stores "C_Level", sets the level
/// total and loads "GamePlay" now. Returns what went wrong, if anything: a level outside the
/// game or not built yet is refused before anything loads.
std::optional<std::string> StartLevel(Engine& engine, int level);

/// Starts level `level` as a player does from the level selection screen: chooses the level,
/// presses its Next button, then the garage's regular or pro button, and loads "GamePlay" as
/// the garage does once its loading panel is up. The pro version must be owned in the store.
/// Returns what went wrong, if anything; a refused start changes nothing stored. Content
/// without a level selection scene starts the regular machine as StartLevel does.
std::optional<std::string> StartLevelFromGarage(Engine& engine, int level, bool pro);

/// The level number of a file named `<prefix>NN.json` (two digits: "Level03.json" with prefix
/// "Level" is 3), or -1 for any other name.
int LevelOfFile(std::string_view file, std::string_view prefix);

}  // namespace gb
