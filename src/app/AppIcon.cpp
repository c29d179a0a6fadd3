/*
 * Draws a small digger scene by evaluating signed distance shapes at each pixel, then hands the
 * pixels to the PNG writer. Write calls Draw, which calls Shade once per pixel; Shade blends a
 * fixed stack of coloured shapes from back to front. Nothing is kept between calls, and the shapes
 * use fractions of the tile, so the picture scales with the requested size.
 */
#include "app/AppIcon.hpp"

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.hpp"
#include "render/Screenshot.hpp"

namespace gb {
namespace {

// Shapes in icon units (0..1, y down) as signed distances: negative inside.
float Box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // Shrinking the half extents by the radius keeps the rounded box within its stated size.
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    // The first term measures distance outside, the second depth inside; one of them is zero.
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 pa = p - a, ba = b - a;
    // Clamping to the ends gives round caps. The ends must differ, because their squared distance
    // is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

struct Layer {
    float distance;
    Vec4 colour;
};

Vec4 Shade(Vec2 p, int size) {
    const Vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};
    const Vec4 tileTop{0.98f, 0.55f, 0.16f, 1.0f}, tileBottom{0.85f, 0.3f, 0.08f, 1.0f};
    const Vec4 yellow{1.0f, 0.78f, 0.1f, 1.0f}, dark{0.13f, 0.13f, 0.15f, 1.0f}, glass{0.55f, 0.8f, 0.95f, 1.0f};
    const Vec2 bucketTip{0.82f, 0.66f};
    // Order matters: later entries cover earlier ones, so the window follows the cab and the joint
    // follows both arms.
    const Layer layers[] = {
        {Box(p, {0.5f, 0.5f}, {0.47f, 0.47f}, 0.12f), glm::mix(tileTop, tileBottom, p.y)},
        {Box(p, {0.5f, 0.86f}, {0.42f, 0.03f}, 0.0f), Vec4(0.45f, 0.28f, 0.12f, 1.0f)},  // ground
        {Box(p, {0.38f, 0.77f}, {0.26f, 0.065f}, 0.06f), dark},                          // tracks
        {Box(p, {0.36f, 0.62f}, {0.22f, 0.075f}, 0.02f), yellow},                        // body
        {Box(p, {0.25f, 0.45f}, {0.1f, 0.11f}, 0.02f), yellow},                          // cab
        {Box(p, {0.27f, 0.43f}, {0.06f, 0.065f}, 0.01f), glass},                         // window
        {Segment(p, {0.45f, 0.58f}, {0.62f, 0.3f}, 0.035f), yellow},                     // boom
        {Segment(p, {0.62f, 0.3f}, bucketTip, 0.028f), yellow},                          // arm
        {Circle(p, {0.62f, 0.3f}, 0.04f), dark},                                         // joint
        {Box(p, bucketTip + Vec2(0.02f, 0.04f), {0.06f, 0.05f}, 0.015f), dark},           // bucket
    };
    Vec4 out = kClear;
    for (const Layer& l : layers) {
        // About one pixel of soft edge.
        const float cover = std::clamp(0.5f - l.distance * float(size), 0.0f, 1.0f);
        // A pixel centred on an edge gets cover 0.5; half a pixel outside, it gets 0.
        if (cover <= 0.0f) continue;
        const float a = cover * l.colour.a;
        // Colour is weighted by alpha for blending, using the old out.a, so this must precede its
        // update.
        const Vec3 rgb = Vec3(l.colour) * a + Vec3(out) * out.a * (1.0f - a);
        out.a = a + out.a * (1.0f - a);
        out = Vec4(out.a > 0.0f ? rgb / out.a : Vec3(0.0f), out.a);
    }
    return out;
}

}  // namespace

std::vector<uint8_t> AppIcon::Draw(int size) {
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec4 c = Shade(Vec2((float(x) + 0.5f) / size, (float(y) + 0.5f) / size), size);
            uint8_t* px = &rgba[(static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4];
            // Rounds to nearest: 0.5 becomes 127.5, stored as 128.
            for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
        }
    }
    return rgba;
}

bool AppIcon::Write(const std::string& path, int size, std::string& error) {
    // Cleared so an error left by an earlier call is not reported here.
    errno = 0;
    if (!Screenshot::WritePng(path, size, size, Draw(size))) {
        error = "cannot write the icon to \"" + path + "\"" + (errno != 0 ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace gb
