#pragma once

#include "engine/media/MeshRenderer.hpp"
#include "render/MeshData.hpp"

namespace gb {

/// Builds the triangles of the built-in shapes. Every shape fits the unit cube centred on the
/// origin (the plane is 10 × 10 in x-z and the quad 1 × 1 in x-y facing -z), so an object's
/// scale is its size in world units.
class PrimitiveMeshBuilder {
public:
    /// Segments around the round shapes.
    static constexpr int kRoundSegments = 24;
    /// Rings from pole to pole of the sphere and the capsule caps.
    static constexpr int kSphereRings = 12;
    /// Radius of the capsule, world units; the capsule is 1 tall.
    static constexpr float kCapsuleRadius = 0.25f;

    static MeshData Build(PrimitiveMesh mesh);

    /// Turns every triangle so that it winds counter-clockwise around the mean normal of its
    /// vertices.
    static void FixWinding(MeshData& data);
};

}  // namespace gb
