/*
 * Combines the run's probe mode, the stored consent and the reachability setting into one verdict
 * on sending. MaySend and HeldAnswer differ only in the mode they require, so they are never both
 * true, and with Off both are false.
 */
#include "game/monetisation/NetworkPolicy.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/monetisation/AdsIds_GP.hpp"

namespace gb {
namespace {

NetworkPolicy::Probe probeMode = NetworkPolicy::Probe::Live;

}  // namespace

GB_STATIC_RESET([] { probeMode = NetworkPolicy::Probe::Live; });

bool NetworkPolicy::ConsentGiven() { return PlayerPrefs::GetInt(StoredKeys::kPrivacy) == 1; }

bool NetworkPolicy::MaySend() { return probeMode == Probe::Live && ConsentGiven() && InternetReachable(); }

bool NetworkPolicy::HeldAnswer() { return probeMode == Probe::Scripted && ConsentGiven() && InternetReachable(); }

// Meaningful only after MaySend returned false: the last text is the fallthrough, returned without
// testing reachability.
const char* NetworkPolicy::WhyHeld() {
    if (probeMode == Probe::Scripted) return "automation session";
    if (probeMode == Probe::Off) return "offline run";
    if (!ConsentGiven()) return "privacy notice not accepted";
    return "InternetReachable is false";
}

NetworkPolicy::Probe NetworkPolicy::GetProbe() { return probeMode; }

void NetworkPolicy::SetProbe(Probe probe) { probeMode = probe; }

}  // namespace gb
