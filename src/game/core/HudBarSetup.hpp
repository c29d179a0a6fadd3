#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

class HudBar;
class Text;

/// Part of a level or zone template: tells one of the hub's bars what it counts there (level
/// 5's site bar reads "SPOTS k / 6"), or names what the objective counter counts ("PIPES").
/// While enabled it sets the caption and count; disabled, it puts back what it replaced.
class HudBarSetup final : public Behaviour {
public:
    enum class Bar { Park, Objective, Health, Counter };

    Bar bar = Bar::Objective;
    std::string caption;
    int total = 0;
    bool partial = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Apply();

    Ref<HudBar> target;      // the bar while set up
    Ref<Text> counterLabel;  // the counter's caption while set up
    std::string savedCaption;
    int savedTotal = 0;
    bool savedPartial = false;
};

GB_ENUM(HudBarSetup::Bar, {"Park", HudBarSetup::Bar::Park}, {"Objective", HudBarSetup::Bar::Objective},
        {"Health", HudBarSetup::Bar::Health}, {"Counter", HudBarSetup::Bar::Counter});

}  // namespace gb
