#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;
class MeshRenderer;

/// The loading bucket of the sand levels. Dipped into a pile tagged "sand" it takes a load
/// (and the pile shrinks); lowered into a truck body tagged "truckbody" it empties the load in
/// two halves, shown as bar tweens to "50 %" and "100 %". The second half wins the level.
class SandScript final : public Behaviour {
public:
    /// How much a scoop takes off the pile's height scale.
    static constexpr float kPileScoop = 6.0f;

    Ref<GameObject> sandParticles;   ///< sand pouring effect, on while a half is poured
    Ref<GameObject> SandObject;      ///< the load shown in the truck body
    Ref<MeshRenderer> sandrendrer;   ///< the load shown in the bucket
    Ref<GameObject> handText;        ///< hint shown while the bucket carries a load

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    /// Each update of the bar tween: sets the bar, and counts a half when it reads exactly 0.5 or 1.
    void fillar(float value);
    /// End of the first half's emptying: the bucket load is hidden.
    void HideSand();

    bool IsLoaded() const { return isFill; }
    bool IsHalfDelivered() const { return halfFill; }
    bool IsComplete() const { return completeFill; }

private:
    void StartHalf(float to, float emptySeconds, Vec3 truckLoadScale, const char* label, bool hideAtEnd);

    Ref<Image> filler;
    bool halfFill = false;
    bool completeFill = false;
    bool isFill = false;
    Vec3 sandScale{1.0f};
};

}  // namespace gb
