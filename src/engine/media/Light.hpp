#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

enum class LightType { Directional, Point };
GB_ENUM(LightType, {"Directional", LightType::Directional}, {"Point", LightType::Point});

/// A light. A directional light shines along its object's forward; a point light from its
/// position out to `range`.
class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;  ///< point lights, world units
    bool shadows = false;
};

}  // namespace gb
