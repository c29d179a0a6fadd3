#pragma once

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/media/Camera.hpp"

namespace gb {

/// An arrow floating over the player's machine that points along the ground to the radar's
/// current target, so that the way to a place to reach can be followed on screen as well as on
/// the radar. It shows until the target is reached (the radar's markers are cleared), the
/// machine is close enough to see the marker itself, or the level has ended. Part of the levels
/// whose machine must reach a place.
///
/// While the target lies behind the main camera or outside its picture (the cabin view, a
/// camera turned away), a second arrow stands at the edge of the picture, in the camera's plane,
/// and points toward it, until the target is reached or comes into the picture.
class TargetPointer final : public Behaviour {
public:
    /// The drawn arrow, its tip along its forward (+z).
    Ref<GameObject> arrow;
    /// Metres above the machine's radar reference point.
    float height = 5.0f;
    /// Metres ahead of the machine along the way, so the arrow stands clear of its cab.
    float lead = 4.0f;
    /// Metres, along the ground: nearer than this the arrow is hidden.
    float hideWithin = 8.0f;
    /// Degrees the tip dips toward the ground, so that a camera behind and above sees the arrow's
    /// length rather than its end.
    float tilt = 35.0f;

    /// The arrow drawn at the picture's edge, its tip along its forward (+z); it is carried by
    /// the main camera while it shows.
    Ref<GameObject> edgeArrow;
    /// Metres in front of the camera the edge arrow stands (beyond the near plane, nearer than
    /// any machine part the cabin view looks past).
    float edgeDistance = 1.2f;
    /// Fractions of the picture's width and height kept between the edge arrow and the picture's
    /// edges, so that it stays clear of the side and bottom control bands.
    Vec2 edgeInset{0.2f, 0.2f};

    /// Whether a world point is within the main camera's picture (in front of it, inside the
    /// viewport).
    static bool InPicture(const Vec3& viewportPoint);
    /// The point on the inset picture's rim, as viewport fractions, toward a target at
    /// `viewportPoint` (which may be behind the camera), and the unit direction in the picture
    /// (x right, y up, in picture units of equal length) from the picture's centre toward it.
    static std::pair<Vec2, Vec2> EdgePlace(const Vec3& viewportPoint, Vec2 inset, float aspect);

    void LateUpdate() override;

private:
    void PlaceEdgeArrow(const GameObject* target);

    Ref<Camera> camera;  ///< the main camera the edge arrow was last placed for
};

}  // namespace gb
