#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// Scene-wide lighting, fog and sky. The values are class-wide; a scene sets them with a
/// RenderSettings component, whose fields are copied to the class-wide values when it is enabled in
/// the active scene and when its scene is made the active scene.
class RenderSettings final : public Component {
public:
    /// The class-wide values the renderer reads.
    struct Values {
        Color ambientColor{0.45f, 0.47f, 0.52f, 1.0f};
        bool fog = false;
        Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
        float fogDensity = 0.01f;  ///< exponential fog, per world unit
        float fogStart = 50.0f;    ///< linear fog, world units
        float fogEnd = 300.0f;     ///< linear fog, world units
        Color skyTopColor{0.35f, 0.55f, 0.85f, 1.0f};
        Color skyHorizonColor{0.75f, 0.85f, 0.95f, 1.0f};
        Color skyBottomColor{0.45f, 0.42f, 0.38f, 1.0f};
    };

    static Values& Current();
    static void Reset();

    // The scene's values (same meaning as in Values).
    Color ambientColor = Values{}.ambientColor;
    bool fog = Values{}.fog;
    Color fogColor = Values{}.fogColor;
    float fogDensity = Values{}.fogDensity;
    float fogStart = Values{}.fogStart;
    float fogEnd = Values{}.fogEnd;
    Color skyTopColor = Values{}.skyTopColor;
    Color skyHorizonColor = Values{}.skyHorizonColor;
    Color skyBottomColor = Values{}.skyBottomColor;

    /// Copies this component's fields to the class-wide values.
    void Apply() const;
    /// Applies when its scene is the active one: a scene loaded beside it keeps its light, fog
    /// and sky until it is made the active scene.
    void OnEnable() override;
    void OnSceneActivated() override { Apply(); }
};

}  // namespace gb
