#pragma once

#include <optional>

#include "engine/ui/UiRect.hpp"

namespace gb {

class Camera;
class GameObject;

/// Where things are on a screen of a given size, in window pixels with the origin at the top
/// left: user-interface elements by their layout, 3D objects by their renderers' bounds as a
/// camera sees them.
class ScreenRect {
public:
    /// The rectangle of a user-interface element (an object with a RectTransform), laid out on a
    /// `width` × `height` window; none for an object without one.
    static std::optional<UiRect> OfElement(const GameObject& object, int width, int height);
    /// The screen box of every active, enabled renderer in the object's tree (each primitive's
    /// unit box through its object's transform) as `camera` projects it; none when nothing of
    /// it is drawn or all of it lies behind the camera. Corners behind the camera are left out.
    static std::optional<UiRect> OfRenderers(const GameObject& object, const Camera& camera, int width, int height);
    /// OfElement for a user-interface element, else OfRenderers by the main camera.
    static std::optional<UiRect> Of(const GameObject& object, int width, int height);

    /// The area the two rectangles share (0 when apart).
    static float OverlapArea(const UiRect& a, const UiRect& b);
    /// The part of `r` on a `width` × `height` screen (w or h 0 when off it).
    static UiRect ClipToScreen(const UiRect& r, int width, int height);
};

}  // namespace gb
