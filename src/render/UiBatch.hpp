#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRect.hpp"
#include "render/FontAtlas.hpp"

namespace gb {

/// One shape of the interface batch (window pixels, y down): the vertex shader makes its two
/// triangles from the vertex number, so a glyph or a rectangle is one of these rather than six
/// vertices.
struct UiQuad {
    Vec4 rect{0.0f};    ///< x, y of the top-left corner, width, height; for kFan: see UiBatch::kFan
    Vec4 uv{0.0f};      ///< atlas s0, t0, s1, t1; a shadow's blur in x and z; for kFan: see UiBatch::kFan
    Vec4 color{1.0f};
    Vec4 shape{0.0f};   ///< half width, half height, corner radius, kind
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  ///< x0, y0, x1, y1
    bool operator==(const UiQuad&) const = default;
};

/// Collects the shapes of the interface: rounded rectangles, soft shadows, fills and text,
/// drawn together with one texture.
class UiBatch {
public:
    /// Shape kinds the interface shader knows. kFan is two flat triangles of a fan sharing its
    /// centre: rect holds the centre and the first rim point, uv the second and third rim points
    /// (the second triangle is centre, second, third; a third equal to the second leaves it out).
    enum Kind { kRounded = 0, kGlyph = 1, kShadow = 2, kPlain = 3, kStar = 4, kFan = 5 };

    void Clear() { quads.clear(); }
    /// Drops every shape from index `count` on (a count taken from Quads().size()).
    void Truncate(size_t count) { quads.resize(std::min(count, quads.size())); }
    const std::vector<UiQuad>& Quads() const { return quads; }
    /// Triangles the shapes cover (a fan's left-out second triangle not counted).
    size_t Triangles() const;

    /// A rectangle with rounded corners (radius in pixels, 0 = square).
    void Rect(const UiRect& r, const Vec4& color, float radius, const Vec4& clip);
    /// A soft shadow around a rectangle with corners of `radius` pixels (negative: as round as
    /// the blur), blurred over `blur` pixels.
    void Shadow(const UiRect& r, const Vec4& color, float blur, const Vec4& clip, float radius = -1.0f);
    /// A five-pointed star filling the rectangle's width, point up.
    void Star(const UiRect& r, const Vec4& color, const Vec4& clip);
    /// The part of a rectangle an image's fill shows: horizontal and vertical fills as a shorter
    /// rectangle (kept rounded), radial fills as a fan swept clockwise from the origin.
    void Fill(const UiRect& r, FillMethod method, int origin, float amount, const Vec4& color, float radius,
              const Vec4& clip);
    /// Glyphs of a layout with its top-left at `origin`, line l moved right by lineOffsets[l]
    /// pixels (0 past its end).
    void Text(const FontAtlas::TextLayout& layout, const Vec2& origin, const std::vector<float>& lineOffsets,
              const Vec4& color, const Vec4& clip);

    /// Shapes made earlier, added as they are.
    void Append(const UiQuad* first, size_t count);

    /// The rectangle a horizontal or vertical fill covers (others: the whole rectangle).
    static UiRect FillRect(const UiRect& r, FillMethod method, int origin, float amount);

private:
    void Quad(const UiRect& r, const Vec4& uv, const Vec4& color, const Vec4& shape, const Vec4& clip) {
        quads.push_back({{r.x, r.y, r.w, r.h}, uv, color, shape, clip});
    }
    std::vector<UiQuad> quads;
};

}  // namespace gb
