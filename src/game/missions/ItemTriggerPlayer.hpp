#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class BuildingHealth;

/// The drill needle's tip: every piece of a building it meets breaks off, falls and counts as
/// one hit on the building.
class ItemTriggerPlayer final : public Behaviour {
public:
    /// Seconds the dust copy stays at a broken piece.
    static constexpr float kDustSeconds = 2.0f;
    /// Seconds from the break to the piece's removal.
    static constexpr float kPieceSeconds = 2.5f;

    float MinSize = 0.5f;  ///< smallest scale of a broken piece
    float MaxSize = 0.8f;  ///< largest scale of a broken piece
    Ref<GameObject> DestroyParti;  ///< dust template copied at each break
    /// The building hit; empty: the building the piece belongs to.
    Ref<BuildingHealth> buildingHealth;

    void OnTriggerEnter(Collider& other) override;

    /// The dust copy made at the last break.
    GameObject* LastEffect() const { return ParticelEffect.Get(); }

private:
    Ref<GameObject> ParticelEffect;
};

}  // namespace gb
