#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/tween/Ease.hpp"

namespace gb {

/// Names a running tween so that it can be cancelled.
struct TweenHandle {
    uint64_t id = 0;
    bool operator==(const TweenHandle&) const = default;
    bool IsNull() const { return id == 0; }
};

/// Value and scale tweens. A tween advances once per frame on scaled time, at the start of the
/// frame (before physics steps and Update), beginning with the frame after it was started; it
/// does not advance (and calls nothing) while the time scale is 0. Its last update delivers
/// exactly the end value, then the completion method runs once. Callbacks are methods by name
/// of the owner component; they run even if the owner is disabled or its object inactive, and
/// the tween is dropped when the owner (or the scaled object) is destroyed. Several tweens on
/// one owner run side by side.
class Tween {
public:
    static constexpr float kDefaultSeconds = 1.0f;
    static constexpr Ease kDefaultEase = Ease::OutExpo;

    /// Tweens a float from `from` to `to`, calling the owner's `onUpdateMethod` (which takes a
    /// float) with each value, then `onCompleteMethod` (no argument; empty for none).
    static TweenHandle Value(Component& owner, float from, float to, float seconds, Ease ease,
                             std::string onUpdateMethod, std::string onCompleteMethod = "");
    /// The same with callbacks from code.
    static TweenHandle ValueWith(Component& owner, float from, float to, float seconds, Ease ease,
                                 std::function<void(float)> onUpdate, std::function<void()> onComplete = {});
    /// Tweens the local scale of `target` from its scale now to `to`. When it ends, the
    /// `onComplete` method (no argument) of `owner` runs, or with no owner the first component
    /// of `target` that has the method.
    static TweenHandle Scale(GameObject& target, Vec3 to, float seconds, Ease ease = kDefaultEase,
                             Component* owner = nullptr, std::string onComplete = "");

    /// Cancels every tween owned by a component (no further callbacks).
    static void Cancel(Component& owner);
    /// Cancels every scale tween of an object and every tween owned by its components.
    static void Cancel(GameObject& target);
    static void Cancel(TweenHandle handle);
    static bool IsTweening(TweenHandle handle);
    /// Tweens owned by a component that are still running.
    static int CountFor(const Component& owner);
};

}  // namespace gb
