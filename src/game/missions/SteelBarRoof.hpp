#pragma once

#include "game/missions/SteelBarPlacement.hpp"

namespace gb {

/// A steel bar of the roof: four are needed; the goal label has no space after the slash.
class SteelBarRoof final : public SteelBarPlacement {
public:
    static constexpr int kGoal = 4;

protected:
    int Goal() const override { return kGoal; }
    std::string GoalLabel(int goal) const override { return " /" + std::to_string(goal); }
};

}  // namespace gb
