#pragma once

#include <vector>

#include "engine/core/Reflection.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiRect.hpp"

namespace gb {

/// Which way a slider's value grows on screen.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
GB_ENUM(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom});

/// A value in a range, set by dragging a handle. Every write is clamped to the range (and
/// rounded with wholeNumbers); a write that changes the value runs onValueChanged, passing the
/// new value to bound methods that take a float. With springBack the value returns to the
/// middle of the range when the player lets go (the machine control sliders).
class Slider final : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool springBack = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    std::vector<MethodBinding> onValueChanged;

    float GetValue() const;
    void SetValue(float v);
    /// Sets the value without running the change bindings.
    void SetValueWithoutNotify(float v);
    /// The value as a fraction 0..1 of the range.
    float GetNormalizedValue() const;
    void SetNormalizedValue(float t);

    /// The input layer's drag: BeginDrag, then Drag with the handle's position as a fraction
    /// 0..1 along `direction`, then EndDrag. Ignored unless the slider is usable.
    void BeginDrag();
    void Drag(float normalized);
    void EndDrag();
    bool IsDragging() const { return dragging; }
    /// The fraction along `direction` of a point (reference pixels, y down) in a rectangle.
    float NormalizedAt(const UiRect& rect, const Vec2& point) const;

    /// The member that content files read as "value".
    static float Slider::*ValueField() { return &Slider::value; }

private:
    float Clamp(float v) const;
    float value = 0.0f;
    bool dragging = false;
};

}  // namespace gb
