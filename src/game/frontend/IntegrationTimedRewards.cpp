/*
 * Logs the unit and amount of a timed reward when the service reports its claim; the subscription
 * lasts from enable to disable.
 */
#include "game/frontend/IntegrationTimedRewards.hpp"

#include "engine/core/Debug.hpp"
#include "engine/services/TimedRewards.hpp"

namespace gb {

GB_REGISTER(IntegrationTimedRewards).Method(GB_MEMBER(OnClaimPrizeTimedRewards));

void IntegrationTimedRewards::OnEnable() {
    TimedRewards::Instance().OnClaimPrize().Subscribe(*this, [this](int index) { OnClaimPrizeTimedRewards(index); });
}

// Unsubscribing goes by owner, so the lambda, which holds a bare `this`, need not be kept.
void IntegrationTimedRewards::OnDisable() { TimedRewards::Instance().OnClaimPrize().Unsubscribe(*this); }

void IntegrationTimedRewards::OnClaimPrizeTimedRewards(int index) {
    const TimedRewards::Reward r = TimedRewards::Instance().GetReward(index);
    Debug::Log(r.unit);
    Debug::Log(std::to_string(r.amount));
}

}  // namespace gb
