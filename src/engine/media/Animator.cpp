/*
 * Plays the states of a controller by writing sampled tracks into the transforms of this object
 * and its descendants. Each step either takes one transition or advances the time, collecting the
 * events it passes; then the pose is applied, and the events fire last. Handlers therefore see the
 * new pose and may change the animator, since nothing after Fire relies on its state. `current` is
 * an index into the controller's states, with -1 for none entered yet, and `time` is in seconds
 * within that state.
 */
#include "engine/media/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace gb {

void Animator::SetController(std::shared_ptr<const AnimatorController> built) {
    ctrl = std::move(built);
    // The old index means nothing in the new controller. At -1 an inactive animator also enters
    // the default state later, in OnEnable.
    current = -1;
    time = 0.0f;
    if (ctrl && IsActiveAndEnabled()) {
        Events fired;
        EnterState(ctrl->defaultState, 0.0f, fired);
        ApplyPose();
        Fire(fired);
    }
}

void Animator::Awake() {
    // A controller already given through SetController wins over the named one.
    if (ctrl || controller.IsEmpty()) return;
    std::string error;
    ctrl = AnimatorController::Load(controller.name, error);
    if (!ctrl) Debug::Warning(GetGameObject().Path() + ": Animator: " + error);
}

void Animator::OnEnable() {
    // A state already entered is kept, so enabling again carries on from where it stopped.
    if (!ctrl || current >= 0) return;
    Events fired;
    EnterState(ctrl->defaultState, 0.0f, fired);
    ApplyPose();
    Fire(fired);
}

void Animator::SetTrigger(const std::string& name) { triggers.insert(name); }
void Animator::ResetTrigger(const std::string& name) { triggers.erase(name); }
void Animator::SetBool(const std::string& name, bool value) { bools[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

std::string Animator::CurrentState() const {
    return ctrl && current >= 0 ? ctrl->states[current].name : std::string();
}

float Animator::NormalizedTime() const {
    if (!ctrl || current < 0) return 0.0f;
    return time / ctrl->states[current].length;
}

// Jumps to a state at a fraction of its length. A negative fraction keeps the time if the state is
// already current and means the start otherwise.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (!ctrl) return;
    if (layer != 0) {
        Debug::Warning(GetGameObject().Path() + ": Animator has only layer 0");
        return;
    }
    const int index = ctrl->FindState(state);
    if (index < 0) {
        Debug::Warning(GetGameObject().Path() + ": Animator has no state \"" + state + "\"");
        return;
    }
    const AnimatorController::State& st = ctrl->states[index];
    Events fired;
    if (index == current && normalizedTime < 0.0f) {
        // keep the time
    } else {
        float t = std::isnan(normalizedTime) ? 0.0f : std::max(normalizedTime, 0.0f);
        // A looping state wraps, so 2.25 becomes 0.25, while exactly 1 stays at the end. A state
        // that does not loop is held at 1 by the next line.
        if (st.loop && t > 1.0f) t -= std::floor(t);
        t = std::min(t, 1.0f);
        if (index != current) {
            EnterState(index, t, fired);
        } else {
            const float target = t * st.length;
            // Scrubbing forward within the state passes the events between; scrubbing back passes
            // none.
            if (target > time) Collect(time, target, false, fired);
            time = target;
        }
    }
    scrubbed = true;
    scrubFrame = Time::FrameCount();
    if (IsActiveAndEnabled()) ApplyPose();
    Fire(fired);
}

void Animator::Update() {
    // A state scrubbed by Play this frame stays where it was put.
    const bool hold = scrubbed && scrubFrame == Time::FrameCount();
    // A held step still tests transitions, so a scrubbed state can be left in the same frame.
    Step(hold ? 0.0f : Time::DeltaTime());
}

void Animator::Step(float seconds) {
    if (!ctrl || current < 0) return;
    Events fired;
    // A transition uses up the step: the new state starts at time 0 and begins to advance with the
    // next one.
    if (!TryTransitions(fired)) {
        const AnimatorController::State& st = ctrl->states[current];
        MoveTo(time + seconds * speed * st.speed, fired);
    }
    ApplyPose();
    Fire(fired);
}

// Passes the events from the start of the state up to the entry point, including those at time 0.
// `current` must be set first because Collect reads the events of the current state.
void Animator::EnterState(int index, float normalized, Events& fired) {
    current = index;
    time = normalized * ctrl->states[index].length;
    Collect(0.0f, time, true, fired);
}

// The controller's order is the priority: the first transition whose conditions all hold is taken,
// at most one per call.
bool Animator::TryTransitions(Events& fired) {
    const AnimatorController::State& st = ctrl->states[current];
    for (const AnimatorController::Transition& tr : ctrl->transitions) {
        const bool any = tr.from == "*";
        if (!any && tr.from != st.name) continue;
        const int to = ctrl->FindState(tr.to);
        if (any && to == current) continue;  // an any-state transition does not restart its target
        if (!tr.trigger.empty() && !triggers.count(tr.trigger)) continue;
        // A bool that was never set reads as false, so it satisfies a condition that asks for
        // false.
        if (!tr.boolName.empty() && GetBool(tr.boolName) != tr.boolValue) continue;
        // The exit time is a fraction of the state's length: 0.75 in a 2 second state opens the
        // transition from 1.5 seconds on.
        if (tr.exitTime && time / st.length < *tr.exitTime) continue;
        // A trigger is used up only by the transition it starts; one that is still blocked by
        // another condition stays set for later steps.
        if (!tr.trigger.empty()) triggers.erase(tr.trigger);
        EnterState(to, 0.0f, fired);
        return true;
    }
    return false;
}

void Animator::MoveTo(float newTime, Events& fired) {
    const AnimatorController::State& st = ctrl->states[current];
    const float length = st.length;
    if (std::isnan(newTime)) return;
    if (!(newTime > time)) {
        // Backwards (negative speed) or standing still: no events.
        if (st.loop) {
            // fmod keeps the sign: going back to -0.3 in a 1 second loop gives -0.3, and adding
            // the length makes it 0.7.
            time = std::fmod(newTime, length);
            if (time < 0.0f) time += length;
        } else {
            time = std::clamp(newTime, 0.0f, length);
        }
        return;
    }
    if (!st.loop) {
        newTime = std::min(newTime, length);
        Collect(time, newTime, false, fired);
        time = newTime;
        return;
    }
    // A long step over a short loop passes each event at most a few times, not thousands.
    if (newTime - time > 4.0f * length) newTime = time + std::fmod(newTime - time, length) + length;
    bool inclusive = false;  // after a wrap, events at time 0 are passed too
    // Splits the step at each wrap. From 0.9 to 1.2 with length 1, it collects events after 0.9 up
    // to 1, then from 0 up to 0.2.
    while (newTime >= length) {
        Collect(time, length, inclusive, fired);
        newTime -= length;
        time = 0.0f;
        inclusive = true;
    }
    Collect(time, newTime, inclusive, fired);
    time = newTime;
}

void Animator::Collect(float from, float to, bool includeFrom, Events& fired) const {
    for (const AnimatorController::Event& e : ctrl->states[current].events) {
        // The start is normally left out and the end counted, so an event lying exactly where one
        // step ends and the next begins fires once.
        if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) fired.push_back(&e);
    }
}

