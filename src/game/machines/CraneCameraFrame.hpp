#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class DrivingCamera;

/// On a crane: while it is driven, the chase camera draws back and up as far as it must to keep
/// the hook, and the load hanging from it, in the picture and clear of the radar; when the hook
/// comes down again the camera returns to its usual distance.
class CraneCameraFrame final : public Behaviour {
public:
    /// The point to keep in view (the hook).
    Ref<GameObject> hook;
    /// The most the chase offsets grow: 1.5 = half as far again.
    float maxPull = 1.8f;
    /// How fast the pull changes, per second.
    float pullRate = 1.5f;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// Whether a viewport point (x, y from the bottom left, z in front) is where the hook may
    /// stand: inside the picture's margins and not under the radar at the top right.
    static bool InFrame(const Vec3& viewport);

private:
    void Apply(DrivingCamera& camera) const;

    Ref<DrivingCamera> driving;
    Vec3 baseNear{0.0f};
    Vec3 baseFar{0.0f};
    float pull = 0.0f;  ///< 0: the usual distance
};

}  // namespace gb
