#include "engine/vehicle/VehicleController.hpp"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxRay.hpp"
#include "engine/physics/StaticRayCache.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace gb {

GB_REGISTER(VehicleController)
    .Field(GB_MEMBER(wheels))
    .Field(GB_MEMBER(buttons))
    .Field(GB_MEMBER(useKeyboard))
    .Field(GB_MEMBER(engineForce))
    .Field(GB_MEMBER(brakeForce))
    .Field(GB_MEMBER(maxSteerAngle))
    .Field(GB_MEMBER(steerSpeed))
    .Field(GB_MEMBER(topSpeed))
    .Field(GB_MEMBER(reverseSpeed))
    .Field(GB_MEMBER(suspensionRestLength))
    .Field(GB_MEMBER(suspensionTravel))
    .Field(GB_MEMBER(suspensionStiffness))
    .Field(GB_MEMBER(suspensionDamping))
    .Field(GB_MEMBER(frictionSlip))
    .Field(GB_MEMBER(rollInfluence));

namespace {

constexpr float kGravity = 9.81f;             // m/s²
constexpr float kHoldSpeed = 1.0f;            // km/h: below this with no throttle the brakes hold
constexpr float kLoadReserve = 4.0f;          // each wheel can carry this many times its share of the weight
constexpr float kBulletDefaultMaxLoad = 6000.0f;  // newtons, the vehicle's own default per wheel
constexpr float kCoastBrakeFraction = 0.15f;  // rolling resistance while coasting, of the brake force
constexpr int kButtonSearchInterval = 25;     // physics steps between searches for missing buttons
constexpr float kTeleportSpeed = 100.0f;      // m/s: a chassis "moving" faster was placed, not driven

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ToVec(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

/// Wheel rays see every solid object except the chassis itself.
class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject& chassis) : world(world), chassis(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Closest final : btCollisionWorld::ClosestRayResultCallback {
            Closest(const btVector3& a, const btVector3& b, const btCollisionObject* skip)
                : ClosestRayResultCallback(a, b), skip(skip) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (object == skip || !object->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject* skip;
        } ray(from, to, &chassis);
        BoxRay::RayTest(world, from, to, ray, statics);
        if (!ray.hasHit()) return nullptr;
        result.m_hitPointInWorld = ray.m_hitPointWorld;
        result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
        result.m_distFraction = ray.m_closestHitFraction;
        // The vehicle only tests the answer for null; the wheels push against a fixed ground.
        return const_cast<btCollisionObject*>(ray.m_collisionObject);
    }

private:
    btDynamicsWorld& world;
    const btCollisionObject& chassis;
    StaticRayCache statics;  // the ground and walls around the wheels
};

/// Steps the vehicle with the world, but only while its chassis is a live, awake, dynamic body:
/// a frozen (kinematic) or sleeping chassis would otherwise gather suspension impulses it never
/// integrates.
class VehicleAction final : public btActionInterface {
public:
    VehicleAction(btRaycastVehicle& vehicle, Rigidbody& body) : vehicle(vehicle), body(&body), chassis(body.BulletBody()) {}

    void updateAction(btCollisionWorld* world, btScalar step) override {
        // The Rigidbody may have been removed on its own; its Bullet body went with it.
        Rigidbody* rb = body.Get();
        if (!rb || rb->BulletBody() != chassis) return;
        if (!chassis->isInWorld() || chassis->isStaticOrKinematicObject() || !chassis->isActive()) return;
        vehicle.updateAction(world, step);
    }
    void debugDraw(btIDebugDraw*) override {}

private:
    btRaycastVehicle& vehicle;
    Ref<Rigidbody> body;
    btRigidBody* chassis;
};

}  // namespace

struct VehicleController::Impl {
    Ref<Rigidbody> rigidbody;
    btRigidBody* chassis = nullptr;
    btDiscreteDynamicsWorld* world = nullptr;
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::unique_ptr<VehicleAction> action;
    std::vector<Quat> wheelRestRotation;  // each wheel object's rotation in the vehicle's frame
    // What each wheel object was last placed from, and its transform's write stamp then.
    struct WheelShown {
        uint64_t stamp = ~0ull;
        float steering = 0.0f, rotation = 0.0f, suspension = 0.0f;  // radians, radians, world units
    };
    std::vector<WheelShown> wheelShown;
    std::vector<Ref<DrivingButton>> foundButtons;
    PhysicsWorld* physics = nullptr;
    int stepListener = 0;
    btVector3 lastPosition{0, 0, 0};
    Vec3 velocity{0.0f};  // m/s over the last physics step
    float loadsForMass = 0.0f;  // the chassis mass the wheel loads were set for
    int stepsSinceSearch = kButtonSearchInterval;
    bool warned = false;
};

