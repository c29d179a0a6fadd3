#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TransformWatcher.hpp"

namespace gb {

/// Position, rotation and scale of an object relative to its parent, and the object tree.
/// y is up, x right, z forward. Every object has exactly one, created with it.
///
/// The world matrix, its inverse and the world rotation are kept once computed and recomputed
/// only after this transform or one above it was written, so reading or setting a world pose
/// does not rebuild the parent chain.
class Transform final : public Component {
public:
    ~Transform() override;

    // Local pose, relative to the parent.
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(const Vec3& p) {
        localPosition = p;
        Touch();
    }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(const Quat& q) {
        localRotation = glm::normalize(q);
        Touch();
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(const Vec3& s) {
        localScale = s;
        Touch();
    }
    /// Euler degrees in [0, 360): roll (z), then pitch (x), then yaw (y).
    Vec3 LocalEulerAngles() const { return math::ToEuler(localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation = math::FromEuler(degrees);
        Touch();
    }
    /// A stamp that changes with every write of the local pose or of the parent; two reads
    /// with the same stamp saw the same local pose.
    uint64_t WriteStamp() const { return writeStamp; }
    /// Greater than what Observe() returned before the latest write of this transform or of one
    /// above it; at most that value if neither was written since. Lets a reader skip whole
    /// chains that did not change since it last looked.
    uint64_t ChainStamp() const { return chainStamp; }
    /// Asks the processor to fetch what ChainStamp reads, for walks over many transforms.
    void ReadAhead() const { __builtin_prefetch(&chainStamp); }
    /// Marks the present as seen and returns its stamp for comparing with ChainStamp() later.
    static uint64_t Observe();
    /// Tells `watcher` of every later write of this transform until it is removed (or this
    /// transform is destroyed). Writes above this transform are not reported here: a watcher
    /// that depends on the whole chain watches each transform of it.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

    // World pose.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }
    /// The world scale, ignoring any shear from rotated non-uniform parents.
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 Forward() const { return Rotation() * math::kForward; }
    Vec3 Right() const { return Rotation() * math::kRight; }
    Vec3 Up() const { return Rotation() * math::kUp; }

    Mat4 LocalMatrix() const;
    const Mat4& LocalToWorldMatrix() const;
    const Mat4& WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const Vec3& delta, bool inWorldSpace = false);
    /// Rotates by Euler degrees about the local axes (or the world axes).
    void Rotate(const Vec3& degrees, bool inWorldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& up = math::kUp);

    // The tree.
    Transform* Parent() const { return parent; }
    /// Moves this transform under `newParent` (nullptr: to the root of its scene), at the end
    /// of its children. With `keepWorldPose` the world pose is unchanged, else the local one.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    size_t ChildCount() const { return children.size(); }
    Transform* GetChild(size_t index) const { return index < children.size() ? children[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return children; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    /// A descendant by a relative path of child names ("Body/Wheel1"), or nullptr. A step
    /// "Name#k" names the k-th child called "Name" (from 1), so equal siblings can be told
    /// apart ("Slots/Crane#2"); a child whose own name is the whole step comes first.
    Transform* Find(std::string_view path) const;
    /// The object among `siblings` (in sibling order) that one path step names, as Find reads it.
    static Transform* FindStep(const std::vector<Transform*>& siblings, std::string_view step);
    /// This transform's path step among `siblings`: its name, with "#k" when an earlier sibling
    /// carries the same name.
    std::string PathStep(const std::vector<Transform*>& siblings) const;
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Engine;

    // What has been computed of the world pose for the current local pose and parent state.
    enum CacheBits : uint8_t { kHasMatrix = 1, kHasInverse = 2, kHasRotation = 4 };
    struct WorldCache {
        uint64_t version = 0;        // changes whenever the world pose may have changed
        uint64_t parentVersion = ~0ull;  // the parent's version it was computed from; 0: a root
        uint64_t stamp = ~0ull;      // the write stamp it was computed from
        uint8_t has = 0;
        Mat4 matrix{1.0f};
        Mat4 inverse{1.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void Touch();
    /// Gives this transform's chain stamp to every part below it not marked since the last
    /// Observe(). Kept out of Touch(), whose usual write is to a leaf.
    void MarkSubtree();
    /// Brings the cache of this transform and those above it up to date with their poses.
    void Validate() const;
    const Mat4& CachedMatrix() const;    // after Validate
    const Quat& CachedRotation() const;  // after Validate

    Vec3 localPosition{0.0f};
    Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale{1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    uint64_t writeStamp = 0;
    uint64_t chainStamp = 0;
    std::vector<TransformWatcher*> watchers;
    mutable WorldCache cache;
};

}  // namespace gb
