#include "game/monetisation/PartnerAdsNet_GP.hpp"

#include <charconv>
#include <vector>

#include "engine/core/StaticState.hpp"
#include "engine/services/Ads.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/monetisation/Data_GP.hpp"

namespace gb {

int PartnerAdsNet_GP::count = 0;
int PartnerAdsNet_GP::MenuSceneName = 1;
std::string PartnerAdsNet_GP::sdkKey;
GB_STATIC_RESET([] {
    PartnerAdsNet_GP::sdkKey.clear();
    PartnerAdsNet_GP::count = 0;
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

}  // namespace

void PartnerAdsNet_GP::ShowRewardedInterstitial() {
    Ads::Get(AdNetwork::PartnerAds).Show(AdFormat::Rewarded, [](AdResult result) {
        if (result == AdResult::Finished) onPartnerAdsEventReceived("REWARDAPPROVEDINFO|1|reward");
        else if (result == AdResult::Failed) onPartnerAdsEventReceived("LOADFAILED");
    });
}

void PartnerAdsNet_GP::onPartnerAdsEventReceived(const std::string& ev) {
    if (ev.find("REWARDAPPROVEDINFO") != std::string::npos) {
        PlayerPrefs::SetString("a", "rewarded ad is called");
        const std::vector<std::string> fields = Split(ev, '|');
        double amount = 0.0;
        // An approval without its amount and currency, or with an amount that is not a number,
        // grants nothing.
        if (fields.size() < 3) return;
        const std::string& text = fields[1];
        if (std::from_chars(text.data(), text.data() + text.size(), amount).ec != std::errc{}) return;
        Data_GP::RewardedAdWatched();
        return;
    }
    if (ev == "LOADFAILED" && count < kMaxLoadRetries) ++count;
}

}  // namespace gb
