#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// What the steel bars share: a bar that has touched a slot marker ("barPos") fills the hub's
/// objective bar at its rate (it never drains), and while it stays in a slot with the bar
/// exactly full it is placed there: counted, fixed to the slot, its pick point and the slot's
/// indicator and box removed, and the hook freed for the next bar.
class SteelBarPlacement : public Behaviour {
public:
    Ref<GameObject> Pickpoint;  ///< the bar's pick point

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    /// A bar that goes while it hangs takes its pick point with it, which gives the hook back.
    void OnDestroy() override;

    bool IsFilling() const { return ispark; }

protected:
    /// Objective bar per second while filling.
    virtual float Rate() const { return 0.7f; }
    /// Objective items needed, set on the hub when the bar starts; 0 leaves the hub's goal.
    virtual int Goal() const = 0;
    /// The goal label for `goal`.
    virtual std::string GoalLabel(int goal) const = 0;
    /// The bar's steps in a slot once the objective bar is full.
    virtual void Place(GameObject& slot);

    /// Local Euler angles of a placed bar, degrees.
    virtual Vec3 SlotAngles() const { return Vec3(90.0f, 0.0f, 0.0f); }
    /// The bar's body lets go of the hook: gravity and kinematic off, then the hinge and the body removed.
    void ReleaseBody();
    /// Removes the pick point, the slot's indicator renderer and its box.
    void ClearSlot(GameObject& slot);

    Ref<Image> filler;
    bool ispark = false;
};

}  // namespace gb
