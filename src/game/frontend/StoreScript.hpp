#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// The store panel: cash for watching rewarded videos. Offer k pays `reward`[k] once the player
/// has watched `numberOfvideo`[k] videos for it; the count toward each offer is kept between
/// runs and starts again at 0 after a payout.
class StoreScript final : public Behaviour {
public:
    std::vector<int> numberOfvideo;        ///< videos needed for offer k
    std::vector<int> reward;               ///< cash paid by offer k
    std::vector<Ref<Text>> watchvideoCount;  ///< progress label of offer k ("2 / 3")
    std::vector<Ref<Text>> rewardText;       ///< reward label of offer k
    Ref<Text> CoinsText;                   ///< the cash balance
    Ref<Text> SecondCoinsText;             ///< the cash balance, second place

    /// The offer whose video is being watched.
    int CurrentVideoNo = 0;
    /// Set to 1 when the panel opens.
    int nextvideoNo = 0;

    /// The open store, set when the panel opens.
    static Ref<StoreScript> instance;

    /// The stored count of offer k.
    static std::string CountKey(int k) { return "GetWatchVideo" + std::to_string(k); }

    void OnEnable() override;

    /// Offer `no`'s video button: asks for a video with reward code 6.
    void ShowRewardedAd(int no);
    /// A video for the current offer was watched to its end (reward code 6).
    void WatchStatus();

private:
    void ShowOffer(int k);
    /// Videos of offer k watched towards its target, as stored.
    int StoredCount(int k) const;
    void ShowCash();
};

}  // namespace gb
