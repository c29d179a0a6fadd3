/*
 * Gives the shared telescopic crane its own joint table and a dead zone of its own, separate from
 * the campaign crane's.
 */
#include "game/machines/AutoCraneFreeMode.hpp"

#include "engine/media/LineRenderer.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

float AutoCraneFreeMode::sliderValue = 0.0f;
GB_STATIC_RESET([] { AutoCraneFreeMode::sliderValue = 0.0f; });

// The dead zone is static, so starting one crane resets it for every crane of this class.
void AutoCraneFreeMode::Start() { sliderValue = 0.0f; }

const TelescopicCrane::Joints& AutoCraneFreeMode::JointTable() const {
    // All four rows are limited, yaw included: from -90 to 90 degrees at 10 per second takes 18 s.
    static constexpr Joints kJoints{{
        {JointQuantity::Yaw, -10.0f, 10.0f, -90.0f, 90.0f},      // degrees
        {JointQuantity::LocalX, 1.0f, -1.0f, 0.5f, 4.0f},        // units
        {JointQuantity::Roll, 10.0f, -10.0f, 17.0f, 30.0f},      // degrees
        {JointQuantity::LocalY, 1.0f, -1.0f, -2.0f, -0.27f},     // units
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
