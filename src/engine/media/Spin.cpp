/*
 * Scales the turn rate by the frame time: 360 degrees per second over 0.02 s turns 7.2 degrees.
 */
#include "engine/media/Spin.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace gb {

void Spin::Update() { GetTransform().Rotate(degreesPerSecond * Time::DeltaTime()); }

GB_REGISTER(Spin).Field(GB_MEMBER(degreesPerSecond));

}  // namespace gb
