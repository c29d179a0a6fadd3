#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;
class Image;

/// The concrete truck's delivery: held in a drop marker until the objective bar is full, it is
/// placed at the pouring spot, pours for 5 s with the drum turning, and is then sent on to the
/// final position marker. It pours once.
class FillConcrete final : public Behaviour {
public:
    /// Objective bar change, bar per second: full after 5 s.
    static constexpr float kRate = 0.2f;
    /// Seconds of pouring.
    static constexpr float kPourSeconds = 5.0f;

    Ref<Animator> dhakn;                ///< the turning drum, enabled while pouring
    Ref<GameObject> OilParti;           ///< pouring particles
    Ref<GameObject> targetPosition;     ///< where the truck stands while pouring
    Ref<GameObject> ModelTrailer;       ///< the truck's trailer (with a rigid body)
    Vec3 modeltrailer_targetpos{0.0f};  ///< trailer's local position while pouring
    Ref<GameObject> SecondTarget;       ///< the final-position marker, shown after pouring

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsPouring() const { return pouring; }
    bool HasPoured() const { return isfill; }

private:
    Sequence setPositionAndRotation(Ref<GameObject> marker);
    Sequence activePart(Ref<GameObject> marker);
    void SetFrozen(GameObject* object, bool frozen);

    Ref<Image> filler;
    bool ispark = false;
    bool isfill = false;
    bool pouring = false;
};

}  // namespace gb
