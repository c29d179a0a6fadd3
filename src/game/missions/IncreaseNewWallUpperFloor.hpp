#pragma once

#include "game/missions/WallRaise.hpp"

namespace gb {

/// A wall of the upper floor: four are needed; the goal label is the number alone.
class IncreaseNewWallUpperFloor final : public WallRaise {
public:
    static constexpr int kGoal = 4;

protected:
    int Goal() const override { return kGoal; }
    std::string GoalLabel(int goal) const override { return std::to_string(goal); }
};

}  // namespace gb
