/*
 * Scrolls by changing the content's anchoredPosition and stores no scroll position of its own; it
 * is worked out from the two screen rectangles when asked for. ScrollBy turns a drag into a
 * normalised position and passes it to SetNormalizedPosition, which clamps it and moves the
 * content.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace gb {
namespace {
// Reference pixels on screen per layout unit of the content.
Vec2 ContentScale(const RectTransform& content, const UiRect& rect) {
    const Vec2 size = content.Size();
    // The fallback of 1 avoids dividing by a zero size. A scale of 0 gives a rectangle without
    // extent, so SetNormalizedPosition skips that axis and does not divide by it.
    return {size.x != 0.0f ? rect.w / size.x : 1.0f, size.y != 0.0f ? rect.h / size.y : 1.0f};
}
}  // namespace

Vec2 ScrollRect::Extent() const {
    const RectTransform* c = content.Get();
    if (!c) return {0.0f, 0.0f};
    const UiRect view = RectTransform::ComputeRect(GetGameObject());
    const UiRect r = c->ComputeRect();
    return {std::max(0.0f, r.w - view.w), std::max(0.0f, r.h - view.h)};
}

Vec2 ScrollRect::GetNormalizedPosition() const {
    const RectTransform* c = content.Get();
    if (!c) return {0.0f, 0.0f};
    const UiRect view = RectTransform::ComputeRect(GetGameObject());
    const UiRect r = c->ComputeRect();
    const Vec2 extent = Extent();
    Vec2 n{0.0f, 0.0f};
    if (extent.x > 0.0f) n.x = std::clamp((view.x - r.x) / extent.x, 0.0f, 1.0f);
    // With a view 100 high at y 0 and content 300 high, the extent is 200: content at y 0 reads 1
    // (its top shows) and at y -200 reads 0.
    if (extent.y > 0.0f) n.y = std::clamp(1.0f - (view.y - r.y) / extent.y, 0.0f, 1.0f);
    return n;
}

void ScrollRect::SetNormalizedPosition(const Vec2& position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const UiRect view = RectTransform::ComputeRect(GetGameObject());
    const UiRect r = c->ComputeRect();
    const Vec2 extent = Extent();
    const Vec2 scale = ContentScale(*c, r);
    const Vec2 p = glm::clamp(position, Vec2(0.0f), Vec2(1.0f));
    if (extent.x > 0.0f) {
        const float wantX = view.x - p.x * extent.x;
        // The shift is measured on screen, so it is divided by the scale to become layout units.
        c->anchoredPosition.x += (wantX - r.x) / scale.x;
    }
    if (extent.y > 0.0f) {
        const float wantY = view.y - (1.0f - p.y) * extent.y;
        c->anchoredPosition.y -= (wantY - r.y) / scale.y;  // layout y is up, screen y down
    }
}

void ScrollRect::ScrollBy(const Vec2& delta) {
    const RectTransform* c = content.Get();
    if (!c) return;
    const UiRect view = RectTransform::ComputeRect(GetGameObject());
    const UiRect r = c->ComputeRect();
    const Vec2 extent = Extent();
    // Starting from the current position keeps an axis that is switched off where it is.
    Vec2 n = GetNormalizedPosition();
    if (horizontal && extent.x > 0.0f) n.x = (view.x - (r.x + delta.x)) / extent.x;
    if (vertical && extent.y > 0.0f) n.y = 1.0f - (view.y - (r.y + delta.y)) / extent.y;
    SetNormalizedPosition(n);
}

GB_REGISTER(ScrollRect)
    .Field(GB_MEMBER(content))
    .Field(GB_MEMBER(horizontal))
    .Field(GB_MEMBER(vertical));

}  // namespace gb
