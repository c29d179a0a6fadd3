#include "engine/services/TimedRewards.hpp"

#include <charconv>
#include <ctime>

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"

namespace gb {
namespace {

int64_t StoredLastClaim() {
    const std::string text = PlayerPrefs::GetString(TimedRewards::kLastClaimKey);
    int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Absent or unreadable: as if never claimed.
    return ec == std::errc() && ptr == text.data() + text.size() ? v : INT64_MIN;
}

}  // namespace

GB_STATIC_RESET([] { TimedRewards::Instance().Reset(); });

TimedRewards& TimedRewards::Instance() {
    static TimedRewards instance;
    return instance;
}

void TimedRewards::Reset() {
    rewards = {{"Cash", 250}, {"Cash", 500}, {"Cash", 1000}};
    waitSeconds = 4 * 3600;
    clock = nullptr;
    onClaimPrize.Clear();
}

void TimedRewards::Configure(std::vector<Reward> list, int64_t seconds) {
    rewards = std::move(list);
    waitSeconds = seconds < 0 ? 0 : seconds;
}

// An index out of range, such as the -1 of a refused Claim, gives a default Reward.
TimedRewards::Reward TimedRewards::GetReward(int index) const {
    if (index < 0 || index >= static_cast<int>(rewards.size())) return {};
    return rewards[static_cast<size_t>(index)];
}

void TimedRewards::SetClock(std::function<int64_t()> c) { clock = std::move(c); }

int64_t TimedRewards::Now() const { return clock ? clock() : static_cast<int64_t>(std::time(nullptr)); }

int64_t TimedRewards::SecondsLeft() const {
    const int64_t last = StoredLastClaim();
    if (last == INT64_MIN) return 0;
    const int64_t now = Now();
    // A clock set back before the last claim does not lock the reward for longer than one wait.
    if (now < last) return waitSeconds;
    // Exact in unsigned arithmetic however far back a damaged stored time lies.
    const uint64_t elapsed = static_cast<uint64_t>(now) - static_cast<uint64_t>(last);
    // With a wait of 14400 and 4000 seconds elapsed, 10400 remain. The cast back to signed fits
    // because elapsed is below waitSeconds here.
    return elapsed >= static_cast<uint64_t>(waitSeconds) ? 0 : waitSeconds - static_cast<int64_t>(elapsed);
}

bool TimedRewards::CanClaim() const { return !rewards.empty() && SecondsLeft() == 0; }

int TimedRewards::Claim() {
    int index = -1;
    // The claim and what its handlers pay are one transaction: all of it is kept, or none.
    PlayerPrefs::Atomically([&] {
        if (!CanClaim()) return;
        const int last = PlayerPrefs::GetInt(kLastIndexKey, -1);
        index = last < 0 ? 0 : static_cast<int>((int64_t{last} + 1) % static_cast<int64_t>(rewards.size()));
        PlayerPrefs::SetString(kLastClaimKey, std::to_string(Now()));
        PlayerPrefs::SetInt(kLastIndexKey, index);
        onClaimPrize.Raise(index);
    });
    return index;
}

}  // namespace gb