VehicleController::VehicleController() : impl(std::make_unique<Impl>()) {}

VehicleController::~VehicleController() { Teardown(); }

VehicleController* VehicleController::FindDriven() {
    if (!Engine::HasCurrent()) return nullptr;
    // A level that moves on to a second machine freezes the first where it parked, and may
    // leave its controller enabled: the machine the player drives is the one not frozen.
    VehicleController *driven = nullptr, *frozen = nullptr;
    Engine::Current().ForEachObjectOfType<VehicleController>([&](VehicleController& v) {
        const Rigidbody* rb = v.impl->rigidbody ? v.impl->rigidbody.Get() : v.GetComponent<Rigidbody>();
        if (!rb || !rb->IsKinematic()) {
            driven = &v;
            return false;
        }
        if (!frozen) frozen = &v;
        return true;
    });
    return driven ? driven : frozen;
}

int VehicleController::WheelCount() const { return impl->vehicle ? impl->vehicle->getNumWheels() : 0; }

btRaycastVehicle* VehicleController::BulletVehicle() const { return impl->vehicle.get(); }

float VehicleController::Speed() const { return glm::length(impl->velocity) * 3.6f; }

float VehicleController::ForwardSpeed() const { return glm::dot(impl->velocity, GetTransform().Forward()) * 3.6f; }

void VehicleController::Start() { Build(); }

bool VehicleController::Build() {
    Teardown();
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !rb->BulletBody()) {
        if (!impl->warned) Debug::Warning("VehicleController on " + GetGameObject().Path() + " needs a Rigidbody");
        impl->warned = true;
        return false;
    }
    impl->rigidbody = rb;
    impl->chassis = rb->BulletBody();
    impl->world = &PhysicsWorld::Of(Engine::Current()).Bullet();
    impl->raycaster = std::make_unique<WheelRaycaster>(*impl->world, *impl->chassis);

    btRaycastVehicle::btVehicleTuning tuning;
    impl->vehicle = std::make_unique<btRaycastVehicle>(tuning, impl->chassis, impl->raycaster.get());
    impl->vehicle->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward

    const int count = std::max<int>(1, static_cast<int>(wheels.size()));
    const float damping = 2.0f * suspensionDamping * std::sqrt(suspensionStiffness / float(count));

    Transform& self = GetTransform();
    const Quat selfRotation = self.Rotation();
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);  // in the chassis frame
    impl->wheelRestRotation.clear();
    impl->wheelShown.clear();
    for (const VehicleWheel& w : wheels) {
        GameObject* wheelObject = w.wheel.Get();
        Vec3 local{0.0f};
        Quat rest{1, 0, 0, 0};
        float radius = w.radius;
        if (wheelObject) {
            Transform& wt = wheelObject->GetTransform();
            local = self.InverseTransformPoint(wt.Position());
            rest = glm::inverse(selfRotation) * wt.Rotation();
            if (radius <= 0.0f) radius = 0.5f * std::max(wt.LossyScale().y, wt.LossyScale().z);
        }
        if (radius <= 0.0f) radius = 0.5f;
        // The wheel object marks the wheel's centre at rest; the mount is a rest length above it.
        const btVector3 mount = ToBt(local) + btVector3(0, suspensionRestLength, 0);
        btWheelInfo& info = impl->vehicle->addWheel(mount, down, axle, suspensionRestLength, radius, tuning, w.front);
        info.m_suspensionStiffness = suspensionStiffness;
        info.m_wheelsDampingCompression = damping;
        info.m_wheelsDampingRelaxation = damping;
        info.m_maxSuspensionTravelCm = suspensionTravel * 100.0f;
        info.m_frictionSlip = frictionSlip;
        info.m_rollInfluence = rollInfluence;
        impl->wheelRestRotation.push_back(rest);
    }
    SetWheelLoads(rb->mass);
    impl->action = std::make_unique<VehicleAction>(*impl->vehicle, *rb);
    impl->world->addAction(impl->action.get());
    // Speed is measured from how far the chassis moved in a step: the body's velocity after a
    // step already holds the wheels' push for the next one, which reads as motion when parked.
    impl->physics = &PhysicsWorld::Of(Engine::Current());
    impl->lastPosition = impl->chassis->getCenterOfMassPosition();
    impl->velocity = Vec3(0.0f);
    Impl* state = impl.get();
    impl->stepListener = impl->physics->AddStepListener({}, [state](float dt) {
        Rigidbody* rb = state->rigidbody.Get();
        if (!rb || rb->BulletBody() != state->chassis || !state->chassis || dt <= 0.0f) return;
        const btVector3 p = state->chassis->getCenterOfMassPosition();
        state->velocity = ToVec((p - state->lastPosition) / dt);
        if (glm::length(state->velocity) > kTeleportSpeed) state->velocity = Vec3(0.0f);
        state->lastPosition = p;
    });
    impl->vehicle->resetSuspension();
    for (int i = 0; i < impl->vehicle->getNumWheels(); ++i) impl->vehicle->updateWheelTransform(i, false);
    if (!IsActiveAndEnabled()) ApplyControls(0.0f, brakeForce);
    return true;
}

