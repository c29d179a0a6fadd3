#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/RewardEvent.hpp"

namespace gb {

/// A timed-reward service: a list of reward records, one of which can be claimed each time a
/// waiting period has passed; the records are taken in turn. Its state (the time of the last
/// claim and the index it paid) is kept in the settings store under keys of its own.
class TimedRewards {
public:
    /// One reward record.
    struct Reward {
        std::string unit;  ///< what is given ("Cash")
        int amount = 0;
    };

    static constexpr const char* kLastClaimKey = "TimedRewards.LastClaim";  ///< seconds since 1970, as text
    static constexpr const char* kLastIndexKey = "TimedRewards.LastIndex";

    /// The single instance.
    static TimedRewards& Instance();
    /// Raised with the index of each reward claimed.
    RewardEvent& OnClaimPrize() { return onClaimPrize; }

    /// Sets the rewards and the waiting period between claims, seconds.
    void Configure(std::vector<Reward> rewards, int64_t waitSeconds);
    /// The reward record at `index`; an empty record for an index outside the list.
    Reward GetReward(int index) const;
    /// Replaces the clock (seconds since 1970) for tests; empty restores the system clock.
    void SetClock(std::function<int64_t()> clock);

    /// Whether the waiting period since the last claim has passed.
    bool CanClaim() const;
    /// Seconds until the next claim, 0 when one can be claimed now.
    int64_t SecondsLeft() const;
    /// Claims the next reward: stores the claim and raises OnClaimPrize. Returns the index
    /// claimed, or -1 when none can be claimed yet.
    int Claim();

    /// Back to the defaults (a static-state reset does it too).
    void Reset();

private:
    TimedRewards() { Reset(); }
    int64_t Now() const;

    std::vector<Reward> rewards;
    int64_t waitSeconds = 4 * 3600;
    std::function<int64_t()> clock;
    RewardEvent onClaimPrize;
};

}  // namespace gb
