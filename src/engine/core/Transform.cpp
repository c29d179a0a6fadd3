/*
 * Turns local position, rotation and scale into world-space values through the parent chain, and
 * keeps the tree itself: reparenting, sibling order and lookup by path. Pose writes store local
 * values and call Touch, which stamps the write and marks the subtree but computes no matrix.
 * Reads that need a world matrix or rotation run Validate, which compares stamps from the root
 * down and drops stale caches, and then rebuild just what was asked for. Code that writes a local
 * field directly must call Touch afterwards, or readers keep the old result.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace gb {
namespace {
// Source of write stamps and cache versions: never repeats, so a cache can tell any parent
// state from any other.
uint64_t gClock = 0;
uint64_t gObserved = 0;  // the last stamp Observe() handed out
}  // namespace

// A chainStamp above the returned stamp means the transform or one of its ancestors was written
// after this call: if 10 is returned, the next write gets at least 11.
uint64_t Transform::Observe() {
    gObserved = ++gClock;
    return gObserved;
}

Transform::~Transform() {
    // Emptying the list first lets a watcher call RemoveWatcher from its callback without changing
    // the vector this loop walks.
    for (TransformWatcher* w : std::exchange(watchers, {})) w->TransformDestroyed(*this);
}

void Transform::AddWatcher(TransformWatcher& watcher) { watchers.push_back(&watcher); }

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    // Drops one registration at most, so a watcher added twice must be removed twice.
    if (const auto it = std::find(watchers.begin(), watchers.end(), &watcher); it != watchers.end()) watchers.erase(it);
}

void Transform::Touch() {
    writeStamp = ++gClock;
    // Watchers hear of repeated writes too, even when the subtree is already marked. The loop
    // walks the live list, so a callback must not add or remove watchers of this transform.
    for (TransformWatcher* w : watchers) w->TransformWritten(*this);
    if (chainStamp > gObserved) return;  // this subtree is marked since the last look already
    chainStamp = writeStamp;
    if (!children.empty()) MarkSubtree();  // most writes are to leaves: no walk
}

void Transform::MarkSubtree() {
    // Parts marked since the last look are skipped: their subtrees are marked too. Children are
    // marked as their parent is visited, so only those with children of their own wait on the
    // stack; most of a machine's parts are leaves. The stack is kept between calls: a pose
    // written every frame would otherwise allocate.
    static thread_local std::vector<Transform*> stack;
    const uint64_t observed = gObserved;
    const uint64_t stamp = chainStamp;
    for (const Transform* t = this;;) {
        for (Transform* c : t->children) {
            if (c->chainStamp > observed) continue;
            c->chainStamp = stamp;
            if (!c->children.empty()) stack.push_back(c);
        }
        if (stack.empty()) return;
        t = stack.back();
        stack.pop_back();
    }
}

void Transform::Validate() const {
    // Ancestors go first so that the parent's version is current when compared. A written parent
    // takes a new version, say 8; a child that stored parentVersion 5 then drops its cache and
    // takes version 9, which in turn outdates its own children when they are read.
    if (parent) parent->Validate();
    const uint64_t pv = parent ? parent->cache.version : 0;
    if (cache.parentVersion == pv && cache.stamp == writeStamp) return;
    cache.parentVersion = pv;
    cache.stamp = writeStamp;
    cache.has = 0;
    cache.version = ++gClock;
}

// Validate must have run first: the recursion trusts the ancestors' flags as they stand.
const Mat4& Transform::CachedMatrix() const {
    if (!(cache.has & kHasMatrix)) {
        cache.matrix = parent ? parent->CachedMatrix() * LocalMatrix() : LocalMatrix();
        cache.has |= kHasMatrix;
    }
    return cache.matrix;
}

const Quat& Transform::CachedRotation() const {
    if (!(cache.has & kHasRotation)) {
        // Combines rotations alone instead of reading them from the matrix, so scale cannot
        // distort the result; normalizing keeps rounding errors from growing along the chain.
        cache.rotation = parent ? glm::normalize(parent->CachedRotation() * localRotation) : localRotation;
        cache.has |= kHasRotation;
    }
    return cache.rotation;
}

Vec3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& p) {
    // Under an unrotated parent at x 10 with scale 2, world x 14 is stored as local x 2.
    localPosition = parent ? parent->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::Rotation() const {
    Validate();
    return CachedRotation();
}

void Transform::SetRotation(const Quat& q) {
    localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * q : q);
    Touch();
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    SetPosition(p);
    SetRotation(q);
}

Vec3 Transform::LossyScale() const {
    // Multiplies axis by axis and ignores rotation, so it is approximate for a rotated object
    // under an unevenly scaled parent.
    return parent ? parent->LossyScale() * localScale : localScale;
}

Mat4 Transform::LocalMatrix() const {
    Mat4 m = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

const Mat4& Transform::LocalToWorldMatrix() const {
    Validate();
    return CachedMatrix();
}

const Mat4& Transform::WorldToLocalMatrix() const {
    Validate();
    if (!(cache.has & kHasInverse)) {
        cache.inverse = glm::inverse(CachedMatrix());
        cache.has |= kHasInverse;
    }
    return cache.inverse;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& degrees, bool inWorldSpace) {
    const Quat r = math::FromEuler(degrees);
    if (inWorldSpace) {
        SetRotation(r * Rotation());
    } else {
        localRotation = glm::normalize(localRotation * r);
        Touch();
    }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    SetRotation(math::LookRotation(worldTarget - Position(), up));
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;  // no cycles
    // The world pose has to be read while the old parent is still in place.
    const Vec3 worldPos = Position();
    const Quat worldRot = Rotation();
    const Vec3 worldScale = LossyScale();

    auto& siblings = parent ? parent->children : GetGameObject().SceneRoots();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        // A subtree moved under an object of another scene belongs to that scene from now on.
        if (parent->GetGameObject().scene != GetGameObject().scene) {
            Engine::Current().MoveTreeToScene(GetGameObject(), *parent->GetGameObject().scene);
        }
    } else {
        GetGameObject().SceneRoots().push_back(this);
    }
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 ps = parent ? parent->LossyScale() : Vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives local 3. An axis where the parent's scale
        // is 0 cannot be divided and takes the world value.
        localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                          ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    // Needed even when the local pose is kept, as a new parent changes the world pose; it also
    // covers the direct write to localScale.
    Touch();
    GetGameObject().RefreshActiveInHierarchy();
}

size_t Transform::SiblingIndex() const {
    const auto& siblings = parent ? parent->children : GetGameObject().SceneRoots();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<size_t>(it - siblings.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    auto& siblings = parent ? parent->children : GetGameObject().SceneRoots();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A, B, C
    // gives B, C, A, and so does 99.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// An exact name wins, so an object really named "Crate#2" is found before the second "Crate".
// Otherwise the number after the last '#' counts same-named siblings from 1.
Transform* Transform::FindStep(const std::vector<Transform*>& siblings, std::string_view step) {
    for (Transform* c : siblings) {
        if (c->GetGameObject().name == step) return c;
    }
    const size_t hash = step.rfind('#');
    if (hash == std::string_view::npos || hash + 1 == step.size()) return nullptr;
    size_t nth = 0;
    for (const char d : step.substr(hash + 1)) {
        // Stopping once the number exceeds the sibling count also keeps a long run of digits from
        // overflowing.
        if (d < '0' || d > '9' || nth > siblings.size()) return nullptr;
        nth = nth * 10 + static_cast<size_t>(d - '0');
    }
    const std::string_view name = step.substr(0, hash);
    for (Transform* c : siblings) {
        // For "#2" the first match lowers nth to 1 and the second to 0. "#0" wraps around to a
        // huge value and finds nothing.
        if (c->GetGameObject().name == name && --nth == 0) return c;
    }
    return nullptr;
}

std::string Transform::PathStep(const std::vector<Transform*>& siblings) const {
    const std::string& name = GetGameObject().name;
    size_t nth = 0;
    for (const Transform* c : siblings) {
        if (c->GetGameObject().name == name) ++nth;
        if (c == this) return nth > 1 ? name + "#" + std::to_string(nth) : name;
    }
    return name;  // not among them (an object still being built)
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "/A//B/" equals "A/B", and an empty path gives this
        // transform.
        if (name.empty()) continue;
        const Transform* next = FindStep(at->children, name);
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent; t; t = t->parent) {
        if (t == &ancestor) return true;
    }
    return false;
}

}  // namespace gb
