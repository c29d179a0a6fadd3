#pragma once

#include <cstdint>

namespace gb {

/// The engine's clocks. Read through the static accessors; the engine advances them.
struct TimeState {
    float deltaTime = 0.0f;          ///< scaled frame step, seconds (the fixed step inside physics steps)
    float unscaledDeltaTime = 0.0f;  ///< seconds
    float smoothDeltaTime = 0.0f;    ///< seconds, smoothed over recent frames
    float fixedDeltaTime = 0.02f;    ///< seconds per physics step
    float timeScale = 1.0f;
    double time = 0.0;               ///< elapsed scaled seconds
    double unscaledTime = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;
};

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float SmoothDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    /// 0 stops physics steps, scaled time, waits and delayed calls.
    static void SetTimeScale(float scale);
    static float Elapsed();
    static float UnscaledElapsed();
    static uint64_t FrameCount();
};

}  // namespace gb
