#include "render/Frustum.hpp"

#include <algorithm>

namespace gb {

Frustum Frustum::Of(const Mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    const Vec4 row[4] = {{m[0][0], m[1][0], m[2][0], m[3][0]},
                         {m[0][1], m[1][1], m[2][1], m[3][1]},
                         {m[0][2], m[1][2], m[2][2], m[3][2]},
                         {m[0][3], m[1][3], m[2][3], m[3][3]}};
    Frustum f;
    for (int i = 0; i < 3; ++i) {
        f.planes[2 * i] = row[3] + row[i];
        f.planes[2 * i + 1] = row[3] - row[i];
    }
    for (Vec4& p : f.planes) {
        const float len = glm::length(Vec3(p));
        if (len > 0.0f) p /= len;
    }
    return f;
}

bool Frustum::Sees(const Vec4& sphere) const {
    const Vec3 c(sphere);
    for (const Vec4& p : planes) {
        if (glm::dot(Vec3(p), c) + p.w < -sphere.w) return false;
    }
    return true;
}

Vec4 Frustum::UnitCubeBounds(const Mat4& model) {
    const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    return Vec4(Vec3(model[3]), 0.8661f * scale);  // half the unit cube's diagonal
}

}  // namespace gb
