#pragma once

#include <algorithm>

namespace gb {

/// A rectangle of map samples: columns x .. x + width - 1, rows y .. y + height - 1.
struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    int XMax() const { return x + width; }  ///< one past the last column
    int YMax() const { return y + height; }  ///< one past the last row
    bool Overlaps(const RectInt& o) const {
        return !IsEmpty() && !o.IsEmpty() && x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    /// The smallest rectangle holding both; an empty side is ignored.
    RectInt Union(const RectInt& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        return {x0, y0, std::max(XMax(), o.XMax()) - x0, std::max(YMax(), o.YMax()) - y0};
    }
    bool operator==(const RectInt&) const = default;
};

}  // namespace gb
