/*
 * Forwards each static call to the current engine's TimeState, so nothing is stored here; only the
 * two setters change a value, and both clamp it.
 */
#include "engine/core/Time.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace gb {

float Time::DeltaTime() { return Engine::Current().GetTime().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Current().GetTime().unscaledDeltaTime; }
float Time::SmoothDeltaTime() { return Engine::Current().GetTime().smoothDeltaTime; }
float Time::FixedDeltaTime() { return Engine::Current().GetTime().fixedDeltaTime; }
// The floor keeps the step above zero: 0 or a negative value becomes 0.0001.
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().GetTime().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::TimeScale() { return Engine::Current().GetTime().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().GetTime().timeScale = std::max(0.0f, scale); }
// Narrowed from double, so fine steps get lost as the clock grows: at 131072 seconds neighbouring
// floats are 1/64 second apart.
float Time::Elapsed() { return static_cast<float>(Engine::Current().GetTime().time); }
float Time::UnscaledElapsed() { return static_cast<float>(Engine::Current().GetTime().unscaledTime); }
uint64_t Time::FrameCount() { return Engine::Current().GetTime().frameCount; }

}  // namespace gb
