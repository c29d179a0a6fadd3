/*
 * Supplies the joint table and dead zone for a telescopic crane whose movement is left entirely to
 * the base class.
 */
#include "game/machines/AutoCraneFreeMode.hpp"

#include "engine/media/LineRenderer.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

float AutoCraneFreeMode::sliderValue = 0.0f;
GB_STATIC_RESET([] { AutoCraneFreeMode::sliderValue = 0.0f; });

void AutoCraneFreeMode::Start() { sliderValue = 0.0f; }

// Unlike the campaign crane's, this yaw is limited, to 90 degrees either side of zero: at 10
// degrees per second the full sweep takes 18 seconds. The boom's LocalX travel of 3.5 units takes
// 3.5 seconds.
const TelescopicCrane::Joints& AutoCraneFreeMode::JointTable() const {
    static constexpr Joints kJoints{{
        {.quantity = JointQuantity::Yaw, .ratePositive = -10.0f, .rateNegative = 10.0f, .low = -90.0f, .high = 90.0f},  // degrees
        {.quantity = JointQuantity::LocalX, .ratePositive = 1.0f, .rateNegative = -1.0f, .low = 0.5f, .high = 4.0f},  // units
        {.quantity = JointQuantity::Roll, .ratePositive = 10.0f, .rateNegative = -10.0f, .low = 17.0f, .high = 30.0f},  // degrees
        {.quantity = JointQuantity::LocalY, .ratePositive = 1.0f, .rateNegative = -1.0f, .low = -2.0f, .high = -0.27f},  // units
    }};
    return kJoints;
}

GB_REGISTER(AutoCraneFreeMode)
    .Field("CraneCenter", &AutoCraneFreeMode::CraneCenter)
    .Field("Arm1", &AutoCraneFreeMode::Arm1)
    .Field("Arm2", &AutoCraneFreeMode::Arm2)
    .Field("CraneHook", &AutoCraneFreeMode::CraneHook)
    .Field("Line", &AutoCraneFreeMode::Line);

}  // namespace gb
