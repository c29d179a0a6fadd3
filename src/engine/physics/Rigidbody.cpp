/*
 * Wraps one Bullet rigid body as a component, with loading and saving of its constraint flags. The
 * Bullet body is created with the component, but enters the simulation only through PhysicsWorld
 * when the component is enabled. Settings live in public fields; the setters also push them to the
 * world at once while registered. Velocity and force calls go straight to the Bullet body, do
 * nothing on a kinematic body, and wake a dynamic one, while pose moves are only stored as
 * pending.
 */
#include "engine/physics/Rigidbody.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/BulletMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace gb {

GB_REGISTER(Rigidbody)
    .Field(GB_MEMBER(mass)).Range(0, 1e7)
    .Check([](const Rigidbody& body) {
        // Mass 0 lies within the field's range because a kinematic body may have it; only a
        // dynamic body is rejected for it.
        return body.isKinematic || body.mass > 0.0f ? std::string() : std::string("a body moved by physics needs a mass above 0");
    })
    .Field(GB_MEMBER(isKinematic))
    .Field(GB_MEMBER(useGravity))
    .Field(GB_MEMBER(drag)).Range(0, 1e6)
    .Field(GB_MEMBER(angularDrag)).Range(0, 1e6)
    .Field(GB_MEMBER(constraints))
    .Method(GB_MEMBER(SetKinematic))
    .Method(GB_MEMBER(WakeUp));

namespace {
// On failure v is left untouched and err lists the accepted names, taken from the enum table so
// that new names appear by themselves.
bool ReadConstraintName(const Json& j, RigidbodyConstraints& v, std::string& err) {
    if (j.is_string()) {
        for (const auto& [name, value] : EnumNames<RigidbodyConstraints>::kValues) {
            if (j.get<std::string>() == name) return v = value, true;
        }
    }
    err = "expected one of";
    for (const auto& [name, value] : EnumNames<RigidbodyConstraints>::kValues) err += std::string(" \"") + name + "\"";
    err += ", a list of them or an int, found " + j.dump();
    return false;
}
}  // namespace

bool FieldTraits<RigidbodyConstraints>::Read(const Json& j, RigidbodyConstraints& v, LoadContext&, std::string& err) {
    if (j.is_number_integer()) {
        const auto x = j.get<int64_t>();
        // FreezeAll is 126 (bits 1 to 6), so 6 passes as X and Y position, while 1, 128 and
        // negative numbers are refused.
        if (x < 0 || (static_cast<uint64_t>(x) & ~uint64_t(RigidbodyConstraints::FreezeAll)) != 0) {
            return err = "constraint bits out of range: " + j.dump(), false;
        }
        v = static_cast<RigidbodyConstraints>(x);
        return true;
    }
    if (j.is_array()) {
        // Flags gather in a local, so a bad entry leaves v unchanged; an empty list gives None.
        RigidbodyConstraints all = RigidbodyConstraints::None;
        for (size_t i = 0; i < j.size(); ++i) {
            RigidbodyConstraints one{};
            // The index prefix points at the failing entry, as in "/1: expected one of ...".
            if (!ReadConstraintName(j[i], one, err)) return err = "/" + std::to_string(i) + ": " + err, false;
            all = all | one;
        }
        v = all;
        return true;
    }
    return ReadConstraintName(j, v, err);
}

Json FieldTraits<RigidbodyConstraints>::Write(RigidbodyConstraints v) {
    // An exact match wins, so 14 is written as FreezePosition rather than as three axis names.
    for (const auto& [name, value] : EnumNames<RigidbodyConstraints>::kValues) {
        if (value == v) return name;
    }
    Json list = Json::array();
    for (const auto& [name, value] : EnumNames<RigidbodyConstraints>::kValues) {
        const auto bits = static_cast<uint32_t>(value);
        // Only single-bit names go in the list: 46 fails the exact match and gives the three
        // position axes plus FreezeRotationY, without repeating them as FreezePosition.
        if (bits != 0 && (bits & (bits - 1)) == 0 && HasAll(v, value)) list.push_back(name);
    }
    return list;
}

