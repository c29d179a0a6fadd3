#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Frames a machine and its work: when the machine starts it gives the gameplay driving camera
/// this machine's chase offsets and aim, and a followed object for machines that are not driven
/// (a tower crane). Offsets are in metres behind and above, in the followed object's heading.
class MachineCamera final : public Behaviour {
public:
    Ref<GameObject> follow;  ///< followed object; empty: the driven vehicle
    Vec3 chaseNearOffset{0.0f, 8.0f, -16.0f};
    Vec3 chaseFarOffset{0.0f, 16.0f, -30.0f};
    Vec3 thirdPersonOffset{12.0f, 10.0f, -20.0f};
    float lookHeight = 3.0f;  ///< metres above the followed object the chase views aim at

    void Start() override;
};

}  // namespace gb