void VehicleController::SetWheelLoads(float mass) {
    // Each wheel's spring force is scaled by the chassis mass; the clamp on it is not, so it is
    // raised from the weight each wheel carries (the default only holds about 2.4 t).
    btRaycastVehicle& v = *impl->vehicle;
    const float maxLoad = kLoadReserve * std::max(mass, 1.0f) * kGravity / float(std::max(1, v.getNumWheels()));
    for (int i = 0; i < v.getNumWheels(); ++i) v.getWheelInfo(i).m_maxSuspensionForce = std::max(kBulletDefaultMaxLoad, maxLoad);
    impl->loadsForMass = mass;
}

void VehicleController::Teardown() {
    if (impl->stepListener && impl->physics) impl->physics->RemoveStepListener(impl->stepListener);
    impl->stepListener = 0;
    impl->physics = nullptr;
    impl->velocity = Vec3(0.0f);
    if (impl->action && impl->world) impl->world->removeAction(impl->action.get());
    impl->action.reset();
    impl->vehicle.reset();
    impl->raycaster.reset();
    impl->chassis = nullptr;
    impl->world = nullptr;
}

void VehicleController::OnEnable() {
    // Releases the hold applied while disabled; FixedUpdate takes over from the next step.
    if (impl->vehicle) ApplyControls(0.0f, 0.0f);
}

void VehicleController::OnDisable() {
    braking = true;
    if (impl->vehicle) ApplyControls(0.0f, brakeForce);
}

void VehicleController::OnDestroy() { Teardown(); }

VehicleController::Inputs VehicleController::ReadInputs() {
    Inputs in;
    const std::vector<Ref<DrivingButton>>* source = &buttons;
    if (buttons.empty()) {
        auto& found = impl->foundButtons;
        const bool stale = std::any_of(found.begin(), found.end(), [](const Ref<DrivingButton>& b) { return !b; });
        if ((found.empty() || stale) && ++impl->stepsSinceSearch >= kButtonSearchInterval) {
            impl->stepsSinceSearch = 0;
            found.clear();
            for (DrivingButton* b : Engine::Current().FindObjectsOfType<DrivingButton>(true)) found.emplace_back(b);
        }
        source = &found;
    }
    bool left = false, right = false;
    for (const Ref<DrivingButton>& ref : *source) {
        const DrivingButton* b = ref.Get();
        if (!b || !b->IsPressed()) continue;
        switch (b->role) {
            case DrivingButtonRole::Throttle: in.throttle = true; break;
            case DrivingButtonRole::Brake: in.brake = true; break;
            case DrivingButtonRole::Left: left = true; break;
            case DrivingButtonRole::Right: right = true; break;
        }
    }
    if (useKeyboard) {
        in.throttle = in.throttle || ActionMap::IsHeld(kThrottleAction, 0);
        in.brake = in.brake || ActionMap::IsHeld(kBrakeAction, 0);
        left = left || ActionMap::IsHeld(kLeftAction, 0);
        right = right || ActionMap::IsHeld(kRightAction, 0);
    }
    in.steer = std::clamp(float(right) - float(left) + Input::SteeringAxis(), -1.0f, 1.0f);
    return in;
}

void VehicleController::ApplyControls(float engine, float brake) {
    btRaycastVehicle& v = *impl->vehicle;
    int driven = 0;
    for (const VehicleWheel& w : wheels) driven += w.driven ? 1 : 0;
    const int count = v.getNumWheels();
    // The vehicle takes the brake as an impulse per step.
    const float brakeImpulse = count > 0 ? brake / float(count) * Time::FixedDeltaTime() : 0.0f;
    for (int i = 0; i < count; ++i) {
        const bool isDriven = i < static_cast<int>(wheels.size()) && wheels[size_t(i)].driven;
        v.applyEngineForce(isDriven && driven > 0 ? engine / float(driven) : 0.0f, i);
        v.setBrake(brakeImpulse, i);
    }
}

