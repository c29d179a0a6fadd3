#include "app/Session.hpp"

#include <filesystem>
#include <utility>

#include <fmt/format.h>

#include "app/LevelTable.hpp"
#include "engine/core/ContentDirectory.hpp"
#include "engine/services/Ads.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/DataDirectory.hpp"
#include "engine/services/Links.hpp"
#include "engine/services/LocalAds.hpp"
#include "engine/services/LocalAnalytics.hpp"
#include "engine/services/LocalLinks.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/frontend/OptionsScript.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "engine/services/SettingsStore.hpp"
#include "game/core/SceneNames.hpp"
#include "game/core/StoredKeys.hpp"
#include "engine/ui/Button.hpp"
#include "game/frontend/LevelSelectionScript1.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "game/monetisation/HouseMessages.hpp"
#include "game/monetisation/NetworkPolicy.hpp"

namespace gb {

namespace {

// Where the player taps on the way from the level selection into a level.
constexpr const char* kLevelScreenPath = "/LevelScreen";
constexpr const char* kLevelNextButton = "/Canvas/LevelPanel/Footer/Next";
constexpr const char* kGarageRegularButton = "/Canvas/Garage_UI/BottomBar/PlayRegular";
constexpr const char* kGarageProButton = "/Canvas/Garage_UI/BottomBar/PlayPro";

}  // namespace

Session::Session(const std::string& dir, const std::function<void(const std::string&)>& report) : dataDir(dir) {
    store = std::make_unique<SettingsStore>();
    const SettingsOpenStatus status = store->Open(SettingsPath(dataDir));
    if (!status.message.empty()) report(status.message);
    PlayerPrefs::SetStore(store.get());
    OptionsScript::ApplyStored();
    analytics = std::make_unique<LocalAnalytics>((std::filesystem::path(dataDir) / LocalAnalytics::kFileName).string());
    Analytics::Set(analytics.get());
    // No play log before the player has accepted the privacy notice.
    Analytics::SetGate([] { return NetworkPolicy::ConsentGiven(); });
    links = std::make_unique<LocalLinks>();
    Links::Set(links.get());
    RemoteSettings::Load((std::filesystem::path(ContentDirectory()) / RemoteSettings::kFileName).string(),
                         (std::filesystem::path(dataDir) / RemoteSettings::kFileName).string());
    const char* readyKeys[kAdNetworkCount] = {"MobileAdsReady", "EngineAdsReady", "PartnerAdsReady"};
    // Read once for every network, so a value out of range is told once. A video of more than ten
    // minutes, or one that never ends, is no setting a player could want.
    const LocalAds::Settings defaults;
    const float videoSeconds = RemoteSettings::GetFloat("AdVideoSeconds", defaults.videoSeconds, 0.05f, 600.0f);
    const float closableAfter =
        RemoteSettings::GetFloat("InterstitialClosableAfter", defaults.interstitialClosableAfter, 0.0f, 600.0f);
    for (int n = 0; n < kAdNetworkCount; ++n) {
        LocalAds::Settings settings;
        settings.ready = RemoteSettings::GetBool(readyKeys[n], true);
        settings.videoSeconds = videoSeconds;
        settings.interstitialClosableAfter = closableAfter;
        settings.promotionsHere = [] { return HouseMessages::PromotionsHere(); };
        ads.push_back(std::make_unique<LocalAds>(std::move(settings)));
        Ads::Set(static_cast<AdNetwork>(n), ads.back().get());
    }
}

Session::~Session() {
    for (int n = 0; n < kAdNetworkCount; ++n) Ads::Set(static_cast<AdNetwork>(n), nullptr);
    Links::Set(nullptr);
    Analytics::SetGate(nullptr);
    Analytics::Set(nullptr);
    PlayerPrefs::SetStore(nullptr);
}

namespace {

/// Loads the gameplay scene for the stored level; restores "C_Level" to `before` when the
/// scene reports it cannot build the level.
std::optional<std::string> LoadGamePlay(Engine& engine, int before) {
    // What the scene reports of the level it builds (a broken template, a level without a
    // machine) refuses the start, as a file that cannot be read does.
    std::optional<std::string> reported;
    auto previous = std::exchange(engine.onLoadError, [&reported](const std::string& e) {
        if (!reported) reported = e;
    });
    auto error = engine.LoadSceneNow(kGamePlayScene);
    engine.onLoadError = std::move(previous);
    if (!error) error = std::move(reported);
    if (error) PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, before);  // a refused start changes nothing stored
    return error;
}

/// Presses the button at `path` of the active scene as a tap would; false when it is missing,
/// hidden or not interactable.
bool PressButton(Engine& engine, const char* path) {
    GameObject* object = engine.Find(path);
    Button* button = object && object->IsActiveInHierarchy() ? object->GetComponent<Button>() : nullptr;
    return button && button->Press();
}

}  // namespace

std::optional<std::string> StartLevel(Engine& engine, int level) {
    if (auto refused = LevelTable::RefuseToStart(engine, level)) return refused;
    const int before = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, level);
    LevelSelectionScript1::totalLevelsNum = kLevelCount;
    return LoadGamePlay(engine, before);
}

std::optional<std::string> StartLevelFromGarage(Engine& engine, int level, bool pro) {
    if (auto refused = LevelTable::RefuseToStart(engine, level)) return refused;
    const int before = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    LevelSelectionScript1::totalLevelsNum = kLevelCount;
    const auto refuse = [&](std::string why) -> std::optional<std::string> {
        PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, before);
        return why;
    };
    // A content folder without the front end (a level being made) starts its regular machine
    // straight away; the pro one is only ever picked in the garage.
    if (!pro && !std::filesystem::exists(engine.Content().ScenePath(kLevelSelectionScene))) {
        return StartLevel(engine, level);
    }
    if (auto err = engine.LoadSceneNow(kLevelSelectionScene)) return refuse("the garage cannot open: " + *err);
    GameObject* screenObject = engine.Find(kLevelScreenPath);
    LevelSelectionScript1* screen = screenObject ? screenObject->GetComponent<LevelSelectionScript1>() : nullptr;
    if (!screen) return refuse(fmt::format("the level selection has no {}", kLevelScreenPath));
    screen->ChooseLevel(level, false);
    if (!PressButton(engine, kLevelNextButton)) return refuse(fmt::format("cannot press {}", kLevelNextButton));
    const char* pick = pro ? kGarageProButton : kGarageRegularButton;
    // A level without a pro version skips the garage: its Next button is already on the way in.
    if (!PressButton(engine, pick) && pro) return refuse(fmt::format("the garage cannot press {} (is the pro version owned?)", pick));
    if (VehicleSelectionScript::isProVehicle != pro) {
        return refuse(fmt::format("the garage did not pick the {} machine (is it owned?)", pro ? "pro" : "regular"));
    }
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, level);
    return LoadGamePlay(engine, before);
}

int LevelOfFile(std::string_view file, std::string_view prefix) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The 7 is two digits plus ".json". "Level03.json" has 12 characters and a prefix of 5, so the
    // digits sit at 5 and 6 and give 3; "Level3.json" is one short and gives -1.
    if (file.size() != prefix.size() + 7 || !file.starts_with(prefix) || !file.ends_with(".json")) return -1;
    const char tens = file[prefix.size()], ones = file[prefix.size() + 1];
    return digit(tens) && digit(ones) ? (tens - '0') * 10 + (ones - '0') : -1;
}

}  // namespace gb
