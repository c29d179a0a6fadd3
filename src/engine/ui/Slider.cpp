/*
 * Keeps a slider's value within its range and turns drags into values. A drag passes through
 * SetNormalizedValue to SetValue, which runs the bindings when the value changed. The limits are
 * public and the stored value is exposed to reflection, so GetValue clamps again on reading.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace gb {

// Accepts limits in either order. NaN is replaced first because std::clamp would let it through.
// Rounding can leave the range, hence the second clamp: in 0.4..2.6, the value 2.6 rounds to 3 and
// comes back to 2.
float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

float Slider::GetValue() const { return Clamp(value); }

void Slider::SetValue(float v) {
    const float before = GetValue();
    value = Clamp(v);
    if (value != before) RunValueBindings(onValueChanged, value, ArgKind::Float);
}

void Slider::SetValueWithoutNotify(float v) { value = Clamp(v); }

float Slider::GetNormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Also holds for a reversed range: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((GetValue() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    t = std::clamp(std::isnan(t) ? 0.0f : t, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::BeginDrag() {
    if (!IsUsable()) return;
    dragging = true;
    SetPressedLook(true);
}

void Slider::Drag(float normalized) {
    // A slider made unusable during a drag stops following the pointer, yet EndDrag still clears
    // the drag.
    if (!dragging || !IsUsable()) return;
    SetNormalizedValue(normalized);
}

void Slider::EndDrag() {
    if (!dragging) return;
    dragging = false;
    SetPressedLook(false);
    // A hidden slider still springs back, so a control channel is not left deflected.
    if (springBack && IsEnabled()) SetValue((minValue + maxValue) * 0.5f);
}

float Slider::NormalizedAt(const UiRect& rect, const Vec2& point) const {
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight: t = rect.w > 0 ? (point.x - rect.x) / rect.w : 0.0f; break;
        case SliderDirection::RightToLeft: t = rect.w > 0 ? (rect.x + rect.w - point.x) / rect.w : 0.0f; break;
        // Measured up from the bottom edge because screen y grows down: with y 100, h 200 and a
        // point at 150, (300 - 150) / 200 = 0.75.
        case SliderDirection::BottomToTop: t = rect.h > 0 ? (rect.y + rect.h - point.y) / rect.h : 0.0f; break;
        case SliderDirection::TopToBottom: t = rect.h > 0 ? (point.y - rect.y) / rect.h : 0.0f; break;
    }
    return std::clamp(t, 0.0f, 1.0f);
}

GB_REGISTER(Slider)
    .Base<Selectable>()
    .Field(GB_MEMBER(minValue))
    .Field(GB_MEMBER(maxValue))
    .Field("value", Slider::ValueField())
    .Field(GB_MEMBER(wholeNumbers))
    .Field(GB_MEMBER(springBack))
    .Field(GB_MEMBER(direction))
    .Field(GB_MEMBER(onValueChanged))
    .Method(GB_MEMBER(SetValue));

}  // namespace gb
