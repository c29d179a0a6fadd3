#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRect.hpp"
#include "render/FontAtlas.hpp"

namespace gb {

/// One vertex of the interface batch (window pixels, y down).
struct UiVertex {
    Vec2 position{0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
    Vec2 local{0.0f};   ///< pixels from the shape's centre
    Vec4 shape{0.0f};   ///< half width, half height, corner radius, kind
    Vec4 clip{-1e9f, -1e9f, 1e9f, 1e9f};  ///< x0, y0, x1, y1
};

/// Collects the triangles of the interface: rounded rectangles, soft shadows, fills and text,
/// drawn together with one texture.
class UiBatch {
public:
    /// Shape kinds the interface shader knows.
    enum Kind { kRounded = 0, kGlyph = 1, kShadow = 2, kPlain = 3, kStar = 4 };

    void Clear() { vertices.clear(); }
    /// Drops every vertex from index `count` on.
    void Truncate(size_t count) { vertices.resize(std::min(count, vertices.size())); }
    const std::vector<UiVertex>& Vertices() const { return vertices; }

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
    /// Glyphs of a layout with its top-left at `origin`.
    void Text(const FontAtlas::TextLayout& layout, const Vec2& origin, const std::vector<float>& lineOffsets,
              const Vec4& color, const Vec4& clip);

    /// The rectangle a horizontal or vertical fill covers (others: the whole rectangle).
    static UiRect FillRect(const UiRect& r, FillMethod method, int origin, float amount);

private:
    void Quad(const UiRect& r, const Vec4& uv, const Vec4& color, const Vec4& shape, const Vec4& clip);
    std::vector<UiVertex> vertices;
};

}  // namespace gb
