#include "game/monetisation/PartnerAdsNet_GP.hpp"

#include <charconv>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/AudioListener.hpp"
#include "engine/services/Ads.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/SceneNames.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/monetisation/AdsIds_GP.hpp"
#include "game/monetisation/Data_GP.hpp"

namespace gb {

int PartnerAdsNet_GP::count = 0;
int PartnerAdsNet_GP::MenuSceneName = 1;
int PartnerAdsNet_GP::rewardedLoads = 0;
std::string PartnerAdsNet_GP::sdkKey;
GB_STATIC_RESET([] {
    PartnerAdsNet_GP::sdkKey.clear();
    PartnerAdsNet_GP::count = 0;
    PartnerAdsNet_GP::rewardedLoads = 0;
    PartnerAdsNet_GP::MenuSceneName = 1;
});

namespace {

constexpr int kMaxLoadRetries = 100;

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t i = text.find(at); i != std::string::npos; i = text.find(at, from)) {
        parts.push_back(text.substr(from, i - from));
        from = i + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

/// The build index of the active scene: its place in the list of scenes the game loads.
int ActiveSceneIndex() {
    if (!Engine::HasCurrent()) return -1;
    const std::string& name = Engine::Current().ActiveScene().Name();
    for (size_t i = 0; i < kLoadedScenes.size(); ++i) {
        if (name == kLoadedScenes[i]) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// The local network reports its video as the network's event texts. The approval comes before
// the stop, so the volume ends at the player's setting rather than the approval's full volume.
void PartnerAdsNet_GP::ShowRewardedInterstitial() {
    onPartnerAdsEventReceived("VIDEOBEGAN");
    Ads::Get(AdNetwork::PartnerAds).Show(AdFormat::Rewarded, [](AdResult result) {
        if (result == AdResult::Finished) onPartnerAdsEventReceived("REWARDAPPROVEDINFO|1|reward");
        if (result == AdResult::Failed) onPartnerAdsEventReceived("LOADFAILED");
        onPartnerAdsEventReceived("VIDEOSTOPPED");
    });
}

void PartnerAdsNet_GP::LoadRewardedInterstitial() { ++rewardedLoads; }

void PartnerAdsNet_GP::onPartnerAdsEventReceived(const std::string& ev) {
    if (!InternetReachable()) return;
    if (ActiveSceneIndex() == MenuSceneName) count = 0;
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
        PlayerPrefs::SetString(StoredKeys::kRewardedAdNote, "rewarded ad is called");
        const std::vector<std::string> fields = Split(ev, '|');
        double amount = 0.0;
        // An approval without its amount and currency, or with an amount that is not a number,
        // grants nothing.
        if (fields.size() < 3) return;
        const std::string& text = fields[1];
        if (std::from_chars(text.data(), text.data() + text.size(), amount).ec != std::errc{}) return;
        AudioListener::SetVolume(1.0f);
        Data_GP::RewardedAdWatched();
        LoadRewardedInterstitial();
        return;
    }
    if (ev == "DISPLAYEDINTER" || ev == "VIDEOBEGAN") {
        AudioListener::SetVolume(0.0f);
    } else if (ev == "HIDDENINTER" || ev == "VIDEOSTOPPED") {
        AudioListener::SetVolume(PlayerPrefs::GetFloat(StoredKeys::kSound));
    } else if (ev == "LOADFAILED" && count < kMaxLoadRetries) {
        ++count;
        LoadRewardedInterstitial();
    }
}

}  // namespace gb
