/*
 * Runs a crane from the shared slider channels: each frame the slewing base turns directly, while
 * the boom and hook clips follow positions kept in H1Val and H2Val. The joint rows are constants,
 * so the state that changes lives in the component and is passed to them by reference.
 */
#include "game/machines/OilCrane.hpp"

#include "engine/media/Animator.hpp"

#include "engine/core/Time.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/CraneControls.hpp"
#include "game/machines/DirectJoint.hpp"
#include "game/machines/ScrubbedJoint.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {
constexpr DirectJoint kSlew{.quantity = JointQuantity::Yaw, .ratePositive = -15.0f, .rateNegative = 15.0f, .limited = false, .raw = true};
// A slider below 0 raises the position by 0.2 per second, so the whole clip takes 5 s; above 0 it
// runs back.
constexpr ScrubbedJoint kBoom{-0.2f, 0.2f, 1.0f};
constexpr ScrubbedJoint kHook{-0.2f, 0.2f, 1.0f};
}  // namespace

void OilCrane::Start() {
    H1Val = H2Val = 0.0f;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        // Hiding comes first, or it would also hide the group shown next.
        hub->HideAllControls();
        ShowGroup(hub->CraneControls, true);
    }
}

void OilCrane::Update() {
    const float dt = Time::DeltaTime();
    if (CraneCenter) kSlew.Step(CraneCenter->GetTransform(), SliderHandler::Slider6Val, 0.0f, dt);
    // The boom slider is not read while the slew slider is on its negative side; the boom
    // still shows its stored position.
    const float boomSlider = SliderHandler::Slider6Val < 0.0f ? 0.0f : SliderHandler::Slider3Val;
    kBoom.Step(Arm1.Get(), H1Val, boomSlider, dt);
    kHook.Step(Huk.Get(), H2Val, SliderHandler::Slider4Val, dt);
}

GB_REGISTER(OilCrane)
    .Field("CraneCenter", &OilCrane::CraneCenter)
    .Field("Arm1", &OilCrane::Arm1)
    .Field("Huk", &OilCrane::Huk);

}  // namespace gb
