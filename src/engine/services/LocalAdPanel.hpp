#pragma once

#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/services/AdService.hpp"

namespace gb {

class Button;
class Text;

/// Runs one shown local ad: counts down in real time, enables the close button when allowed, and
/// on the end puts the time scale back, removes its object and reports the result.
class LocalAdPanel final : public Behaviour {
public:
    void Update() override;
    /// The player's close button: Skipped before the end.
    void Close();

    float seconds = 5.0f;         ///< length, seconds
    float closableAfter = 0.0f;   ///< seconds before Close is offered
    float elapsed = 0.0f;         ///< seconds shown so far (unscaled time)
    float pausedTimeScale = 1.0f; ///< time scale to restore
    Text* countdown = nullptr;
    Button* closeButton = nullptr;
    std::function<void(AdResult)> done;

private:
    void End(AdResult result);
    void ShowCountdown();
};

}  // namespace gb
