#pragma once

#include <deque>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// Leaves a fading ribbon behind its moving object (tyre tracks, swinging hooks). A point is
/// recorded each frame the object has moved at least minVertexDistance, in late update, and
/// dropped `time` seconds (scaled) after it was recorded.
class TrailRenderer final : public Component {
public:
    /// One recorded point.
    struct Point {
        Vec3 position;  ///< world
        float age = 0;  ///< seconds since recorded
    };

    bool emitting = true;
    float time = 1.0f;               ///< seconds a point lives
    float width = 0.2f;              ///< world units at the newest point, tapering to 0
    Color color = Color::White();
    float minVertexDistance = 0.1f;  ///< world units

    const std::deque<Point>& Points() const { return points; }
    void Clear() {
        points.clear();
        hasLast = false;
    }

    void LateUpdate() override;
    void OnDisable() override { Clear(); }

private:
    std::deque<Point> points;  // oldest first
    Vec3 lastRecorded{0.0f};   // kept after its point expires, so a resting object adds nothing
    bool hasLast = false;
};

}  // namespace gb
