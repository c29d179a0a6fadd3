#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Button;
class Image;
class Text;

/// The panel of the daily prize calendar: seven day cells with their prizes, today's cell
/// marked, and a claim button. It opens by itself when today's prize waits.
class DailyRewardCalendar final : public Behaviour {
public:
    /// The calendar panel.
    Ref<GameObject> panel;
    /// Background of each day cell, day 1 first.
    std::vector<Ref<Image>> dayCells;
    /// Prize label of each day cell.
    std::vector<Ref<Text>> dayLabels;
    /// Tick shown on each day cell once it has been claimed in the current round.
    std::vector<Ref<GameObject>> dayTicks;
    /// What each day gives, as shown ("1000", "Pro truck").
    std::vector<std::string> prizes;
    /// Claims today's prize.
    Ref<Button> claimButton;
    /// Line under the cells ("Come back tomorrow").
    Ref<Text> statusText;
    Color todayColor{1.0f, 0.75f, 0.2f, 1.0f};
    Color dayColor{0.2f, 0.24f, 0.3f, 1.0f};
    Color claimedColor{0.2f, 0.5f, 0.3f, 1.0f};

    void Start() override;

    /// Claims today's prize, if it waits.
    void ClaimClicked();
    /// Shows the panel.
    void OpenCalendar();
    /// Hides the panel.
    void CloseCalendar();
    /// Fills the cells, ticks and button from the calendar's state.
    void Refresh();
};

}  // namespace gb
