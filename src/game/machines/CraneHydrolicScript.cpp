/*
 * Scrubs three clips independently, each with its own slider, rate and stored position, through
 * fixed joint descriptions shared by all instances.
 */
#include "game/machines/CraneHydrolicScript.hpp"

#include "engine/media/Animator.hpp"

#include "engine/core/Time.hpp"
#include "game/machines/ScrubbedJoint.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {
// The rates are positions per second over a stroke of 1, so 0.2 takes 1 / 0.2 = 5 s. The positive
// rate comes first here, the reverse of the winch in CraneHuk.
constexpr ScrubbedJoint kJoint1{0.2f, -0.2f, 1.0f};
constexpr ScrubbedJoint kJoint2{0.13f, -0.13f, 1.0f};
constexpr ScrubbedJoint kJoint3{0.26f, -0.26f, 1.0f};
}  // namespace

void CraneHydrolicScript::Start() { H1Val = H2Val = H3Val = 0.0f; }

void CraneHydrolicScript::Update() {
    const float dt = Time::DeltaTime();
    kJoint1.Step(H1Anim.Get(), H1Val, SliderHandler::Slider3Val, dt);
    kJoint2.Step(H2Anim.Get(), H2Val, SliderHandler::Slider4Val, dt);
    kJoint3.Step(H3Anim.Get(), H3Val, SliderHandler::Slider5Val, dt);
}

GB_REGISTER(CraneHydrolicScript)
    .Field("H1Anim", &CraneHydrolicScript::H1Anim)
    .Field("H2Anim", &CraneHydrolicScript::H2Anim)
    .Field("H3Anim", &CraneHydrolicScript::H3Anim);

}  // namespace gb
