/*
 * Runs one ad on unscaled time, which goes on while the time scale is 0. A filled `done` marks the
 * ad as running; Update and Close both finish it through End.
 */
#include "engine/services/LocalAdPanel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace gb {

void LocalAdPanel::Update() {
    if (!done) return;
    elapsed += Time::UnscaledDeltaTime();
    if (elapsed >= seconds) {
        End(AdResult::Finished);
        return;
    }
    ShowCountdown();
}

void LocalAdPanel::ShowCountdown() {
    if (closeButton) closeButton->SetInteractable(elapsed >= closableAfter);
    // Whatever length was set, the count shown is a whole number of seconds from 0 up.
    const double left = std::clamp(std::ceil(static_cast<double>(seconds) - elapsed), 0.0, 1e9);
    if (countdown) countdown->SetText("Ends in " + std::to_string(static_cast<int>(left)) + " s");
}

void LocalAdPanel::Close() {
    if (done && elapsed >= closableAfter) End(AdResult::Skipped);
}

void LocalAdPanel::End(AdResult result) {
    // Emptying `done` first lets the ad end only once. The report comes last, so a time scale set
    // by its handler is not overwritten.
    auto report = std::move(done);
    done = nullptr;
    Time::SetTimeScale(pausedTimeScale);
    Engine::Current().Destroy(GetGameObject());
    if (report) report(result);
}

GB_REGISTER(LocalAdPanel).Method(GB_MEMBER(Close));

}  // namespace gb
