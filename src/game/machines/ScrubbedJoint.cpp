/*
 * Turns a slider's sign into a clip position and shows that frame. The caller owns the position,
 * so one joint row holds no running state.
 */
#include "game/machines/ScrubbedJoint.hpp"

#include <algorithm>

#include "engine/media/Animator.hpp"

namespace gb {

// Both rates are added, so the negative one carries its own sign. At 0.9 with rate 0.5 and dt 0.4,
// 1.1 is clamped to an upper of 1.
float ScrubbedJoint::Advance(float position, float slider, float dt) const {
    if (slider > 0.0f) return std::clamp(position + ratePositive * dt, 0.0f, upper);
    if (slider < 0.0f) return std::clamp(position + rateNegative * dt, 0.0f, upper);
    return position;
}

void ScrubbedJoint::Step(Animator* animator, float& position, float slider, float dt) const {
    position = Advance(position, slider, dt);
    ScrubAnimator(animator, position);
}

void ScrubAnimator(Animator* animator, float position) {
    if (!animator || !animator->Controller()) return;
    std::string state = animator->CurrentState();
    const AnimatorController& ctrl = *animator->Controller();
    if (state.empty() && !ctrl.states.empty()) state = ctrl.states[ctrl.defaultState].name;
    if (!state.empty()) animator->Play(state, 0, position);
}

}  // namespace gb
