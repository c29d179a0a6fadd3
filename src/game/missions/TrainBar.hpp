#pragma once

#include "game/missions/SteelBarPlacement.hpp"

namespace gb {

/// A bar of the track: four are needed, set upright into their slots; the goal label is the number alone.
class TrainBar final : public SteelBarPlacement {
public:
    static constexpr int kGoal = 4;

protected:
    int Goal() const override { return kGoal; }
    std::string GoalLabel(int goal) const override { return std::to_string(goal); }
    Vec3 SlotAngles() const override { return Vec3(0.0f); }
};

}  // namespace gb
