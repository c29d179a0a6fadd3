#include "engine/media/TrailRenderer.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace gb {

void TrailRenderer::LateUpdate() {
    const float dt = Time::DeltaTime();
    for (Point& p : points) p.age += dt;
    while (!points.empty() && points.front().age > time) points.pop_front();
    if (!emitting) return;
    const Vec3 here = GetTransform().Position();
    if (hasLast && glm::length(here - lastRecorded) < minVertexDistance) return;
    points.push_back({here, 0.0f});
    lastRecorded = here;
    hasLast = true;
}

GB_REGISTER(TrailRenderer)
    .Field("emitting", &TrailRenderer::emitting)
    .Field("time", &TrailRenderer::time)
    .Field("width", &TrailRenderer::width)
    .Field("color", &TrailRenderer::color)
    .Field("minVertexDistance", &TrailRenderer::minVertexDistance);

}  // namespace gb
