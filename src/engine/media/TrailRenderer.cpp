/*
 * Ages the recorded points, drops expired ones from the front, then appends the current position
 * if it is far enough from the last.
 */
#include "engine/media/TrailRenderer.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace gb {

void TrailRenderer::LateUpdate() {
    const float dt = Time::DeltaTime();
    for (Point& p : points) p.age += dt;
    while (!points.empty() && points.front().age > time) points.pop_front();
    // Ageing comes before this check, so an existing trail still runs out after emitting is turned
    // off.
    if (!emitting) return;
    const Vec3 here = GetTransform().Position();
    if (hasLast && glm::length(here - lastRecorded) < minVertexDistance) return;
    points.push_back({here, 0.0f});
    lastRecorded = here;
    hasLast = true;
}

GB_REGISTER(TrailRenderer)
    .Field(GB_MEMBER(emitting))
    .Field(GB_MEMBER(time)).Range(0, 3600)
    .Field(GB_MEMBER(width)).Range(0, 1000)
    .Field(GB_MEMBER(color))
    .Field(GB_MEMBER(minVertexDistance));

}  // namespace gb
