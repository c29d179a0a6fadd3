#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace gb {

/// Bullet's broadphase, counting each time a leaf leaves its settled (fixed) tree: a proxy
/// destroyed there, or moved and so sent back to the moving tree. Its node is freed then, and a
/// leaf settling in the same step can keep the tree's root and leaf count as they were.
class SettledTreeBroadphase : public btDbvtBroadphase {
public:
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    /// Leaves that have left the settled tree since creation.
    uint64_t SettledLeavesGone() const { return settledLeavesGone; }

private:
    uint64_t settledLeavesGone = 0;
};

/// What a caller that casts many short rays around one place (a vehicle's wheels) keeps between
/// them: for a few regions around its recent rays, the leaves of the broadphase's settled
/// (fixed) tree whose boxes meet the region. A ray inside a region then tests those leaves
/// instead of walking the whole static tree, and meets them in the order the walk would, so
/// the answers are Bullet's to the bit. Any change to the fixed tree (a leaf added, removed or
/// moved, an optimising pass) drops every region.
class StaticRayCache {
public:
    /// Bullet's ray walk over both of the broadphase's trees, handing `callback` the same
    /// proxies in the same order; its direction fields must be set as for Bullet's rayTest.
    void RayTest(SettledTreeBroadphase& broadphase, const btVector3& from, const btVector3& to,
                 btBroadphaseRayCallback& callback);

    /// Regions gathered since creation (each a walk of the fixed tree), for tests.
    uint64_t Gathers() const { return gathers; }

private:
    struct Region {
        btVector3 lo, hi;
        std::vector<const btDbvtNode*> leaves;  // in the walk's order
        uint64_t used = 0;
    };

    Region& RegionFor(const btDbvt& fixed, const btVector3& lo, const btVector3& hi);

    const btDbvtBroadphase* owner = nullptr;  // the tree the regions were gathered from...
    const btDbvtNode* root = nullptr;         // ...as it stood: its root, leaf count and
    int leafCount = -1;                       // optimiser position
    unsigned optimiserPath = 0;
    uint64_t leavesGone = 0;                  // ...and the leaves gone from it by then
    std::vector<Region> regions;
    uint64_t clock = 0;
    uint64_t gathers = 0;
    btAlignedObjectArray<const btDbvtNode*> stack;
};

}  // namespace gb
