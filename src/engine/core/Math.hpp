#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// A linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kForward{0, 0, 1};

/// Rotation from Euler degrees: roll (z) first, then pitch (x), then yaw (y).
Quat FromEuler(const Vec3& degrees);

/// Euler degrees of a rotation, each in [0, 360), in the order of FromEuler.
Vec3 ToEuler(const Quat& q);

/// Rotation that turns forward (+z) toward `direction` with `up` kept as near as possible.
Quat LookRotation(const Vec3& direction, const Vec3& up = kUp);

/// Angle in [0, 360).
float WrapDegrees(float degrees);

float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);

}  // namespace math
}  // namespace gb
