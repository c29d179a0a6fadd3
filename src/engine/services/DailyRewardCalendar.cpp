#include "engine/services/DailyRewardCalendar.hpp"

#include "engine/services/DailyRewards.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace gb {

GB_REGISTER(DailyRewardCalendar)
    .Field("panel", &DailyRewardCalendar::panel)
    .Field("dayCells", &DailyRewardCalendar::dayCells)
    .Field("dayLabels", &DailyRewardCalendar::dayLabels)
    .Field("dayTicks", &DailyRewardCalendar::dayTicks)
    .Field("prizes", &DailyRewardCalendar::prizes)
    .Field("claimButton", &DailyRewardCalendar::claimButton)
    .Field("statusText", &DailyRewardCalendar::statusText)
    .Field("todayColor", &DailyRewardCalendar::todayColor)
    .Field("dayColor", &DailyRewardCalendar::dayColor)
    .Field("claimedColor", &DailyRewardCalendar::claimedColor)
    .Method("ClaimClicked", &DailyRewardCalendar::ClaimClicked)
    .Method("OpenCalendar", &DailyRewardCalendar::OpenCalendar)
    .Method("CloseCalendar", &DailyRewardCalendar::CloseCalendar)
    .Method("Refresh", &DailyRewardCalendar::Refresh);

void DailyRewardCalendar::Start() {
    Refresh();
    if (panel) panel->SetActive(DailyRewards::CanClaimToday());
}

void DailyRewardCalendar::ClaimClicked() {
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
    const int today = waiting ? next : (next == 1 ? DailyRewards::kDays : next - 1);
    for (int d = 1; d <= DailyRewards::kDays; ++d) {
        const size_t i = static_cast<size_t>(d - 1);
        const bool claimed = d < today || (d == today && !waiting);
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
