/*
 * Keeps a mesh in vertex and index buffers, with a further buffer for per-instance values, all
 * tied together by one vertex array. Upload creates and fills them and must come before anything
 * is drawn; the draw methods refill the instance buffer on each call and return a triangle count.
 * GL calls are made throughout, the destructor included, so a context must be current.
 */
#include "render/GpuMesh.hpp"

#include <algorithm>
#include <cstddef>

#include "render/DriverClock.hpp"

namespace gb {

GpuMesh::~GpuMesh() {
    if (instanceVbo) glDeleteBuffers(1, &instanceVbo);
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

// Can be called again to replace the mesh: the GL names are created once and reused, and only the
// contents and index count change.
void GpuMesh::Upload(const MeshData& data, bool dynamicVertices) {
    DriverClock::Scope driver;
    if (!vao) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        glGenBuffers(1, &instanceVbo);
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 dynamicVertices ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), (void*)offsetof(MeshVertex, uv));
    // The element buffer binding is recorded in the bound vertex array, so drawing needs to bind
    // only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    indexCount = data.indices.size();

    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const GLsizei stride = sizeof(MeshInstance);
    // Relies on MeshInstance being eight Vec4 in a row. They fill attributes 3 to 10: the matrix
    // takes 3 to 6, and colour follows at attribute 7, byte offset 64.
    for (int i = 0; i < 8; ++i) {  // model matrix columns, colour, emission, texture, misc
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, (void*)(size_t(i) * sizeof(Vec4)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
}

// The range must lie inside the vertices last uploaded, since this cannot enlarge the buffer.
void GpuMesh::UpdateVertices(size_t first, size_t count, const MeshVertex* vertices) {
    DriverClock::Scope driver;
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(first * sizeof(MeshVertex)), GLsizeiptr(count * sizeof(MeshVertex)), vertices);
}

uint64_t GpuMesh::Draw(const std::vector<MeshInstance>& instances) {
    if (instances.empty() || !vao) return 0;
    DriverClock::Scope driver;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t bytes = instances.size() * sizeof(MeshInstance);
    // The buffer is orphaned before each fill: the driver hands out fresh storage while the
    // previous pass (shadows, say) may still read the old one, instead of waiting for it.
    instanceCapacity = std::max(instanceCapacity, instances.size());
    // The capacity never shrinks: after a draw of 100 instances, one of 20 still allocates room
    // for 100 but writes 20.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(MeshInstance)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances.data());
    glBindVertexArray(vao);
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT, nullptr, GLsizei(instances.size()));
    glBindVertexArray(0);
    return uint64_t(indexCount / 3) * instances.size();
}

uint64_t GpuMesh::DrawSingle(const MeshInstance& instance) { return Draw(std::vector<MeshInstance>{instance}); }

// A range that runs past the index count is refused whole, not clipped, and returns 0.
uint64_t GpuMesh::DrawRange(const MeshInstance& instance, size_t firstIndex, size_t count) {
    if (!vao || count == 0 || firstIndex + count > indexCount) return 0;
    DriverClock::Scope driver;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    instanceCapacity = std::max<size_t>(instanceCapacity, 1);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity * sizeof(MeshInstance)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sizeof(MeshInstance)), &instance);
    glBindVertexArray(vao);
    // With an element buffer bound, the pointer argument is a byte offset: firstIndex 6 becomes
    // 24.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT, (void*)(firstIndex * sizeof(uint32_t)), 1);
    glBindVertexArray(0);
    return count / 3;
}

}  // namespace gb
