#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/media/AnimatorController.hpp"

namespace gb {

/// Plays the states of an animation controller on its object's child transforms. Playback
/// advances in Update on scaled time times `speed` and the state's speed; the pose is written
/// right after, and at once when Play scrubs. Events fire once each time the playhead passes
/// them going forward. Transitions are tested in Update, before the playhead moves.
class Animator final : public Behaviour {
public:
    AnimatorControllerRef controller;  ///< the file under content/animations
    float speed = 1.0f;

    /// Uses a controller built in code instead of the file.
    void SetController(std::shared_ptr<const AnimatorController> built);
    const AnimatorController* Controller() const { return ctrl.get(); }

    /// Sets a trigger; it stays set until a transition consumes it or ResetTrigger.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;

    /// Jumps to a state (by name) at a normalised time (0 = first frame, 1 = last) and writes
    /// the pose now; a negative time keeps the current time when the state is already playing.
    /// Only layer 0 exists. Scrubbing forward within a state fires the events passed over.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);
    /// The current state's name, or empty.
    std::string CurrentState() const;
    /// Normalised time in the current state, 0..1 (a finished state that does not loop stays at
    /// 1; a looping state wraps).
    float NormalizedTime() const;
    bool IsInState(const std::string& state) const { return CurrentState() == state; }
    /// Advances by `seconds` of (already scaled) time: transitions, playhead, events, pose.
    void Step(float seconds);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    using Events = std::vector<const AnimatorController::Event*>;
    void EnterState(int index, float normalized, Events& fired);
    void MoveTo(float newTime, Events& fired);  // seconds; collects passed events, wraps loops
    void Collect(float from, float to, bool includeFrom, Events& fired) const;
    void Fire(const Events& fired);
    void ApplyPose();
    bool TryTransitions(Events& fired);

    std::shared_ptr<const AnimatorController> ctrl;
    int current = -1;
    float time = 0.0f;  // seconds into the current state
    bool scrubbed = false;  // Play set the time in frame scrubFrame: Update does not move it
    uint64_t scrubFrame = 0;
    std::set<std::string> triggers;
    std::map<std::string, bool> bools;
};

}  // namespace gb
