#pragma once

#include "game/missions/SteelBarPlacement.hpp"

namespace gb {

/// A steel bar of the site frame: eight are needed, and each is set into its slot lying flat (pitched 90 degrees).
class SteelBar final : public SteelBarPlacement {
public:
    static constexpr int kGoal = 8;

protected:
    int Goal() const override { return kGoal; }
    std::string GoalLabel(int goal) const override { return " / " + std::to_string(goal); }
};

}  // namespace gb
