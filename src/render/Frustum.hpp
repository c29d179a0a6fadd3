#pragma once

#include "engine/core/Math.hpp"

namespace gb {

/// The six planes of a view volume, for skipping what a camera (or the shadow light) cannot see.
class Frustum {
public:
    /// The volume a view-projection matrix maps into clip space (-w..w on each axis).
    static Frustum Of(const Mat4& viewProj);

    /// Whether a sphere (centre xyz, radius w, world units) is at least partly inside.
    bool Sees(const Vec4& sphere) const;

    /// A sphere around a shape that fits the unit cube centred on the origin of `model`.
    static Vec4 UnitCubeBounds(const Mat4& model);

private:
    Vec4 planes[6];  // normalised: dot(xyz, p) + w >= 0 inside
};

}  // namespace gb
