#pragma once

#include <cstdint>

#include "engine/core/Engine.hpp"

namespace gb {

/// A hydraulic ram between two pins of a machine's arm: the barrel stands on `base` and points
/// at `tip`, the rod stands on `tip` and points back into the barrel, so the pair lengthens and
/// shortens as the arm moves. Barrel and rod are drawn along their local y (a Cylinder), and
/// their lengths are their world scale along y, metres (their parents are scaled alike on every
/// axis, if at all). The ram is
/// placed when it is created and after every frame's moves in which a pin moved; it drives
/// nothing and has no collider.
class HydraulicRam final : public Behaviour {
public:
    Ref<GameObject> base;    ///< the barrel's pin, on the part that carries the moving one
    Ref<GameObject> tip;     ///< the rod's pin, on the moving part
    Ref<GameObject> barrel;  ///< drawn from `base` toward `tip`
    Ref<GameObject> rod;     ///< drawn from `tip` toward `base`

    void Awake() override { Place(); }
    void LateUpdate() override;

    /// Sets the barrel and the rod between the pins now.
    void Place();

private:
    uint64_t placedAt = 0;  // Transform::Observe() when the ram was last placed
};

}  // namespace gb
