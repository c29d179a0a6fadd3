#pragma once

#include "game/machines/TelescopicCrane.hpp"

namespace gb {

/// The telescopic crane of the free mode: slower and more limited than the campaign's, and with
/// no container pick-up or park.
class AutoCraneFreeMode final : public TelescopicCrane {
public:
    /// Dead zone of the boom and hook sliders; 0 when a crane starts.
    static float sliderValue;

    void Start() override;

protected:
    const Joints& JointTable() const override;
    float DeadZone() const override { return sliderValue; }
};

}  // namespace gb
