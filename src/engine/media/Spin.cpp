#include "engine/media/Spin.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace gb {

void Spin::Update() {
    const Vec3 step = degreesPerSecond * Time::DeltaTime();
    if (step != stepDegrees) {
        stepDegrees = step;
        stepTurn = math::FromEuler(step);
    }
    if (step == Vec3(0.0f)) return;  // paused or not turning: the pose stands as it is
    // About the local axes, as Transform::Rotate turns: the local rotation is written directly.
    Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * stepTurn);
}

GB_REGISTER(Spin).Field(GB_MEMBER(degreesPerSecond));

}  // namespace gb
