#pragma once

#include <string>

#include "engine/core/Reflection.hpp"
#include "engine/ui/Graphic.hpp"

namespace gb {

/// How an image is cut by its fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
GB_ENUM(FillMethod, {"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360});

/// A coloured rectangle, optionally showing a named sprite, optionally filled partly (progress
/// bars). The fill amount is a float kept within 0..1: every write is clamped, without any
/// rounding, so adding past 1 reads exactly 1.0f and "full" is a comparison with 1.0f.
class Image final : public Graphic {
public:
    FillMethod fillMethod = FillMethod::None;
    /// Edge or angle the fill starts from: Horizontal 0 = left, 1 = right; Vertical 0 = bottom,
    /// 1 = top; Radial360 0 = bottom, 1 = right, 2 = top, 3 = left (clockwise).
    int fillOrigin = 0;
    std::string sprite;  ///< a sprite the renderer knows by name; empty = plain colour

    float GetFillAmount() const;
    /// Sets the fill amount clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float value);

    /// The member that content files read as "fillAmount" (clamped when read back).
    static float Image::*FillAmountField() { return &Image::fillAmount; }

private:
    float fillAmount = 1.0f;
};

}  // namespace gb
