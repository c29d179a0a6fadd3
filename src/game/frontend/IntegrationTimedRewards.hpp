#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Listens to the timed-reward service and writes what was claimed to the log; it pays nothing.
class IntegrationTimedRewards final : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// The service's claim of reward `index`.
    void OnClaimPrizeTimedRewards(int index);
};

}  // namespace gb
