#pragma once

#include <utility>
#include <vector>

#include "engine/media/MeshRenderer.hpp"

namespace gb {

/// Finds flat faces of two renderers that lie in one plane, face the same way and overlap:
/// the depth test cannot tell them apart, so they flicker in turn (a stripe painted flush on a
/// door, a pad laid exactly on the ground). Boxes, planes and quads have flat faces; the round
/// shapes are left alone, and so are two faces of one colour and texture, whose flicker shows
/// the same picture either way.
class CoplanarFaces {
public:
    /// Faces closer than this along their normal count as one plane, world units.
    static constexpr float kPlaneTolerance = 0.002f;
    /// Faces must overlap by more than this across every edge to count, world units, so that
    /// shapes that only touch along an edge are not reported.
    static constexpr float kOverlap = 0.01f;

    /// Every pair of renderers with such faces, each pair once, in the order given.
    static std::vector<std::pair<const MeshRenderer*, const MeshRenderer*>> Find(
        const std::vector<const MeshRenderer*>& renderers);
};

}  // namespace gb
