/*
 * Lays out interface objects by climbing to the root and composing frames on the way back down. A
 * frame keeps its size in unscaled local units and carries the accumulated scale and the pivot's
 * canvas position beside it, so scale reaches the rectangle only in ToScreen, which also flips y.
 * Nothing is cached: each size or rectangle query recomputes the whole parent chain, so a caller
 * visiting a tree can save work by handing each parent's frame to FrameIn.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace gb {
namespace {

using Frame = RectTransform::Frame;

Frame CanvasFrame() { return RectTransform::CanvasFrame(); }

Frame FrameOf(const GameObject& object);

Frame ParentFrame(const GameObject& object) {
    const Transform* parent = object.GetTransform().Parent();
    return parent ? FrameOf(parent->GetGameObject()) : CanvasFrame();
}

Frame FrameOf(const GameObject& object) { return RectTransform::FrameIn(object, ParentFrame(object)); }

UiRect ToScreen(const Frame& f) {
    // Scale may be negative (mirrored elements): keep the rectangle's width and height positive.
    const Vec2 a = f.origin + f.scale * f.min;
    const Vec2 b = f.origin + f.scale * (f.min + f.size);
    const Vec2 lo = glm::min(a, b);
    const Vec2 hi = glm::max(a, b);
    // The upper edge in y-up layout becomes the top in y-down pixels: an edge at 410 on a canvas
    // 720 high gives y = 310.
    return {lo.x, Canvas::kReferenceHeight - hi.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

RectTransform::Frame RectTransform::CanvasFrame() {
    return {Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight)};
}

RectTransform::Frame RectTransform::FrameIn(const GameObject& object, const Frame& parent) {
    return FrameIn(object, parent, object.GetComponent<RectTransform>(), object.GetComponent<Canvas>() != nullptr);
}

// With default anchors and pivot, a 100 × 100 rectangle directly under a 1280 × 720 canvas and
// offset by (10, 0) gets origin (650, 360) and min (-50, -50), which ToRect reports as x 600, y
// 310.
RectTransform::Frame RectTransform::FrameIn(const GameObject& object, const Frame& parent, const RectTransform* rt,
                                            bool isCanvas) {
    // A canvas is the whole reference canvas, whatever its own fields say.
    if (isCanvas) return gb::CanvasFrame();
    // Without a rectangle the parent's frame passes through unchanged, so this object's own
    // position and scale do not affect the layout below it.
    if (!rt) return parent;

    const Vec2 anchorLo = parent.min + rt->anchorMin * parent.size;
    const Vec2 anchorHi = parent.min + rt->anchorMax * parent.size;
    const Vec2 size = (anchorHi - anchorLo) + rt->sizeDelta;
    const Vec3 local = object.GetTransform().LocalPosition();
    // Measured from the parent's pivot, because parent.min is itself relative to that pivot. This
    // is why the next step can scale it and add it to parent.origin.
    const Vec2 pivotInParent = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition + Vec2(local.x, local.y);
    const Vec3 s = object.GetTransform().LocalScale();

    Frame f;
    f.origin = parent.origin + parent.scale * pivotInParent;
    f.scale = parent.scale * Vec2(s.x, s.y);
    f.size = size;
    f.min = -rt->pivot * size;
    return f;
}

UiRect RectTransform::ToRect(const Frame& frame) { return ToScreen(frame); }

Vec2 RectTransform::Size() const { return FrameOf(GetGameObject()).size; }

UiRect RectTransform::ComputeRect() const { return ToScreen(FrameOf(GetGameObject())); }

UiRect RectTransform::ComputeRect(const GameObject& object) { return ToScreen(FrameOf(object)); }

GB_REGISTER(RectTransform)
    .Field(GB_MEMBER(anchorMin))
    .Field(GB_MEMBER(anchorMax))
    .Field(GB_MEMBER(pivot))
    .Field(GB_MEMBER(anchoredPosition))
    .Field(GB_MEMBER(sizeDelta));

RectTransform& RectTransform::AddCentred(GameObject& object, Vec2 centre, Vec2 size) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return *rect;
}

}  // namespace gb
