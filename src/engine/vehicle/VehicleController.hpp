#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "engine/vehicle/VehicleWheel.hpp"

class btRaycastVehicle;

namespace gb {

class Rigidbody;

/// The driving controller of a wheeled machine: a chassis (the Rigidbody on this object) on
/// ray-cast wheels with sprung suspension. It reads the on-screen driving buttons, the keyboard
/// (W / Up throttle, S / Down brake and reverse, A / Left and D / Right steer) and the analogue
/// steering axis (steering wheel, tilt, joystick), and spins and turns the wheel objects.
///
/// With no throttle and the vehicle nearly still, the brakes hold it. Disabling the component
/// ends driving input and holds the vehicle with the brakes; enabling it releases them. A
/// kinematic (frozen) body is left where it stands. The suspension is strong enough for the
/// chassis mass, so a 20 t machine rests on its wheels like a small car does.
class VehicleController final : public Behaviour {
public:
    VehicleController();
    ~VehicleController() override;

    std::vector<VehicleWheel> wheels;
    /// The driving buttons read; empty: every driving button of the scene, by its role.
    std::vector<Ref<DrivingButton>> buttons;
    /// Whether the input map's driving actions drive it besides its buttons.
    bool useKeyboard = true;
    /// The input map's driving actions (defined by the game).
    static constexpr const char* kThrottleAction = "Drive.Throttle";
    static constexpr const char* kBrakeAction = "Drive.Brake";
    static constexpr const char* kLeftAction = "Drive.Left";
    static constexpr const char* kRightAction = "Drive.Right";

    float engineForce = 30000.0f;  ///< newtons, shared among the driven wheels
    float brakeForce = 60000.0f;   ///< newtons, shared among all wheels
    float maxSteerAngle = 30.0f;   ///< degrees at full lock
    float steerSpeed = 90.0f;      ///< degrees per second the wheels turn toward the input
    float topSpeed = 30.0f;        ///< km/h forward
    float reverseSpeed = 10.0f;    ///< km/h backward
    float suspensionRestLength = 0.4f;  ///< world units between mount and wheel centre at rest
    float suspensionTravel = 0.3f;      ///< world units the wheel may move either way from rest
    float suspensionStiffness = 30.0f;  ///< spring per unit of chassis mass, 1/s²
    float suspensionDamping = 0.7f;     ///< fraction of critical damping
    float frictionSlip = 2.0f;          ///< tyre grip: traction over load
    float rollInfluence = 0.1f;         ///< 0..1: how much side forces roll the chassis

    /// The vehicle the player drives: the first active, enabled one in load order that is not
    /// frozen (kinematic); if all are frozen, the first of them (the one just parked); nullptr
    /// when there is none.
    static VehicleController* FindDriven();

    /// Speed over ground in km/h, never negative.
    float Speed() const;
    /// Speed along the vehicle's forward axis in km/h, negative when reversing.
    float ForwardSpeed() const;
    /// The current angle of the front wheels, degrees; positive turns toward +x (right).
    float SteerAngle() const { return steerAngle; }
    /// Whether the brakes are applied in the last physics step.
    bool IsBraking() const { return braking; }
    int WheelCount() const;
    /// The Bullet vehicle, once the controller has started (nullptr without a Rigidbody).
    btRaycastVehicle* BulletVehicle() const;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Impl;
    struct Inputs {
        bool throttle = false;
        bool brake = false;
        float steer = 0.0f;  // -1 left .. 1 right
    };

    bool Build();
    void Teardown();
    Inputs ReadInputs();
    void ApplyControls(float engine, float brake);
    void SetWheelLoads(float mass);
    void UpdateWheelVisuals();

    std::unique_ptr<Impl> impl;
    float steerAngle = 0.0f;  // degrees
    bool braking = false;
};

}  // namespace gb
