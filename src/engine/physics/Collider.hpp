#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/core/TransformWatcher.hpp"

class btCollisionShape;
class btCollisionObject;

namespace gb {

class PhysicsWorld;
class Rigidbody;

/// An axis-aligned box in world units.
struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};  ///< half the size on each axis

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }
    bool Contains(const Vec3& p) const;
    bool Intersects(const Bounds& other) const;
};

/// A solid contact, as OnCollisionEnter receives it: everything is about the OTHER side.
struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's body, or nullptr if it is static
    GameObject* gameObject = nullptr;  ///< the object of the other body, or of the other collider if static
    Vec3 point{0.0f};                ///< a contact point, world units
    Vec3 normal{0.0f};               ///< world direction from the other side toward the receiver
    float relativeSpeed = 0.0f;      ///< speed of the two sides relative to each other, m/s
};

/// A collision volume. A collider with a Rigidbody on its object or on an ancestor is part of
/// that body (every solid collider under one body forms one compound shape); a collider without
/// one is static and follows its transform when it is moved. The object's layer and world scale
/// apply. A trigger takes no part in contacts; it reports overlaps (see PhysicsWorld).
///
/// The world looks at a collider only when something changed it: a write to its transform or
/// to one above it, its enabling, or MarkChanged(). Fields written between its creation and
/// its first physics step need nothing more; a field written later (isTrigger, center, a
/// shape's size) takes effect at the next step after MarkChanged().
class Collider : public Component, private TransformWatcher {
public:
    ~Collider() override;

    bool isTrigger = false;  ///< report overlaps instead of making contacts
    Vec3 center{0.0f};       ///< centre of the shape in the object's local space (scaled with it)

    /// The body this collider belongs to, or nullptr for a static collider.
    Rigidbody* GetAttachedRigidbody() const;
    /// World-space box around the shape, as of the last physics step (or its registration).
    Bounds GetBounds() const;
    /// Has the next physics step compare the fields with the built shape (after a field was
    /// written once the collider had taken part in a step).
    void MarkChanged();
    /// Increases with each collider created; pairs of colliders are ordered by it.
    uint64_t CreationOrder() const { return serial; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FieldsWritten() override { MarkChanged(); }

    /// The Bullet object that stands for this collider in overlap and ray queries (one per
    /// enabled collider), or nullptr while it is not part of the world.
    btCollisionObject* QueryObject() const { return proxy.get(); }
    /// The world's shape of this collider, or nullptr while it is not part of the world.
    btCollisionShape* BulletShape() const { return shape.get(); }

protected:
    Collider();

    /// The numbers the shape is built from; when they change between physics steps the shape is
    /// rebuilt (a subclass may put anything here, e.g. a resolution or a version counter).
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey ShapeParameters() const = 0;
    /// Builds the shape for a world scale `scale` (each component positive), with its origin at
    /// ShapeOrigin() and its axes along the object's.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    /// Where the shape's origin sits in the object's local space; `center` by default.
    virtual Vec3 ShapeOrigin() const { return center; }
    /// The texture coordinate of a ray hit at a world point; (0, 0) for shapes without one.
    virtual Vec2 TextureCoordAt(const Vec3& /*worldPoint*/) const { return {0.0f, 0.0f}; }

private:
    friend class PhysicsWorld;
    friend class ContactEvents;
    friend class Rigidbody;
    friend class Physics;

    /// One level of the transform chain the pose was computed from.
    struct ChainLink {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        uint64_t stamp;  // the transform's write stamp when the pose above was read
    };

    void TransformWritten(const Transform& t) override;
    void TransformDestroyed(const Transform& t) override;

    uint64_t serial = 0;
    PhysicsWorld* world = nullptr;           // set while registered
    Rigidbody* body = nullptr;               // the body whose compound (or trigger set) holds it
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> proxy;         // in the query world
    std::unique_ptr<btCollisionObject> staticObject;  // in the dynamics world's broadphase, static solids only
    std::vector<ChainLink> chain;            // collider up to its body (or the root)
    std::vector<Transform*> watched;         // the chain without the body's own transform
    bool queued = false;                     // in the world's list of changed colliders
    ShapeKey builtKey{};
    Vec3 builtScale{0.0f};
    Vec3 builtCenter{0.0f};
    bool builtTrigger = false;
    Vec3 localPosition{0.0f};                // shape origin in the body's frame (body colliders)
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    size_t worldIndex = 0;                   // slot in the world's collider list
    uint64_t poseVersion = 0;                // new whenever its query object is built or moved
};

}  // namespace gb
