/*
 * Steps two scrub positions each frame from the shared slider values, handing each one to its
 * joint constant together with the matching animator. Start zeroes both positions and then
 * switches the hub's interface over to the crane, so the reset happens even when there is no hub.
 */
#include "game/machines/TowerCrane.hpp"

#include "engine/media/Animator.hpp"

#include "engine/core/Time.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/CraneControls.hpp"
#include "game/machines/ScrubbedJoint.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {
constexpr ScrubbedJoint kTrolley{0.2f, -0.2f, 1.0f};
// Both signs are reversed relative to the trolley, because a positive slider raises the hook and
// so lowers the hoist position.
constexpr ScrubbedJoint kHoist{-0.26f, 0.26f, 1.0f};
}  // namespace

void TowerCrane::Start() {
    H2Val = H3Val = 0.0f;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    ShowGroup(hub->PendulamCrane, true);
    ShowGroup(hub->CarControls, false);
    if (hub->CamBtn) {
        if (auto* attention = hub->CamBtn->GetComponent<Animator>()) attention->SetEnabled(true);
    }
    ShowGroup(hub->CamGlow, true);
    ShowGroup(hub->Slidersix, false);
    ShowGroup(hub->OilDrillBtn, true);
}

void TowerCrane::Update() {
    const float dt = Time::DeltaTime();
    kTrolley.Step(H2Anim.Get(), H2Val, SliderHandler::Slider10Val, dt);
    kHoist.Step(H3Anim.Get(), H3Val, SliderHandler::Slider11Val, dt);
}

GB_REGISTER(TowerCrane).Field("H2Anim", &TowerCrane::H2Anim).Field("H3Anim", &TowerCrane::H3Anim);

}  // namespace gb
