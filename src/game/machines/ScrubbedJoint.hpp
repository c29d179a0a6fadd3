#pragma once

namespace gb {

class Animator;

/// One row of a crane's scrubbed-joint table: a part moved by an authored clip. The crane keeps a
/// position 0..`upper` for it (0 = first frame of the clip, 1 = last) that follows a slider at a
/// fixed rate, and sets the animation to that position every frame, also while the slider rests.
struct ScrubbedJoint {
    float ratePositive = 0.0f;  ///< position per second while the slider is > 0
    float rateNegative = 0.0f;  ///< position per second while the slider is < 0
    float upper = 1.0f;         ///< upper limit of the position; the lower one is 0

    /// The position after one frame of `dt` seconds for `slider`.
    float Advance(float position, float slider, float dt) const;
    /// Advances `position` and sets the animator's current state to it.
    void Step(Animator* animator, float& position, float slider, float dt) const;
};

/// Sets the current state of `animator` (its default state if none plays yet) on layer 0 to the
/// normalised time `position`. Does nothing without an animator or controller.
void ScrubAnimator(Animator* animator, float position);

}  // namespace gb
