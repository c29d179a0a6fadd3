#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class AudioSource;

/// A building brought down with the drill needle. Its direct children are its pieces; each piece
/// the needle breaks off is one hit. The first `Health` − `MinHealth` hits fill the hub's
/// health bar in equal steps, and the next one collapses the building and wins the level.
class BuildingHealth final : public Behaviour {
public:
    /// Removal delay of a piece when the needle brings the building down, seconds.
    static constexpr float kMinRemoveDelay = 2.5f;
    static constexpr float kMaxRemoveDelay = 4.0f;
    /// Removal delay of a piece when the scene brings the building down (DestroyBuilding).
    static constexpr float kMinSceneRemoveDelay = 4.0f;
    static constexpr float kMaxSceneRemoveDelay = 8.0f;
    /// Removal delay of a piece in the piece-by-piece fall (DesAfterTime).
    static constexpr float kMinSlowRemoveDelay = 1.0f;
    static constexpr float kMaxSlowRemoveDelay = 3.0f;
    /// Wait after each piece of the piece-by-piece fall, seconds.
    static constexpr float kSlowFallStep = 0.5f;
    /// From the collapse to the level's completion, seconds.
    static constexpr float kCompleteDelay = 2.0f;
    /// From DestroyBuilding to the level's completion, seconds.
    static constexpr float kSceneCompleteDelay = 4.0f;

    int Health = 10;      ///< hits left before the collapse threshold
    int MinHealth = 0;    ///< the building collapses when Health drops below this
    bool Broken = false;  ///< true once collapsed
    Ref<AudioSource> Demolishsound;  ///< the building's own sound source, taken at start
    Ref<GameObject> DestroyParti;    ///< dust shown at the collapse, however it comes
    Ref<GameObject> TransBuilding;   ///< see-through marker, hidden when the player arrives
    /// Shown at the collapse, however it comes: a camera of the site's own that watches the
    /// building fall rather than the machine's back. Empty: the view stays.
    Ref<GameObject> CollapseCam;
    /// From a needle collapse to the level's completion, seconds: long enough for the fall to
    /// be seen before the banner stands over it.
    float CompleteDelay = kCompleteDelay;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    /// One hit. `other` is the attacking machine's root object; it is not used.
    void UpdateHealth(GameObject* other);
    /// Brings the whole building down at once, with dust (bound in the scene).
    void DestroyBuilding();
    /// Lets the pieces fall one after another (bound in the scene).
    void DesAfterTime();
    /// Removes the building's own object (bound in the scene).
    void Delay();
    /// Ends the level as won: the delayed call after a needle collapse.
    void GameCompete();
    /// Ends the level as won: the delayed call after DestroyBuilding.
    void GameCoplete();

    /// The health bar's step per hit: 1 / (Health − MinHealth) as at start.
    float DamageStep() const { return demageVal; }

private:
    void Demolish();
    /// The dust, and the collapse camera in place of the driving one.
    void ShowCollapse();
    Sequence FallOneByOne();

    float demageVal = 0.0f;
};

}  // namespace gb
