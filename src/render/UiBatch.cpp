#include "render/UiBatch.hpp"

#include <algorithm>
#include <cmath>

namespace gb {

size_t UiBatch::Triangles() const {
    size_t n = 0;
    for (const UiQuad& q : quads) {
        // A fan's second triangle is left out when its last two points agree.
        const bool lone = q.shape.w == float(kFan) && q.uv.x == q.uv.z && q.uv.y == q.uv.w;
        n += lone ? 1 : 2;
    }
    return n;
}

void UiBatch::Rect(const UiRect& r, const Vec4& color, float radius, const Vec4& clip) {
    if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f) return;
    // One pixel more on each side so the edge's anti-aliasing is not cut off.
    const UiRect grown{r.x - 1.0f, r.y - 1.0f, r.w + 2.0f, r.h + 2.0f};
    // The shape keeps the ungrown half size, so the visible edge stays on r. A 100 by 40 rectangle
    // gets a quad of 102 by 42 but half sizes 50 and 20.
    Quad(grown, Vec4(0.0f), color, {r.w * 0.5f, r.h * 0.5f, std::max(radius, 0.0f), float(kRounded)}, clip);
}

void UiBatch::Shadow(const UiRect& r, const Vec4& color, float blur, const Vec4& clip, float radius) {
    if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f) return;
    blur = std::max(blur, 0.5f);
    const float corner = radius < 0.0f ? blur : std::min(radius, std::min(r.w, r.h) * 0.5f);
    const UiRect grown{r.x - blur, r.y - blur, r.w + 2.0f * blur, r.h + 2.0f * blur};
    // The blur rides in the texture coordinates, which a shadow does not otherwise use.
    Quad(grown, Vec4(blur, 0.0f, blur, 0.0f), color, {r.w * 0.5f, r.h * 0.5f, corner, float(kShadow)}, clip);
}

void UiBatch::Star(const UiRect& r, const Vec4& color, const Vec4& clip) {
    if (r.w <= 0.0f || r.h <= 0.0f || color.a <= 0.0f) return;
    const UiRect grown{r.x - 1.0f, r.y - 1.0f, r.w + 2.0f, r.h + 2.0f};
    Quad(grown, Vec4(0.0f), color, {r.w * 0.5f, r.h * 0.5f, 0.0f, float(kStar)}, clip);
}

void UiBatch::Append(const UiQuad* first, size_t count) { quads.insert(quads.end(), first, first + count); }

UiRect UiBatch::FillRect(const UiRect& r, FillMethod method, int origin, float amount) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    UiRect out = r;
    if (method == FillMethod::Horizontal) {
        out.w = r.w * a;
        // Origin 1 keeps the right edge fixed: at width 200 and amount 0.25, the strip is 50 wide
        // and starts at r.x + 150.
        if (origin == 1) out.x = r.x + r.w - out.w;
    } else if (method == FillMethod::Vertical) {
        out.h = r.h * a;
        if (origin != 1) out.y = r.y + r.h - out.h;  // from the bottom (y grows down)
    }
    return out;
}

void UiBatch::Fill(const UiRect& r, FillMethod method, int origin, float amount, const Vec4& color, float radius,
                   const Vec4& clip) {
    if (method != FillMethod::Radial360) {
        if (method != FillMethod::None && amount <= 0.0f) return;
        const UiRect f = method == FillMethod::None ? r : FillRect(r, method, origin, amount);
        Rect(f, color, std::min(radius, std::min(f.w, f.h) * 0.5f), clip);
        return;
    }
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    constexpr float kTau = 6.28318530718f;
    // Angles clockwise on screen from straight up; origin 0 = bottom, 1 = right, 2 = top, 3 = left.
    const float starts[4] = {kTau * 0.5f, kTau * 0.25f, 0.0f, kTau * 0.75f};
    const float start = starts[std::clamp(origin, 0, 3)];
    const Vec2 c = r.Center();
    const float hw = r.w * 0.5f, hh = r.h * 0.5f;
    // A fully rounded image (a circle) sweeps along its ellipse, any other along its edges.
    const bool round = radius >= std::min(hw, hh) - 0.01f;
    auto edge = [&](float angle) {
        const Vec2 d{std::sin(angle), -std::cos(angle)};
        if (round) return c + Vec2(d.x * hw, d.y * hh);
        const float k = std::max(std::abs(d.x) / hw, std::abs(d.y) / hh);
        return c + d / k;
    };
    const int segments = std::max(1, int(std::ceil(128.0f * a)));
    const Vec4 shape{hw, hh, 0.0f, float(kFan)};
    // Two triangles of the fan a shape; an odd count ends on one alone.
    Vec2 prev = edge(start);
    for (int i = 1; i <= segments; i += 2) {
        const Vec2 next = edge(start + kTau * a * float(i) / float(segments));
        const Vec2 after = i + 1 <= segments ? edge(start + kTau * a * float(i + 1) / float(segments)) : next;
        quads.push_back({{c.x, c.y, prev.x, prev.y}, {next.x, next.y, after.x, after.y}, color, shape, clip});
        prev = after;
    }
}

void UiBatch::Text(const FontAtlas::TextLayout& layout, const Vec2& origin, const std::vector<float>& lineOffsets,
                   const Vec4& color, const Vec4& clip) {
    // Copies first: the arguments might otherwise be read again after every write to the batch.
    const Vec4 tint = color, box = clip;
    const Vec2 at = origin;
    quads.reserve(quads.size() + layout.glyphs.size());
    for (const FontAtlas::Glyph& g : layout.glyphs) {
        const float dx = g.line < int(lineOffsets.size()) ? lineOffsets[size_t(g.line)] : 0.0f;
        const float w = g.x1 - g.x0, h = g.y1 - g.y0;
        quads.push_back({Vec4(at.x + dx + g.x0, at.y + g.y0, w, h), Vec4(g.s0, g.t0, g.s1, g.t1), tint,
                         Vec4(w * 0.5f, h * 0.5f, 0.0f, float(kGlyph)), box});
    }
}

}  // namespace gb
