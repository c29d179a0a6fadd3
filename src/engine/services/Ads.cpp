/*
 * Keeps one slot per ad network, indexed by the enum's value, and hands out the service set there
 * or else that network's recorder. The slot is read on each Get, so a Set takes effect from the
 * next Get.
 */
#include "engine/services/Ads.hpp"

#include <array>

#include "engine/core/StaticState.hpp"

namespace gb {
namespace {

std::array<AdService*, kAdNetworkCount> current{};

std::array<RecordingAds, kAdNetworkCount>& Recorders() {
    static std::array<RecordingAds, kAdNetworkCount> recorders;
    return recorders;
}

}  // namespace

GB_STATIC_RESET([] {
    current.fill(nullptr);
    // Assigning a fresh value empties the recorder in place, so references handed out earlier stay
    // valid.
    for (RecordingAds& r : Recorders()) r = RecordingAds{};
});

RecordingAds& Ads::Recorder(AdNetwork network) { return Recorders()[static_cast<int>(network)]; }

AdService& Ads::Get(AdNetwork network) {
    AdService* set = current[static_cast<int>(network)];
    return set ? *set : Recorder(network);
}

void Ads::Set(AdNetwork network, AdService* service) { current[static_cast<int>(network)] = service; }

}  // namespace gb
