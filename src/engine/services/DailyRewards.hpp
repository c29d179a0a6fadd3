#pragma once

#include <functional>
#include <string>

#include "engine/services/RewardEvent.hpp"

namespace gb {

/// A seven-day prize calendar. One prize can be claimed per local calendar day; each claim on a
/// new day moves on to the next day of the calendar, and after day 7 it starts at day 1 again.
/// A missed day loses nothing: the next claim simply takes the next day. The calendar keeps its
/// state in the settings store under keys of its own.
class DailyRewards {
public:
    /// Days in the calendar.
    static constexpr int kDays = 7;
    /// Stored keys: the local date of the last claim ("2026-12-23") and the calendar day it paid (0 before the first claim).
    static constexpr const char* kLastClaimKey = "DailyRewards.LastClaimDate";
    static constexpr const char* kLastDayKey = "DailyRewards.LastDay";

    /// Raised with the day number (1..7) of each prize claimed.
    static RewardEvent& OnClaimPrize();

    /// Today's local date as "YYYY-MM-DD".
    static std::string Today();
    /// Replaces the clock that gives today's date (tests); an empty function restores the
    /// system's local date.
    static void SetClock(std::function<std::string()> clock);

    /// Whether today's prize has not been claimed yet.
    static bool CanClaimToday();
    /// The calendar day (1..7) that the next claim pays.
    static int NextDay();
    /// Claims today's prize: stores the claim and raises OnClaimPrize. Returns the day claimed,
    /// or 0 when today's prize was already taken.
    static int Claim();
};

}  // namespace gb
