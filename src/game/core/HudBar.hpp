#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

class Image;
class Text;

/// One progress bar of the hub. Whatever a mission writes on it, its label is rewritten from
/// the fill after every frame's steps, so the text always says what the bar shows: a caption
/// naming what it counts and the value with its unit, "PARK 46 %", or for a bar of `total`
/// equal shares "SPOTS 3 / 6" (with `partial`, the share under way too: "WELLS 3 / 8  40 %").
class HudBar final : public Behaviour {
public:
    Ref<Image> fill;
    Ref<Text> label;
    /// What the bar counts, upper case ("PARK", "SITE", "DEMOLITION").
    std::string caption;
    /// 0: the bar reads as a percentage; N > 0: it holds N equal shares and reads as a count.
    int total = 0;
    /// With a count: also the progress of the share under way, in percent.
    bool partial = false;

    void LateUpdate() override;

    /// The label for a fill (0..1) of this kind of bar.
    static std::string Readout(const std::string& caption, float fill, int total, bool partial);
};

}  // namespace gb