void Animator::Fire(const Events& fired) {
    // The controller outlives this call even if a handler swaps it: hold it.
    const auto keep = ctrl;
    // A handler may destroy this object, so the reference is tested before each event and the rest
    // are dropped once it is gone.
    const Ref<GameObject> self(&GetGameObject());
    for (const AnimatorController::Event* e : fired) {
        if (!self) return;
        MethodBinding b{self, "", e->method, e->arg};
        // A failed call is only reported; the events after it still run.
        if (auto error = CallBinding(b)) Debug::Warning(GetGameObject().Path() + ": animation event: " + *error);
    }
}

void Animator::ApplyPose() {
    if (!ctrl || current < 0) return;
    const AnimatorController::State& st = ctrl->states[current];
    Transform& root = GetTransform();
    for (const AnimatorController::Track& track : st.tracks) {
        // Paths are looked up on every call, so renamed or moved children are picked up; a track
        // whose target is not found is skipped.
        Transform* t = track.path.empty() ? &root : root.Find(track.path);
        if (!t) continue;
        switch (track.property) {
            case AnimatorController::Property::Position: t->SetLocalPosition(track.EvaluateVector(time)); break;
            case AnimatorController::Property::Rotation: t->SetLocalRotation(track.EvaluateRotation(time)); break;
            case AnimatorController::Property::Scale: t->SetLocalScale(track.EvaluateVector(time)); break;
        }
    }
}

GB_REGISTER(Animator)
    .Field(GB_MEMBER(controller))
    .Field(GB_MEMBER(speed))
    .Method(GB_MEMBER(SetTrigger))
    .Method(GB_MEMBER(ResetTrigger));

}  // namespace gb
