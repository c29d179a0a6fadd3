/*
 * Gives bounds-checked access to a polyline's points and converts them to world space.
 */
#include "engine/media/LineRenderer.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/Transform.hpp"

namespace gb {

void LineRenderer::SetPosition(size_t index, const Vec3& p) {
    if (index < positions.size()) positions[index] = p;
}

// An index past the end returns the origin, which looks the same as a real point there.
Vec3 LineRenderer::GetPosition(size_t index) const { return index < positions.size() ? positions[index] : Vec3(0.0f); }

std::vector<Vec3> LineRenderer::WorldPositions() const {
    // Points already in world space are returned as they are; transforming them would apply the
    // object's pose wrongly.
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    const Transform& t = GetTransform();
    for (const Vec3& p : positions) out.push_back(t.TransformPoint(p));
    return out;
}

GB_REGISTER(LineRenderer)
    .Field(GB_MEMBER(positions))
    .Field(GB_MEMBER(width)).Range(0, 1000)
    .Field(GB_MEMBER(color))
    .Field(GB_MEMBER(useWorldSpace));

}  // namespace gb
