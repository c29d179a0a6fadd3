/*
 * Draws the prize calendar from the state in DailyRewards and passes the claim click on to it. No
 * claim state is kept here: opening, starting and claiming all go through Refresh, which reads the
 * state again and rewrites the widgets.
 */
#include "engine/services/DailyRewardCalendar.hpp"

#include "engine/services/DailyRewards.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace gb {

GB_REGISTER(DailyRewardCalendar)
    .Field(GB_MEMBER(panel))
    .Field(GB_MEMBER(dayCells))
    .Field(GB_MEMBER(dayLabels))
    .Field(GB_MEMBER(dayTicks))
    .Field(GB_MEMBER(prizes))
    .Field(GB_MEMBER(claimButton))
    .Field(GB_MEMBER(statusText))
    .Field(GB_MEMBER(todayColor))
    .Field(GB_MEMBER(dayColor))
    .Field(GB_MEMBER(claimedColor))
    .Method(GB_MEMBER(ClaimClicked))
    .Method(GB_MEMBER(OpenCalendar))
    .Method(GB_MEMBER(CloseCalendar))
    .Method(GB_MEMBER(Refresh));

void DailyRewardCalendar::Start() {
    Refresh();
    if (panel) panel->SetActive(DailyRewards::CanClaimToday());
}

void DailyRewardCalendar::ClaimClicked() {
    // The result can be ignored: a second click on the same day gets 0 and pays nothing.
    DailyRewards::Claim();
    Refresh();
}

void DailyRewardCalendar::OpenCalendar() {
    Refresh();
    if (panel) panel->SetActive(true);
}

void DailyRewardCalendar::CloseCalendar() {
    if (panel) panel->SetActive(false);
}

void DailyRewardCalendar::Refresh() {
    const bool waiting = DailyRewards::CanClaimToday();
    // The day to mark: the one that waits, or the one claimed today.
    const int next = DailyRewards::NextDay();
    // Once claimed, NextDay is already one further, so today is the day before it. After claiming
    // day 3, next is 4 and today 3; after day 7, next is 1 and today wraps to 7.
    const int today = waiting ? next : (next == 1 ? DailyRewards::kDays : next - 1);
    for (int d = 1; d <= DailyRewards::kDays; ++d) {
        const size_t i = static_cast<size_t>(d - 1);
        // When day 1 waits again after a full round, no day lies before it, so all seven ticks go
        // off.
        const bool claimed = d < today || (d == today && !waiting);
        // The lists may be shorter than the calendar or hold empty references; such entries are
        // skipped.
        if (i < dayCells.size() && dayCells[i]) {
            dayCells[i]->color = d == today && waiting ? todayColor : claimed ? claimedColor : dayColor;
        }
        if (i < dayLabels.size() && dayLabels[i] && i < prizes.size()) dayLabels[i]->SetText(prizes[i]);
        if (i < dayTicks.size() && dayTicks[i]) dayTicks[i]->SetActive(claimed);
    }
    if (claimButton) claimButton->SetInteractable(waiting);
    if (statusText) statusText->SetText(waiting ? "Today's prize is waiting" : "Come back tomorrow for the next prize");
}

}  // namespace gb
