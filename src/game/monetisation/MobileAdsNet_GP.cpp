#include "game/monetisation/MobileAdsNet_GP.hpp"

namespace gb {

void MobileAdsNet_GP::RequestBanner() {}

void MobileAdsNet_GP::DestroyBanner() {}

}  // namespace gb
