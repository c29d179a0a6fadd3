#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// The area loose stones are pushed into: each stone that arrives adds a share to the hub's
/// objective bar and its percentage; the stone that fills the bar wins the level.
class StonesScript final : public Behaviour {
public:
    /// Bar per stone: twelve stones read 96 %, the thirteenth fills the bar.
    static constexpr float kStep = 0.08f;

    /// Stones collected in this level; reset when the area starts.
    static int stonesAmount;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    Ref<Image> filler;
};

}  // namespace gb
