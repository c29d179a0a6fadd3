#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// A hydraulic ram between two pins of a machine's arm: the barrel stands on `base` and points
/// at `tip`, the rod stands on `tip` and points back into the barrel, so the pair lengthens and
/// shortens as the arm moves (a rod longer than the pins are apart stands on the base pin
/// instead, so it never pokes out below the barrel). Barrel and rod are drawn along their local y (a Cylinder), and
/// their lengths are their world scale along y, metres (their parents are scaled alike on every
/// axis, if at all). The ram is placed when it is created and after every frame's moves in
/// which a pin moved; it drives nothing and has no collider.
class HydraulicRam final : public Behaviour {
public:
    Ref<GameObject> base;    ///< the barrel's pin, on the part that carries the moving one
    Ref<GameObject> tip;     ///< the rod's pin, on the moving part
    Ref<GameObject> barrel;  ///< drawn from `base` toward `tip`
    Ref<GameObject> rod;     ///< drawn from `tip` toward `base`
    /// A telescopic ram's tubes between the barrel and the rod, widest first: each slides out of
    /// the one before by an equal share of the stroke, so all of them sit inside the barrel when
    /// the pins are a tube's length apart and they close the gap evenly as the pins part.
    std::vector<Ref<GameObject>> stages;

    void Awake() override { Place(); }
    void LateUpdate() override;

    /// Sets the barrel and the rod between the pins now.
    void Place();

private:
    uint64_t placedAt = 0;  // Transform::Observe() when the ram was last placed
};

}  // namespace gb
