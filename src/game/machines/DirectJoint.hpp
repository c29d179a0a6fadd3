#pragma once

namespace gb {

class Transform;

/// What a direct crane joint changes on its part.
enum class JointQuantity {
    Yaw,     ///< local Euler y, degrees
    Pitch,   ///< local Euler x, degrees
    Roll,    ///< local Euler z, degrees
    LocalX,  ///< local position x (y and z kept), units
    LocalY,  ///< local position y (x and z kept), units
};

/// One row of a crane's joint table: a part whose local angle or position follows a slider at a
/// fixed rate within fixed limits. Angles are read back in (-180, 180] before they are changed,
/// unless `raw` (then in [0, 360)); a written angle has 0 in the two axes the joint does not use.
struct DirectJoint {
    JointQuantity quantity = JointQuantity::Yaw;
    float ratePositive = 0.0f;  ///< change per second while the slider is above the threshold
    float rateNegative = 0.0f;  ///< change per second while the slider is below minus the threshold
    float low = 0.0f;           ///< lower limit (degrees or units)
    float high = 0.0f;          ///< upper limit
    bool limited = true;        ///< false: no limits at all
    bool raw = false;           ///< angle read back in [0, 360) instead of (-180, 180]

    /// The part's current value as this joint reads it.
    float Read(const Transform& part) const;
    /// Moves `part` by one frame of `dt` seconds for `slider`: above `threshold` the positive rate
    /// applies, below -`threshold` the negative one; the result is clamped and written (also when
    /// the slider rests, which puts the unused axes of an angle back to 0). Returns the value.
    float Step(Transform& part, float slider, float threshold, float dt) const;
};

/// An angle in degrees moved into (-180, 180] from [0, 360).
float WrapAngle(float degrees);

}  // namespace gb
