#pragma once

#include <string>
#include <vector>

namespace gb {

class Engine;

/// Whether the on-screen controls leave the work in view: on a `width` × `height` screen, no
/// shown slider or button may cover any part of a shown target marker, or more than
/// kMaxMachineCover of the driven machine's screen box.
class ControlsLayout {
public:
    /// Share (0..1) of the driven machine's projected box one control may cover.
    static constexpr float kMaxMachineCover = 0.15f;
    /// Share of a marker's box a control's box may touch: both are measured by boxes, and the
    /// corners of a disc marker's box, or of a round button's, lie outside the shapes drawn.
    static constexpr float kMarkerCornerSlack = 0.01f;

    struct Finding {
        std::string control;  ///< path of the control
        std::string what;     ///< path of the marker or machine it covers
        float share = 0.0f;   ///< of the marker's or the machine's on-screen box, 0..1
    };

    /// Every breach of the rule in the loaded scene, as the main camera sees it now.
    static std::vector<Finding> Check(const Engine& engine, int width, int height);
    /// Largest share of the machine's box one control covers (0 when none, or no machine).
    static float WorstMachineCover(const Engine& engine, int width, int height);
    /// "Slider1 covers 40 % of /Level05/DumpTruck" lines.
    static std::string Describe(const std::vector<Finding>& findings);
};

}  // namespace gb
