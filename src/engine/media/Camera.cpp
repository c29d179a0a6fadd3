/*
 * Finds cameras among the live objects and converts between world, view, clip and viewport space.
 * Position and rotation come from the object's transform on each call, so no matrix is cached or
 * needs refreshing.
 */
#include "engine/media/Camera.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.hpp"

namespace gb {

Camera* Camera::Main() {
    const std::vector<Camera*> all = Engine::Current().FindObjectsOfType<Camera>();
    for (Camera* c : all) {
        if (c->CompareTag("MainCamera")) return c;
    }
    // An untagged camera still serves as the main one, so callers get null only when the search
    // finds none.
    return all.empty() ? nullptr : all.front();
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> all = Engine::Current().FindObjectsOfType<Camera>();
    // The sort must be stable, or cameras of equal depth could swap their drawing order.
    std::stable_sort(all.begin(), all.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return all;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Built from position and rotation alone, so scaling the object does not distort the view.
    const Mat4 world = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Our forward is +z; the usual view space looks down -z.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

// With a 60 degree field of view, a point 10 ahead and 5.77 up gives y = 1, the top edge.
Vec3 Camera::WorldToViewportPoint(const Vec3& world, float aspect) const {
    const Transform& t = GetTransform();
    const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    float x = 0.0f;
    float y = 0.0f;
    if (orthographic) {
        x = local.x / (orthographicSize * aspect);
        y = local.y / orthographicSize;
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Keeps the division finite for points level with the camera. Negative depths keep their
        // sign, so x and y come out mirrored behind the camera; check z first.
        const float z = std::abs(local.z) > 1e-6f ? local.z : 1e-6f;
        x = local.x / (z * tanHalf * aspect);
        y = local.y / (z * tanHalf);
    }
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, local.z};
}

GB_REGISTER(Camera)
    .Field(GB_MEMBER(fieldOfView))
    .Field(GB_MEMBER(nearClip))
    .Field(GB_MEMBER(farClip))
    .Field(GB_MEMBER(cullingMask))
    .Field(GB_MEMBER(viewport))
    .Field(GB_MEMBER(depth))
    .Field(GB_MEMBER(clearFlags))
    .Field(GB_MEMBER(backgroundColor))
    .Field(GB_MEMBER(orthographic))
    .Field(GB_MEMBER(orthographicSize));

}  // namespace gb
