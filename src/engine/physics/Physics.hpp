#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"

namespace gb {

class Collider;
class Rigidbody;
class Transform;

/// What a ray hit. The pointers stay valid until the end of the current phase.
struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  ///< the collider's body, or nullptr if it is static
    Transform* transform = nullptr;  ///< the collider's transform
    Vec3 point{0.0f};                ///< world units
    Vec3 normal{0.0f};               ///< world surface normal at the hit, unit length
    float distance = 0.0f;           ///< from the origin along the ray, world units
    Vec2 textureCoord{0.0f};         ///< over the terrain for terrain hits, else (0, 0)
};

/// Queries of the current engine's physics world. Rays see the colliders as of the last
/// physics step (or as placed when they were enabled); see PhysicsWorld::SyncTransforms.
class Physics {
public:
    static constexpr float kInfinity = 1.0e30f;

    /// The nearest collider hit by the ray from `origin` along `direction` (any length) within
    /// `maxDistance`, on a layer of `layerMask`. Triggers are skipped unless `hitTriggers`.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                        RaycastHit& hit, bool hitTriggers = false);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = Layers::kAll);
    /// Every collider hit along the ray, nearest first (one hit per collider).
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              uint32_t layerMask = Layers::kAll, bool hitTriggers = false);

    /// Pushes transforms moved since the last physics step into the world (see PhysicsWorld).
    static void SyncTransforms();

    static Vec3 Gravity();
    static void SetGravity(const Vec3& metresPerSecondSquared);
};

}  // namespace gb
