#pragma once

#include <cstdint>
#include <vector>

#include "render/GlHeaders.hpp"
#include "render/MeshData.hpp"

namespace gb {

/// Per-instance values of an instanced draw.
struct MeshInstance {
    Mat4 model{1.0f};
    Vec4 color{1.0f};
    Vec4 emission{0.0f};   ///< rgb added light; a = 1 when the instance receives shadows
    Vec4 texture{1, 1, 0, 0};  ///< scale xy, offset zw
    Vec4 misc{0.0f};       ///< x = procedural texture kind, y = outline width in pixels
};

/// A mesh in GL buffers with a per-instance buffer, drawn with one call for many instances.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    /// Uploads vertices and indices. `dynamicVertices` keeps the vertex buffer writable.
    void Upload(const MeshData& data, bool dynamicVertices = false);
    /// Rewrites `count` vertices from `first` (a dynamic mesh).
    void UpdateVertices(size_t first, size_t count, const MeshVertex* vertices);
    /// Draws `instances` (at least one; an empty list draws nothing). Returns the triangles drawn.
    uint64_t Draw(const std::vector<MeshInstance>& instances);
    /// Draws once with an identity instance.
    uint64_t DrawSingle(const MeshInstance& instance);
    /// Draws `indexCount` indices from `firstIndex` once. Returns the triangles drawn.
    uint64_t DrawRange(const MeshInstance& instance, size_t firstIndex, size_t indexCount);
    size_t TriangleCount() const { return indexCount / 3; }

private:
    GLuint vao = 0, vbo = 0, ebo = 0, instanceVbo = 0;
    size_t indexCount = 0;
    size_t instanceCapacity = 0;
};

}  // namespace gb
