/*
 * Steps four joints from the slider channels each frame and makes the rope follow the hook. The
 * derived crane supplies the joint table and dead zone; parts left empty are skipped.
 */
#include "game/machines/TelescopicCrane.hpp"

#include "engine/core/Time.hpp"
#include "engine/media/LineRenderer.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

void TelescopicCrane::Update() {
    const float dt = Time::DeltaTime();
    const Joints& joints = JointTable();
    // Slew and jib compare with 0; boom and hook use the dead zone.
    if (CraneCenter) joints[0].Step(CraneCenter->GetTransform(), SliderHandler::Slider6Val, 0.0f, dt);
    if (Arm1) joints[1].Step(Arm1->GetTransform(), SliderHandler::Slider3Val, DeadZone(), dt);
    if (Arm2) joints[2].Step(Arm2->GetTransform(), SliderHandler::Slider4Val, 0.0f, dt);
    if (CraneHook) {
        joints[3].Step(CraneHook->GetTransform(), SliderHandler::Slider5Val, DeadZone(), dt);
        if (LineRenderer* rope = Line.Get()) {
            // Point 1 exists only with at least two points. Longer ropes keep their count.
            if (rope->positions.size() < 2) rope->SetPositionCount(2);
            // Read after the hook's step, so the rope shows this frame's position.
            rope->SetPosition(1, CraneHook->GetTransform().LocalPosition());
        }
    }
}

}  // namespace gb
