#pragma once

namespace gb {

/// Banner glue of the first ad network. Banners are not shown on this build yet: both calls do
/// nothing.
class MobileAdsNet_GP final {
public:
    MobileAdsNet_GP() = delete;

    /// Asks for the banner of the current screen.
    static void RequestBanner();
    /// Removes the banner of the current screen.
    static void DestroyBanner();
};

}  // namespace gb
