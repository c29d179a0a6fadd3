#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/AdService.hpp"

namespace gb {

/// The desktop ad service: an ad is a full-screen panel of the game with a short house
/// promotion and a countdown. It pauses the level under it (time scale 0) until it ends. A
/// rewarded video that counts down to the end reports Finished; closing it early reports Skipped.
/// An interstitial can be closed once `interstitialClosableAfter` has passed.
class LocalAds final : public AdService {
public:
    struct Settings {
        bool ready = true;                       ///< false: this service never has an ad ready
        float videoSeconds = 5.0f;               ///< length of an ad, seconds of real time
        float interstitialClosableAfter = 2.0f;  ///< seconds before an interstitial can be closed
        std::vector<std::string> promotions = {
            "The pro excavator digs twice as fast. Find it in the garage.",
            "Heavy lifting? The tower crane waits in the garage.",
            "Free mode: build what you like, with every machine.",
        };
        /// When set, asked at every ad for the promotions that fit where the player is; it
        /// replaces `promotions` when it gives any.
        std::function<std::vector<std::string>()> promotionsHere;
    };

    LocalAds();
    explicit LocalAds(Settings settings);

    bool IsReady(AdFormat format) override;
    /// Builds the panel in the current engine; with no engine or no ad ready, reports Failed at once.
    void Show(AdFormat format, std::function<void(AdResult)> done) override;

    /// Name of the panel's root object; its close button is "<name>/Close".
    static constexpr const char* kPanelName = "AdVideoPanel";

private:
    Settings settings;
    int shown = 0;  // picks the next promotion
};

}  // namespace gb
