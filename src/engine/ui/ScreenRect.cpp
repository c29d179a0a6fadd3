/*
 * Finds where an object appears in a window of a given size. Interface elements go through the
 * reference layout and are converted by UiLayout, while other objects are measured by projecting
 * the corners of their renderers' boxes through a camera. Of tries the layout first and falls back
 * to the main camera. An empty result means there was nothing to measure, which is different from
 * a rectangle of zero area.
 */
#include "engine/ui/ScreenRect.hpp"

#include <algorithm>
#include <cfloat>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiLayout.hpp"

namespace gb {

std::optional<UiRect> ScreenRect::OfElement(const GameObject& object, int width, int height) {
    if (!object.GetComponent<RectTransform>()) return std::nullopt;
    return UiLayout(width, height).ToWindow(RectTransform::ComputeRect(object));
}

std::optional<UiRect> ScreenRect::OfRenderers(const GameObject& object, const Camera& camera, int width, int height) {
    const Vec4 vp = camera.viewport;
    const float vw = vp.z * float(width), vh = vp.w * float(height);
    if (vw <= 0.0f || vh <= 0.0f) return std::nullopt;
    const float aspect = vw / vh;
    // Inverted bounds let the first projected corner set all four edges; `any` keeps them from
    // being returned when no corner counted.
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    bool any = false;
    const_cast<GameObject&>(object).ForEachInTree([&](GameObject& o) {
        // The callback returns nothing, so leaving early skips this object without ending the
        // walk.
        if (!o.IsActiveInHierarchy()) return;
        const MeshRenderer* r = o.GetComponent<MeshRenderer>();
        if (!r || !r->IsEnabled() || !camera.cullingMask.Contains(o.layer)) return;
        const Mat4& m = o.GetTransform().LocalToWorldMatrix();
        for (int c = 0; c < 8; ++c) {
            // Each bit of c picks the side on one axis: c = 5 gives (0.5, -0.5, 0.5).
            const Vec3 local{(c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f, (c & 4) ? 0.5f : -0.5f};
            const Vec3 world = Vec3(m * Vec4(local, 1.0f));
            const Vec3 v = camera.WorldToViewportPoint(world, aspect);
            if (v.z < camera.nearClip) continue;
            // Viewport y grows up from the bottom; screen y grows down from the top.
            const float sx = vp.x * float(width) + v.x * vw;
            // For a viewport covering the lower half of a 720-pixel window, v.y = 1 gives 720 - (0
            // + 360) = 360, the middle of the window.
            const float sy = float(height) - (vp.y * float(height) + v.y * vh);
            x0 = std::min(x0, sx), y0 = std::min(y0, sy), x1 = std::max(x1, sx), y1 = std::max(y1, sy);
            any = true;
        }
    });
    if (!any) return std::nullopt;
    return UiRect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<UiRect> ScreenRect::Of(const GameObject& object, int width, int height) {
    if (auto r = OfElement(object, width, height)) return r;
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return OfRenderers(object, *camera, width, height);
}

float ScreenRect::OverlapArea(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    // Both lengths must be tested, since two negative gaps would multiply to a positive area.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

// Clamps both edges rather than the width: x = -30 with w = 50 becomes 0..20, and a rectangle
// wholly off the left collapses to 0..0.
UiRect ScreenRect::ClipToScreen(const UiRect& r, int width, int height) {
    const float x0 = std::clamp(r.x, 0.0f, float(width)), x1 = std::clamp(r.x + r.w, 0.0f, float(width));
    const float y0 = std::clamp(r.y, 0.0f, float(height)), y1 = std::clamp(r.y + r.h, 0.0f, float(height));
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace gb
