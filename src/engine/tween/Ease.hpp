#pragma once

#include "engine/core/Reflection.hpp"

namespace gb {

/// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1; OutBack overshoots
/// past 1 on the way).
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InExpo, OutExpo, InOutExpo, OutBack };
GB_ENUM(Ease, {"Linear", Ease::Linear}, {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo}, {"OutBack", Ease::OutBack});

/// The eased progress of `t` (clamped to 0..1); exactly 0 at 0 and exactly 1 at 1.
float ApplyEase(Ease ease, float t);

}  // namespace gb
