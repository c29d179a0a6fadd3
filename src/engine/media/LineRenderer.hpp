#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// A polyline drawn as a camera-facing ribbon (crane cables, ropes).
class LineRenderer final : public Component {
public:
    std::vector<Vec3> positions;  ///< world points, or local to the object without useWorldSpace
    float width = 0.05f;          ///< world units
    Color color = Color::Black();
    bool useWorldSpace = true;

    size_t PositionCount() const { return positions.size(); }
    /// Resizes the point list; new points are at the origin.
    void SetPositionCount(size_t count) { positions.resize(count); }
    /// Sets point `index`; an index past the end is ignored.
    void SetPosition(size_t index, const Vec3& p);
    Vec3 GetPosition(size_t index) const;
    /// The points in world space, whatever useWorldSpace says.
    std::vector<Vec3> WorldPositions() const;
};

}  // namespace gb
