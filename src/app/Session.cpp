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
#include "game/frontend/LevelSelectionScript1.hpp"
#include "game/monetisation/HouseMessages.hpp"
#include "game/monetisation/NetworkPolicy.hpp"

namespace gb {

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

std::optional<std::string> StartLevel(Engine& engine, int level) {
    if (auto refused = LevelTable::RefuseToStart(engine, level)) return refused;
    const int before = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, level);
    LevelSelectionScript1::totalLevelsNum = kLevelCount;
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

int LevelOfFile(std::string_view file, std::string_view prefix) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (file.size() != prefix.size() + 7 || !file.starts_with(prefix) || !file.ends_with(".json")) return -1;
    const char tens = file[prefix.size()], ones = file[prefix.size() + 1];
    return digit(tens) && digit(ones) ? (tens - '0') * 10 + (ones - '0') : -1;
}

}  // namespace gb
