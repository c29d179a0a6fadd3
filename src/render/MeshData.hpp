#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace gb {

/// One vertex of a lit mesh.
struct MeshVertex {
    Vec3 position{0.0f};  ///< object space
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

/// Triangles on the CPU, before upload. Triangles wind counter-clockwise around their outward
/// normal: (b - a) × (c - a) points out of the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    /// Adds a vertex and returns its index.
    uint32_t Add(const Vec3& p, const Vec3& n, const Vec2& uv) {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
};

}  // namespace gb