Rigidbody::Rigidbody() {
    emptyShape = std::make_unique<btEmptyShape>();
    // Bullet needs a shape from the start, so the empty one stands in; the null motion state means
    // poses are not passed through one.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape.get(), btVector3(0.1f, 0.1f, 0.1f));
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    body->setUserIndex(bullet::kBodyObject);
}

Rigidbody::~Rigidbody() {
    // The world pointer is set only while registered, so this covers a body that is still
    // registered when it is destroyed.
    if (world) world->Unregister(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(Engine::Current()).Register(*this); }

void Rigidbody::OnDisable() {
    if (world) world->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (world) world->Unregister(*this);
}

void Rigidbody::SetKinematic(bool value) {
    // The field is written first because ApplySettings receives only the body; while unregistered,
    // the field alone changes.
    isKinematic = value;
    if (world) world->ApplySettings(*this);
}

void Rigidbody::SetMass(float kg) {
    mass = kg;
    if (world) world->ApplySettings(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (world) world->ApplySettings(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints = value;
    if (world) world->ApplySettings(*this);
}

void Rigidbody::SetDrag(float perSecond) {
    drag = perSecond;
    if (world) world->ApplySettings(*this);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag = perSecond;
    if (world) world->ApplySettings(*this);
}

Vec3 Rigidbody::Velocity() const { return bullet::ToVec(body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const Vec3& v) {
    if (isKinematic) return;
    body->setLinearVelocity(bullet::ToBt(v));
    body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const { return bullet::ToVec(body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    if (isKinematic) return;
    body->setAngularVelocity(bullet::ToBt(w));
    body->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (isKinematic) return;
    const btVector3 f = bullet::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Scaling by mass cancels Bullet's division by it: 3 m/s² on 2 kg becomes 6 N.
            body->applyCentralForce(f * std::max(mass, 0.0f));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity ignores the linear factor, unlike the force and impulse calls, so
            // it is multiplied in here to leave locked axes unchanged.
            body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
            break;
    }
    body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    if (isKinematic) return;
    // Bullet takes the lever arm as a world-axis offset from the centre of mass, not as a world
    // point.
    const btVector3 rel = bullet::ToBt(worldPoint) - body->getCenterOfMassPosition();
    const btVector3 f = bullet::ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            body->applyForce(f * std::max(mass, 0.0f), rel);
            break;
        case ForceMode::Impulse:
            body->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // An impulse of mass times f changes the linear velocity by f and also adds spin that
            // depends on the offset.
            body->applyImpulse(f * std::max(mass, 0.0f), rel);
            break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    const btVector3 t = bullet::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(t);
            break;
        case ForceMode::Acceleration: {
            const btMatrix3x3& inv = body->getInvInertiaTensorWorld();
            // Torque is inertia times angular acceleration, and Bullet stores only the inverse
            // inertia, so it is inverted back; a zero determinant has no inverse and the call adds
            // no torque.
            if (inv.determinant() != 0.0f) body->applyTorque(inv.inverse() * t);
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

Vec3 Rigidbody::GetPointVelocity(const Vec3& worldPoint) const {
    // This is the linear velocity plus spin cross offset: turning at (0, 2, 0), a point at offset
    // (1, 0, 0) gains (0, 0, -2).
    return bullet::ToVec(body->getVelocityInLocalPoint(bullet::ToBt(worldPoint) - body->getCenterOfMassPosition()));
}

// The activation state counts only while the body is in the world.
bool Rigidbody::IsSleeping() const { return inWorld && body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (!isKinematic) body->activate(true);
}

void Rigidbody::Sleep() {
    if (isKinematic) return;
    // Velocities are cleared first so that the body does not resume its old motion when it is
    // woken.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

// A second call before the pending position is consumed replaces the first.
void Rigidbody::MovePosition(const Vec3& position) { pendingPosition = position; }

// Normalizing keeps a slightly drifted quaternion a pure rotation.
void Rigidbody::MoveRotation(const Quat& rotation) { pendingRotation = glm::normalize(rotation); }

}  // namespace gb
