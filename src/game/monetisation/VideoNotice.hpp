#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

/// A short line across the bottom of the screen ("No video available right now") that removes
/// itself after `kSeconds` of real time, also while the level is paused.
class VideoNotice final : public Behaviour {
public:
    /// Shows `text`, replacing a notice still on screen. Does nothing without an engine.
    static void Show(const std::string& text);

    void Update() override;

    static constexpr const char* kObjectName = "VideoNotice";
    static constexpr float kSeconds = 2.5f;
    float shownFor = 0.0f;  ///< seconds, unscaled
};

}  // namespace gb
