#pragma once

#include "game/missions/BreakableStructure.hpp"

namespace gb {

/// A stone group cut down with the rotary cutter. Each collapse adds one to the cutter's count
/// of stone groups, shown on the hub's counter; the second completes the level.
class StonesDestroy final : public BreakableStructure {
public:
    /// Stone groups that complete a cutter level.
    static constexpr int kGroupsToComplete = 2;

protected:
    int ObjectiveTotal() const override { return kGroupsToComplete; }
    void CountCollapse() override;
};

}  // namespace gb
