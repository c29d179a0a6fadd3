/*
 * Shows the winch's slider group at start, then passes the slider value and the stored scrub
 * position to a ScrubbedJoint each frame.
 */
#include "game/machines/CraneHuk.hpp"

#include "engine/media/Animator.hpp"

#include "engine/core/Time.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/CraneControls.hpp"
#include "game/machines/ScrubbedJoint.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {
// With the default max of 1, the full stroke takes 2 s.
constexpr float kRate = 0.5f;  // position per second
}

void CraneHuk::Awake() { H3Val = 0.0f; }

void CraneHuk::Start() {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    hub->HideAllControls();
    ShowGroup(hub->PendulamCrane, true);
    ShowGroup(hub->HukSlider, true);
}

void CraneHuk::Update() {
    // Built anew each frame because its upper limit is the scene field max, so a changed limit
    // applies on the next frame.
    const ScrubbedJoint winch{-kRate, kRate, max};
    winch.Step(H3Anim.Get(), H3Val, SliderHandler::Slider13Val, Time::DeltaTime());
}

GB_REGISTER(CraneHuk).Field("H3Anim", &CraneHuk::H3Anim).Field("max", &CraneHuk::max);

}  // namespace gb
