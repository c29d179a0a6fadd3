#pragma once

#include <map>

#include "engine/core/Engine.hpp"
#include "engine/ui/PointerHoldTarget.hpp"
#include "engine/ui/UiLayout.hpp"

namespace gb {

class Slider;
class Button;
class Toggle;
class ScrollRect;

/// Turns pointer events (mouse or fingers, in window pixels) into user-interface actions. Each
/// pointer is followed on its own, so one finger can hold a driving button while another drags
/// a slider. Events act at once, when reported.
///
/// Hit testing: root canvases in ascending sortingOrder, each walked in draw order (a parent
/// before its children, earlier siblings first); the last element under the point that catches
/// the pointer (a raycast-target graphic, a selectable, a hold target or a scroll view) is the
/// topmost, and the touch goes to the nearest object at or above it that handles pointers.
/// On release a button is pressed (and a toggle flipped) only if the pointer is still over it.
class UiInput final : public EngineSystem {
public:
    /// The UiInput of the current engine, added on first use.
    static UiInput& Get();

    void SetWindowSize(int width, int height) { layout = UiLayout(width, height); }
    const UiLayout& Layout() const { return layout; }

    void PointerDown(int pointerId, const Vec2& windowPosition);
    void PointerMove(int pointerId, const Vec2& windowPosition);
    void PointerUp(int pointerId, const Vec2& windowPosition);
    /// A mouse wheel turned by `steps` notches (positive: away from the player) over a window
    /// point: the scroll view under it moves its content that way, along its scrolling axis.
    void Wheel(const Vec2& windowPosition, float steps);
    /// Reference pixels a scroll view moves per wheel notch.
    static constexpr float kWheelStep = 120.0f;
    /// Releases every pointer as if lifted where it is (window focus lost).
    void ReleaseAll();
    bool IsPointerDown(int pointerId) const { return pointers.count(pointerId) != 0; }

    /// The object that would receive a touch at a window point, or nullptr.
    GameObject* HitTest(const Vec2& windowPosition) const;
    /// The same for a point in reference pixels.
    GameObject* HitTestReference(const Vec2& referencePoint) const;
    /// What lies over the centre of `target` and would take a touch meant for it (a full-screen
    /// panel, a dialog), or nullptr when a touch there reaches `target` or nothing catches it.
    const GameObject* CoveringObject(const GameObject& target) const;

private:
    struct Pointer {
        Ref<GameObject> target;
        Ref<ScrollRect> scroll;  // the scroll view the touch may drag
        Vec2 start{0.0f};        // reference pixels
        Vec2 last{0.0f};         // reference pixels
        bool scrolling = false;  // became a scroll drag: no press on release
    };

    /// Reference pixels a touch must travel before it drags a scroll view instead of pressing.
    static constexpr float kScrollThreshold = 10.0f;

    UiLayout layout;
    std::map<int, Pointer> pointers;
};

}  // namespace gb
