#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A diagnostic probe on a dig point: every frame it looks straight down from `DigPoint` up to
/// `range` and, when it meets a textured shape with a mesh collider, reads the texture's colour
/// under the hit and writes it to the debug log. Nothing in the game reads the colour.
class ColorRead final : public Behaviour {
public:
    Ref<GameObject> DigPoint;  ///< where the probe looks down from
    float range = 5.0f;        ///< probe length, world units

    void Update() override;

    /// The colour read last, if any.
    const Color& LastColor() const { return colorRead; }
    bool HasRead() const { return hasRead; }

private:
    Color colorRead = Color::Clear();
    bool hasRead = false;
};

}  // namespace gb