void VehicleController::FixedUpdate() {
    // A wheel list written since the build (a driver's field write, a copy) is built afresh: the
    // Bullet wheels are indexed with it.
    if (!impl->vehicle || impl->chassis != (impl->rigidbody ? impl->rigidbody->BulletBody() : nullptr) ||
        impl->vehicle->getNumWheels() != static_cast<int>(wheels.size())) {
        if (!Build()) return;
    }
    if (impl->rigidbody->mass != impl->loadsForMass) SetWheelLoads(impl->rigidbody->mass);
    const Inputs in = ReadInputs();
    const float dt = Time::FixedDeltaTime();

    // Steering eases toward the input at steerSpeed; rear steered wheels turn the other way.
    const float targetSteer = in.steer * maxSteerAngle;
    steerAngle = math::MoveTowards(steerAngle, targetSteer, steerSpeed * dt);
    btRaycastVehicle& v = *impl->vehicle;
    for (int i = 0; i < v.getNumWheels(); ++i) {
        const VehicleWheel& w = wheels[size_t(i)];
        const float angle = w.steered ? (w.front ? steerAngle : -steerAngle) : 0.0f;
        v.setSteeringValue(glm::radians(angle), i);
    }

    const float forward = ForwardSpeed();
    float engine = 0.0f, brake = 0.0f;
    if (in.throttle && !in.brake) {
        if (forward < -kHoldSpeed) brake = brakeForce;  // still rolling back: stop first
        else if (forward < topSpeed) engine = engineForce;
    } else if (in.brake) {
        if (forward > kHoldSpeed) brake = brakeForce;
        else if (forward > -reverseSpeed) engine = -engineForce;
    } else if (std::abs(forward) < kHoldSpeed) {
        brake = brakeForce;  // parked: hold, so the machine neither creeps nor rocks
    } else {
        brake = brakeForce * kCoastBrakeFraction;
    }
    braking = brake > 0.0f;
    ApplyControls(engine, brake);
    if (engine != 0.0f || in.steer != 0.0f) impl->chassis->activate();
}

void VehicleController::Update() { UpdateWheelVisuals(); }

void VehicleController::UpdateWheelVisuals() {
    if (!impl->vehicle) return;
    btRaycastVehicle& v = *impl->vehicle;
    Transform& self = GetTransform();
    impl->wheelShown.resize(wheels.size());
    for (int i = 0; i < v.getNumWheels() && i < static_cast<int>(wheels.size()); ++i) {
        GameObject* wheelObject = wheels[size_t(i)].wheel.Get();
        if (!wheelObject) continue;
        const btWheelInfo& info = v.getWheelInfo(i);
        Transform& wt = wheelObject->GetTransform();
        // A wheel that neither turned, rolled nor sprang since it was last placed, and that
        // nothing else moved, already shows the pose it would be given again.
        Impl::WheelShown& shown = impl->wheelShown[size_t(i)];
        const float steering = float(info.m_steering), rotation = float(info.m_rotation);
        const float suspension = float(info.m_raycastInfo.m_suspensionLength);
        const bool local = wt.Parent() == &self;
        if (local && shown.stamp == wt.WriteStamp() && shown.steering == steering && shown.rotation == rotation &&
            shown.suspension == suspension) {
            continue;
        }
        // Turned about the chassis up axis by the steering, spun about its axle as it rolls
        // (a positive spin rolls the top of the wheel forward).
        const Quat steer = glm::angleAxis(steering, math::kUp);
        const Quat spin = glm::angleAxis(rotation, math::kRight);
        const Quat turn = steer * spin * impl->wheelRestRotation[size_t(i)];
        // Placed from the chassis pose after the step, so the wheel does not lag a step behind.
        const Vec3 centre = ToVec(info.m_chassisConnectionPointCS + info.m_wheelDirectionCS * info.m_raycastInfo.m_suspensionLength);
        if (local) {
            // A wheel right under the chassis object (as every machine has them) takes its pose
            // in the chassis frame as it is, with no trip through the world frame.
            wt.SetLocalPosition(centre);
            wt.SetLocalRotation(turn);
        } else {
            wt.SetPositionAndRotation(self.TransformPoint(centre), self.Rotation() * turn);
        }
        shown = {wt.WriteStamp(), steering, rotation, suspension};
    }
}

}  // namespace gb
