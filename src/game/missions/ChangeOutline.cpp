/*
 * Recomputes the outline's width each frame from the game clock alone, so no pulse state is kept
 * between frames.
 */
#include "game/missions/ChangeOutline.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/media/Outline.hpp"
#include "engine/physics/Collider.hpp"

namespace gb {

void ChangeOutline::Start() { outline = GetComponent<Outline>(); }

float ChangeOutline::WidthAt(double t) {
    const double phase = std::fmod(t, static_cast<double>(kPeriod));
    // Folds the phase into a ramp up and down: t = 3.5 gives phase 1.5, p = 0.5 and a width of
    // 2.5.
    const float p = static_cast<float>(phase <= 1.0 ? phase : 2.0 - phase);
    return kMinWidth + kWidthSwing * p;
}

void ChangeOutline::Update() {
    if (!isChange || isPicked || !outline) return;
    outline->width = WidthAt(Time::Elapsed());
}

void ChangeOutline::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Picked")) GetGameObject().SetActive(false);
}

GB_REGISTER(ChangeOutline).Field(GB_MEMBER(isChange)).Field(GB_MEMBER(isPicked));

}  // namespace gb
