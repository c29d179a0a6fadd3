#include "engine/services/DailyRewards.hpp"

#include <ctime>

#include <fmt/format.h>

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"

namespace gb {
namespace {

std::function<std::string()>& Clock() {
    static std::function<std::string()> clock;
    return clock;
}

std::string LocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The fixed width makes equal dates equal strings, which CanClaimToday relies on.
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

GB_STATIC_RESET([] {
    Clock() = nullptr;
    DailyRewards::OnClaimPrize().Clear();
});

RewardEvent& DailyRewards::OnClaimPrize() {
    static RewardEvent event;
    return event;
}

std::string DailyRewards::Today() { return Clock() ? Clock()() : LocalDate(); }

void DailyRewards::SetClock(std::function<std::string()> clock) { Clock() = std::move(clock); }

// Only asks whether the dates differ, so a gap of several days counts like a gap of one.
bool DailyRewards::CanClaimToday() { return PlayerPrefs::GetString(kLastClaimKey) != Today(); }

int DailyRewards::NextDay() {
    const int last = PlayerPrefs::GetInt(kLastDayKey, 0);
    // A stored 0 gives day 1, 3 gives 4, and 7 gives 7 % 7 + 1 = 1. A negative value counts as 0,
    // because % would keep its sign.
    return (last < 0 ? 0 : last % kDays) + 1;
}

int DailyRewards::Claim() {
    int day = 0;
    // The claim and what its handlers pay are one transaction: a kill part way keeps both or
    // neither, and a second game on the same data folder sees the claim at once.
    PlayerPrefs::Atomically([&] {
        if (!CanClaimToday()) return;
        day = NextDay();
        // The claim is stored before anyone is told, so a handler that fails cannot pay twice.
        PlayerPrefs::SetString(kLastClaimKey, Today());
        PlayerPrefs::SetInt(kLastDayKey, day);
        OnClaimPrize().Raise(day);
    });
    return day;
}

}  // namespace gb
