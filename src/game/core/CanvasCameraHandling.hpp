#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Camera;
class Canvas;

/// Draws a canvas through its own camera while enabled, and back as a screen overlay on request.
class CanvasCameraHandling final : public Behaviour {
public:
    Ref<Camera> camera;
    Ref<Canvas> canvas;

    /// Enables the camera and draws the canvas through it.
    void OnEnable() override;
    /// Draws the canvas as a screen overlay again and disables the camera.
    void DeActivePannel();
};

}  // namespace gb
