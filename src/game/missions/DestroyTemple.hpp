#pragma once

#include "game/missions/BreakableStructure.hpp"

namespace gb {

/// A temple brought down with the breaking hammer. Each collapse adds one to the hammer's count
/// of broken buildings; the third completes the level.
class DestroyTemple final : public BreakableStructure {
public:
    /// Temples that complete a hammer level.
    static constexpr int kTemplesToComplete = 3;

    Ref<GameObject> TransparentObj;  ///< see-through marker, hidden when the player arrives

    void OnTriggerEnter(Collider& other) override;

protected:
    int ObjectiveTotal() const override { return kTemplesToComplete; }
    void CountCollapse() override;
};

}  // namespace gb
