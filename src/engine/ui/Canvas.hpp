#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/media/Camera.hpp"

namespace gb {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
GB_ENUM(RenderMode, {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
        {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera});

/// The root of a user-interface tree. Its children are laid out against the reference canvas
/// of kReferenceWidth × kReferenceHeight pixels, which UiLayout fits into the window. Canvases
/// are drawn and hit-tested in ascending sortingOrder (ties in creation order); an overlay
/// canvas is drawn after the 3D view, a camera canvas right after its camera's view.
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1280.0f;   ///< pixels
    static constexpr float kReferenceHeight = 720.0f;   ///< pixels

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;  ///< ScreenSpaceCamera: the camera it is drawn with
    int sortingOrder = 0;

    void SetRenderMode(RenderMode mode) { renderMode = mode; }
    RenderMode GetRenderMode() const { return renderMode; }

    /// Active and enabled canvases that are not inside another canvas, in draw order.
    static std::vector<Canvas*> RootCanvases();
};

}  // namespace gb
