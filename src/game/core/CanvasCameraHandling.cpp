/*
 * Moves a canvas between drawing through a camera and drawing as an overlay, switching the camera
 * with it; an empty reference skips its step.
 */
#include "game/core/CanvasCameraHandling.hpp"

#include "engine/media/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace gb {

void CanvasCameraHandling::OnEnable() {
    if (camera) camera->SetEnabled(true);
    if (canvas) {
        // A worldCamera already set on the canvas is kept.
        if (!canvas->worldCamera) canvas->worldCamera = camera;
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    }
}

void CanvasCameraHandling::DeActivePannel() {
    if (canvas) canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    if (camera) camera->SetEnabled(false);
}

GB_REGISTER(CanvasCameraHandling)
    .Field(GB_MEMBER(camera))
    .Field(GB_MEMBER(canvas))
    .Method(GB_MEMBER(DeActivePannel));

}  // namespace gb
