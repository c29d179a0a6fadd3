#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "render/Frustum.hpp"

namespace gb {
namespace {

TEST(Frustum, SeesSpheresInsideOrTouchingTheViewAndCullsTheRest) {
    // A camera at the origin looking along +z, as the renderer builds it: 60° high, 16:9,
    // 0.3 to 1000 units. The view is 10.26 units to each side at 10 units ahead.
    const Mat4 view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    const Mat4 proj = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 1000.0f);
    const Frustum f = Frustum::Of(proj * view);
    struct Row {
        const char* what;
        Vec4 sphere;
        bool seen;
    };
    const Row rows[] = {
        {"ahead", {0, 0, 10, 1}, true},
        {"behind", {0, 0, -10, 1}, false},
        {"behind but large enough to reach in", {0, 0, -1, 2}, true},
        {"straddling the right edge", {11, 0, 10, 1}, true},
        {"just off the right edge", {13, 0, 10, 1}, false},
        {"far above", {0, 50, 10, 1}, false},
        {"beyond the far plane", {0, 0, 1005, 1}, false},
    };
    for (const Row& r : rows) EXPECT_EQ(f.Sees(r.sphere), r.seen) << r.what;
}

TEST(Frustum, UnitCubeBoundsHoldTheScaledCube) {
    const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), Vec3(1, 2, 3)), Vec3(2, 4, 1));
    const Vec4 b = Frustum::UnitCubeBounds(model);
    EXPECT_EQ(Vec3(b), Vec3(1, 2, 3));
    const Vec3 corner(model * Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_LE(glm::distance(corner, Vec3(b)), b.w);
}

}  // namespace
}  // namespace gb
