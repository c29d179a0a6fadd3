#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// Names the on-screen sliders after what they move on this machine, where machines share a
/// control group (the dump truck's bed and gate sliders also tilt the rig's mast and run its
/// drill head). While it is enabled, the caption of the slider of channel `firstChannel` + i (the
/// slider's child "Caption") reads `captions[i]`; an empty entry keeps that caption. Disabled, it
/// puts back the captions it replaced, so the next machine driven shows its own.
class SliderCaptions final : public Behaviour {
public:
    /// Channel (1..13) of the first caption.
    int firstChannel = 1;
    /// Captions of consecutive channels from `firstChannel`.
    std::vector<std::string> captions;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Apply();

    std::vector<std::pair<Ref<Text>, std::string>> replaced;  // caption label, its text before
};

}  // namespace gb
