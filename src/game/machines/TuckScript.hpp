#pragma once

#include "game/machines/DumpTruckBed.hpp"

namespace gb {

class Animator;

/// The dump truck that parks and then either tips its load (`dropSand`: the bed rises on its
/// own, sand pours and the level is won 3 s later) or hands over to the next stage
/// (`SecondObj`), or wins the level at once when there is no next stage.
class TuckScript final : public DumpTruckBed {
public:
    static constexpr float kParkRate = 0.3f;        ///< park bar per second
    static constexpr float kBedLimit = 50.0f;       ///< degrees
    static constexpr float kTipSeconds = 3.0f;      ///< from tipping to the win

    Ref<GameObject> SecondObj;   ///< the next stage; empty: parking wins the level
    bool dropSand = false;       ///< tip-the-load mode
    Ref<GameObject> Sandparti;   ///< sand shown while tipping
    Ref<Animator> Sandanim;      ///< the tipping animation, enabled to play

    void Start() override;
    void Update() override;
    /// The tipped load is out: the sand is hidden and the level won.
    void gameComplete();

    bool IsTipping() const { return rotateback; }

protected:
    float Rate() const override { return kParkRate; }
    float BedLimit() const override { return kBedLimit; }
    void OnBarFull(Collider& marker) override;

private:
    bool rotateback = false;
    bool handedOver = false;
};

}  // namespace gb
