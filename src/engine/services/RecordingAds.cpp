/*
 * Logs ad calls as text and parks the callback of the latest Show until End delivers a result.
 */
#include "engine/services/RecordingAds.hpp"

namespace gb {
namespace {

const char* FormatName(AdFormat format) { return format == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

}  // namespace

bool RecordingAds::IsReady(AdFormat format) {
    calls.push_back(std::string("ready ") + FormatName(format));
    return format == AdFormat::Rewarded ? rewardedReady : interstitialReady;
}

void RecordingAds::Show(AdFormat format, std::function<void(AdResult)> done) {
    calls.push_back(std::string("show ") + FormatName(format));
    pending = std::move(done);
}

void RecordingAds::End(AdResult result) {
    if (!pending) return;
    auto done = std::move(pending);
    // Cleared before the call, so a callback that shows another ad leaves its new callback
    // pending.
    pending = nullptr;
    done(result);
}

}  // namespace gb
