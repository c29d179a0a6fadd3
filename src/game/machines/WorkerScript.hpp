#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Animator;
class VehicleController;

/// The meeting scene of the car with a meeting point: the worker walks to the car while the
/// scene camera travels along, the two characters greet each other, the camera settles on the
/// greeting shot and a panel asks the player to go on; its button (ActiveNext) hands the car
/// back and wins the level.
class WorkerScript final : public Behaviour {
public:
    /// The worker's walking speed, world units per second.
    static constexpr float kWalkSpeed = 1.0f;
    /// How fast the camera settles on the greeting shot: units and degrees per second.
    static constexpr float kShotSpeed = 3.0f;
    static constexpr float kShotTurn = 70.0f;

    Ref<GameObject> target;  ///< where the worker walks to
    Ref<GameObject> CamTarget;  ///< where the scene camera travels while the worker walks
    bool moveToPos = true;  ///< the worker is walking
    Ref<Animator> W_Anim;  ///< the worker's animations
    Ref<Animator> C_Anim;  ///< the second character's animations
    Ref<GameObject> Panel;  ///< shown at the greeting shot; its button calls ActiveNext
    Ref<GameObject> CamTrans;  ///< pose of the greeting shot
    Ref<GameObject> Cam;  ///< the scene camera
    float speed = 2.0f;  ///< the camera's travel speed toward CamTarget, units per second
    Ref<VehicleController> rDrive;  ///< the car's driving controller
    Ref<GameObject> EmptyPanel;  ///< a blank full-screen panel used as a cut

    void Start() override;
    void Update() override;

    /// Bound to the button on Panel: starts the hand-over (once).
    void ActiveNext();

private:
    Sequence ActiveCar();

    bool handingOver = false;
    bool panelShown = false;  ///< the panel is put up once; whoever closes it, it stays closed
};

}  // namespace gb
