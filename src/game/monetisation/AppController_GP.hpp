#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// Screen measures against the 1280 × 720 reference resolution, and switches for groups of
/// objects.
class AppController_GP final {
public:
    AppController_GP() = delete;

    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    /// A reference-resolution width `w` in screen pixels.
    static float getMWidth(float w);
    /// A reference-resolution height `h` in screen pixels.
    static float getMHeight(float h);
    /// A screen width `w`, pixels, in reference-resolution pixels.
    static float getRWidth(float w);
    /// A screen height `h`, pixels, in reference-resolution pixels.
    static float getRHeight(float h);

    /// Shows (`on`) or hides every object of `list`; empty entries are skipped.
    static void ButtonsOff(const std::vector<Ref<GameObject>>& list, bool on);
    /// Enables or disables the collision shape of every object of `list`.
    static void CollidersOff(const std::vector<Ref<GameObject>>& list, bool on);
};

}  // namespace gb
