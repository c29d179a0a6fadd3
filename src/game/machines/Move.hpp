#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// Flies its object to a staging point and then to a slot, blending world position, local scale
/// and orientation by `speed` of the remaining difference per physics step. It starts disabled;
/// its user sets `DummyTarget` (the staging point) and `currentObject` (the slot) and enables it.
/// 0.1 s after it starts the targets switch to the slot, which the object heads for once it has
/// come within `accuracy` of the staging point. It never stops itself: at the slot it holds.
class Move final : public Behaviour {
public:
    std::vector<Ref<GameObject>> points;   ///< position and scale targets; element 0 is set here
    std::vector<Ref<GameObject>> orients;  ///< orientation targets; element 0 is set here
    /// Arrival threshold on the squared distance, world units squared.
    float accuracy = 0.01f;
    /// Share of the remaining difference closed per physics step.
    float speed = 0.01f;
    Vec3 currentPosiition{0.0f};  ///< world position, sampled each physics step
    Vec3 currentScale{1.0f};      ///< local scale, sampled each physics step
    Vec3 targetPos{0.0f};
    Vec3 targetScale{1.0f};
    Ref<GameObject> DummyTarget;    ///< staging point
    Ref<GameObject> currentObject;  ///< slot
    /// Whether the object changes parent when it retargets (leaving a placeholder behind).
    bool Isinstiate = false;

    /// Delay before the targets switch to the slot, seconds.
    static constexpr float kRetargetDelay = 0.1f;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

    /// Switches element 0 of both lists to the slot; with `Isinstiate`, re-parents the object.
    void SetNewTarget();
    /// True when the squared distance of `a` and `b` is below `accuracy`.
    bool V3Equal(const Vec3& a, const Vec3& b) const;

    /// The placeholder left in the group the object moved out of, if any.
    GameObject* Placeholder() const { return newObject.Get(); }

private:
    GameObject* NextPoint();
    GameObject* NextOrient();
    static Vec3 EulerOf(const GameObject* target);

    Vec3 targetOr{0.0f};
    int indexp = 0;
    int indexo = 0;
    Ref<GameObject> newObject;
};

}  // namespace gb
