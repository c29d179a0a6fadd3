#pragma once

#include "game/missions/WallRaise.hpp"

namespace gb {

/// A wall of the ground floor: eight are needed.
class IncreaseNewWall final : public WallRaise {
public:
    static constexpr int kGoal = 8;

protected:
    int Goal() const override { return kGoal; }
    std::string GoalLabel(int goal) const override { return " / " + std::to_string(goal); }
};

}  // namespace gb
