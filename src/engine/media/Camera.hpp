#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/media/LayerMask.hpp"

namespace gb {

/// What a camera clears its viewport to before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth };
GB_ENUM(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth});

/// A view into the world. The camera looks along its object's forward (+z) with its up (+y).
/// Enabled cameras are drawn in ascending `depth`, each into its viewport.
class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.3f;      ///< world units
    float farClip = 1000.0f;    ///< world units
    LayerMask cullingMask;      ///< layers this camera draws
    Vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  ///< x, y, w, h as fractions of the window, y up from the bottom
    float depth = 0.0f;         ///< draw order; higher draws later (on top)
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the viewport height, world units

    /// The enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
    static Camera* Main();
    /// Every active and enabled camera, in ascending depth (ties in creation order).
    static std::vector<Camera*> AllCameras();

    /// World to view space in the usual right-handed convention (view looks down -z).
    Mat4 ViewMatrix() const;
    /// View to clip space for an aspect ratio (width / height) of the viewport.
    Mat4 ProjectionMatrix(float aspect) const;
    /// A world point in viewport coordinates: x, y in 0..1 (y up) and z the distance in front of
    /// the camera in world units (negative behind it).
    Vec3 WorldToViewportPoint(const Vec3& world, float aspect) const;
};

}  // namespace gb
