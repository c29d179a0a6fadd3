#include "engine/physics/StaticRayCache.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace gb {

namespace {

// A region reaches this far beyond the ray it was gathered for, metres: a wheel at speed
// stays inside its region for several steps.
constexpr btScalar kRegionMargin = 2.0f;
// Regions kept; a vehicle has up to six wheels.
constexpr size_t kMaxRegions = 8;

/// Hands each leaf's proxy to the ray callback, as Bullet's own ray walk does.
struct ToCallback final : btDbvt::ICollide {
    explicit ToCallback(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseRayCallback& callback;
};

struct Collect final : btDbvt::ICollide {
    explicit Collect(std::vector<const btDbvtNode*>& leaves) : leaves(leaves) {}
    void Process(const btDbvtNode* leaf) override { leaves.push_back(leaf); }
    std::vector<const btDbvtNode*>& leaves;
};

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
    return outerLo.x() <= lo.x() && outerLo.y() <= lo.y() && outerLo.z() <= lo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

}  // namespace

void SettledTreeBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (static_cast<btDbvtProxy*>(proxy)->stage == STAGECOUNT) ++settledLeavesGone;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void SettledTreeBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                    btDispatcher* dispatcher) {
    const auto* p = static_cast<btDbvtProxy*>(proxy);
    // Bullet moves a settled leaf to the moving tree only when its box changed.
    if (p->stage == STAGECOUNT && NotEqual(btDbvtVolume::FromMM(aabbMin, aabbMax), p->leaf->volume)) ++settledLeavesGone;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void StaticRayCache::RayTest(SettledTreeBroadphase& broadphase, const btVector3& from, const btVector3& to,
                             btBroadphaseRayCallback& callback) {
    ToCallback tester(callback);
    const btVector3 zero(0, 0, 0);
    // The moving tree is small and changes every step: walked as Bullet walks it, first.
    btDbvt& moving = broadphase.m_sets[0];
    moving.rayTestInternal(moving.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                           callback.m_lambda_max, zero, zero, stack, tester);

    const btDbvt& fixed = broadphase.m_sets[1];
    if (&broadphase != owner || fixed.m_root != root || fixed.m_leaves != leafCount ||
        fixed.m_opath != optimiserPath || broadphase.SettledLeavesGone() != leavesGone) {
        regions.clear();
        leavesGone = broadphase.SettledLeavesGone();
        owner = &broadphase;
        root = fixed.m_root;
        leafCount = fixed.m_leaves;
        optimiserPath = fixed.m_opath;
    }
    if (!fixed.m_root) return;
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    // Every leaf the walk would reach meets the ray, so its box meets the region; the walk
    // reaches a leaf exactly when the ray meets the leaf's own box (its ancestors' boxes hold it).
    for (const btDbvtNode* leaf : RegionFor(fixed, lo, hi).leaves) {
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar tmin = 1.0f;
        if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, tmin, 0.0f,
                       callback.m_lambda_max)) {
            tester.Process(leaf);
        }
    }
}

StaticRayCache::Region& StaticRayCache::RegionFor(const btDbvt& fixed, const btVector3& lo, const btVector3& hi) {
    ++clock;
    for (Region& r : regions) {
        if (Inside(lo, hi, r.lo, r.hi)) {
            r.used = clock;
            return r;
        }
    }
    Region* r = nullptr;
    if (regions.size() < kMaxRegions) {
        r = &regions.emplace_back();
    } else {
        r = &regions.front();
        for (Region& other : regions) {
            if (other.used < r->used) r = &other;
        }
    }
    const btVector3 margin(kRegionMargin, kRegionMargin, kRegionMargin);
    r->lo = lo - margin;
    r->hi = hi + margin;
    r->used = clock;
    r->leaves.clear();
    Collect collect(r->leaves);
    fixed.collideTV(fixed.m_root, btDbvtVolume::FromMM(r->lo, r->hi), collect);
    ++gathers;
    return *r;
}

}  // namespace gb
