#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflection.hpp"

class btRigidBody;
class btCompoundShape;
class btCollisionShape;

namespace gb {

class Collider;
class Joint;
class PhysicsWorld;

/// Motion a body may not make, per world axis, as bit flags. Content files give one name,
/// a list of names (["FreezePositionY", "FreezeRotation"]) or an int.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
GB_ENUM(RigidbodyConstraints, {"None", RigidbodyConstraints::None},
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll});

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
/// One name, a list of names OR-ed together, or an int.
template <>
struct FieldTraits<RigidbodyConstraints> {
    static std::string Name() { return "constraints"; }
    static bool Read(const Json& j, RigidbodyConstraints& v, LoadContext& ctx, std::string& err);
    static Json Write(RigidbodyConstraints v);
    static void Remap(RigidbodyConstraints&, const CopyMap&) {}
};

/// Whether every flag of `flags` is set in `value`.
constexpr bool HasAll(RigidbodyConstraints value, RigidbodyConstraints flags) { return (value & flags) == flags; }

/// How AddForce applies its vector.
enum class ForceMode {
    Force,           ///< newtons, over the next physics step
    Acceleration,    ///< m/s², over the next physics step, whatever the mass
    Impulse,         ///< newton seconds, at once
    VelocityChange,  ///< m/s, at once, whatever the mass
};
GB_ENUM(ForceMode, {"Force", ForceMode::Force}, {"Acceleration", ForceMode::Acceleration},
        {"Impulse", ForceMode::Impulse}, {"VelocityChange", ForceMode::VelocityChange});

/// A simulated body. Its solid colliders (on its object and on descendants that have no body of
/// their own) form one compound shape; its trigger colliders move with it. A dynamic body's
/// pose is written to its transform after each physics step; setting the transform teleports
/// it. A kinematic body follows its transform and is moved by nothing else; its velocity is
/// that of its transform between steps (a jump of more than 1 m or 0.8 rad in one step counts as
/// a teleport and gives none).
/// Fields may be written directly; the change is applied before the next physics step (the
/// setters apply it at once).
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1.0f;           ///< kg
    bool isKinematic = false;    ///< frozen to its transform (no gravity, no contacts move it)
    bool useGravity = true;
    float drag = 0.0f;           ///< linear damping, 1/s: v shrinks by 1/(1 + drag·dt) per step
    float angularDrag = 0.05f;   ///< angular damping, 1/s, as `drag`
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    /// Freezes (true) or releases (false) the body where it stands.
    void SetKinematic(bool value);
    bool IsKinematic() const { return isKinematic; }
    void SetMass(float kg);
    void SetUseGravity(bool value);
    void SetConstraints(RigidbodyConstraints value);
    void SetDrag(float perSecond);
    void SetAngularDrag(float perSecond);

    /// World velocity, m/s.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& metresPerSecond);
    /// World angular velocity, radians per second.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A force applied at a world point (it also turns the body).
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    /// The world velocity of the body at a world point, m/s.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    /// Moves a kinematic body to a world position at the next physics step (a dynamic one is
    /// teleported there).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    /// The Bullet body; it exists for the component's whole life and is in the world while the
    /// component is enabled and its object active.
    btRigidBody* BulletBody() const { return body.get(); }
    /// The solid colliders of the compound shape, by child index.
    const std::vector<Collider*>& SolidColliders() const { return solids; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Joint;

    struct Applied {
        float mass = -1.0f;
        bool kinematic = false;
        bool gravity = true;
        float drag = -1.0f;
        float angularDrag = -1.0f;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        bool valid = false;
    };
    PhysicsWorld* world = nullptr;  // set while registered
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
    std::vector<Collider*> solids;    // compound children, by child index
    std::vector<Collider*> triggers;  // trigger colliders carried by this body
    Applied applied;
    bool inWorld = false;
    bool movedBySync = false;  // its transform moved it in the latest sync
    bool atRest = false;       // kinematic: not moved in the latest stepping sync, speed zero
    uint64_t checkedAt = 0;    // Transform::Observe() stamp of the last sync that read its pose
    bool keptAwake = false;    // another module had it kept from sleeping before it was frozen
    Vec3 lastPosition{0.0f};  // the pose last taken from or written to the transform
    Quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lastScale{1.0f};
    Vec3 stepPosition{0.0f};  // the kinematic pose Bullet had at the last step
    Quat stepRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 preStepVelocity{0.0f};  // velocities before the last Bullet step, for contact speeds
    Vec3 preStepAngular{0.0f};
    std::optional<Vec3> pendingPosition;
    std::optional<Quat> pendingRotation;
    size_t worldIndex = 0;
};

}  // namespace gb
