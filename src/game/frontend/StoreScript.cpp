#include "game/frontend/StoreScript.hpp"

#include <climits>
#include <string>

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/monetisation/RewardedAdsController.hpp"

namespace gb {

Ref<StoreScript> StoreScript::instance;
GB_STATIC_RESET([] { StoreScript::instance = nullptr; });

GB_REGISTER(StoreScript)
    .Field(GB_MEMBER(numberOfvideo))
    .Field(GB_MEMBER(reward))
    .Field(GB_MEMBER(watchvideoCount))
    .Field(GB_MEMBER(rewardText))
    .Field(GB_MEMBER(CoinsText))
    .Field(GB_MEMBER(SecondCoinsText))
    .Method(GB_MEMBER(ShowRewardedAd))
    .Method(GB_MEMBER(WatchStatus));

namespace {
template <class T>
const T* At(const std::vector<T>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? &list[static_cast<size_t>(k)] : nullptr;
}
}  // namespace

void StoreScript::OnEnable() {
    ShowCash();
    nextvideoNo = 1;
    instance = this;
    // Every offer shows its own stored count, read under its own key, as the video buttons and
    // WatchStatus count them: offer k's button passes k.
    for (int k = 0; k < static_cast<int>(numberOfvideo.size()); ++k) {
        if (const auto* label = At(rewardText, k); label && *label) {
            const int* cash = At(reward, k);
            (*label)->SetText(std::to_string(cash ? *cash : 0));
        }
        ShowOffer(k);
    }
}

void StoreScript::ShowRewardedAd(int no) {
    CurrentVideoNo = no;
    Data_GP::AdType = 6;
    if (RewardedAdsController* ads = RewardedAdsController::Instance.Get()) ads->ShowRewardedAd();
}

void StoreScript::WatchStatus() {
    const int k = CurrentVideoNo;
    const int* target = At(numberOfvideo, k);
    if (!target) return;  // no such offer: nothing is counted
    const int stored = StoredCount(k);
    const int count = stored == INT_MAX ? stored : stored + 1;
    PlayerPrefs::SetInt(CountKey(k), count);
    if (count == *target) {
        const int* cash = At(reward, k);
        DatabaseManager::SetCash(cash ? *cash : 0);
        PlayerPrefs::SetInt(CountKey(k), 0);
    }
    ShowOffer(k);
    ShowCash();
}

void StoreScript::ShowOffer(int k) {
    const auto* label = At(watchvideoCount, k);
    const int* target = At(numberOfvideo, k);
    if (!label || !*label || !target) return;
    (*label)->SetText(std::to_string(StoredCount(k)) + " / " + std::to_string(*target));
}

int StoreScript::StoredCount(int k) const {
    const int stored = PlayerPrefs::GetInt(CountKey(k));
    const int* target = At(numberOfvideo, k);
    // A damaged count (negative, or at or past a target it could then never meet) starts over
    // rather than paying or locking the offer.
    if (stored < 0 || (target && *target > 0 && stored >= *target)) return 0;
    return stored;
}

void StoreScript::ShowCash() {
    const std::string cash = std::to_string(DatabaseManager::GetCash());
    if (CoinsText) CoinsText->SetText(cash);
    if (SecondCoinsText) SecondCoinsText->SetText(cash);
}

}  // namespace gb
