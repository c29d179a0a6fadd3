/*
 * Keeps the running tweens in one list and moves them forward once per frame. BeginFrame passes
 * the scaled frame time to Advance, which steps each entry that was present at the start and then
 * erases the finished ones. Cancelling only marks an entry, so indexes stay valid while callbacks
 * add or cancel tweens in the middle of a pass.
 */
#include "engine/tween/TweenRunner.hpp"

#include <algorithm>

#include "engine/core/Debug.hpp"
#include "engine/core/Time.hpp"

namespace gb {

TweenRunner& TweenRunner::Get() {
    Engine& engine = Engine::Current();
    if (TweenRunner* existing = engine.GetSystem<TweenRunner>()) return *existing;
    return static_cast<TweenRunner&>(engine.AddSystem(std::make_unique<TweenRunner>()));
}

// Ids count up from 1, which leaves 0 for the null handle.
TweenHandle TweenRunner::Add(Entry entry) {
    entry.id = nextId++;
    entries.push_back(std::move(entry));
    return {entries.back().id};
}

void TweenRunner::Cancel(uint64_t id) {
    for (Entry& e : entries) {
        if (e.id == id) e.cancelled = true;
    }
}

void TweenRunner::CancelOwner(const Component& owner) {
    for (Entry& e : entries) {
        if (e.hasOwner && e.owner.Get() == &owner) e.cancelled = true;
    }
}

// Matches scale tweens of the object as well as tweens of any kind whose owner component sits on
// it.
void TweenRunner::CancelTarget(const GameObject& target) {
    for (Entry& e : entries) {
        Component* owner = e.owner.Get();
        if ((e.isScale && e.target.Get() == &target) || (owner && &owner->GetGameObject() == &target)) e.cancelled = true;
    }
}

// A cancelled entry can stay in the list until the next Advance, so the flag is tested along with
// the id.
bool TweenRunner::IsRunning(uint64_t id) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

int TweenRunner::CountFor(const Component& owner) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return !e.cancelled && e.hasOwner && e.owner.Get() == &owner;
    }));
}

size_t TweenRunner::Count() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.cancelled; }));
}

void TweenRunner::BeginFrame() { Advance(Time::DeltaTime()); }

void TweenRunner::Advance(float seconds) {
    if (!(seconds > 0.0f)) return;  // time scale 0: frozen, and nothing is called
    // Tweens started by a callback wait for the next frame; entries may grow meanwhile, so they
    // are reached by index, never by a reference held across a callback.
    const size_t n = entries.size();
    for (size_t i = 0; i < n; ++i) Step(i, seconds);
    std::erase_if(entries, [](const Entry& e) { return e.cancelled; });
}

// Moves one entry on, delivers its value and, on the last step, completes it.
void TweenRunner::Step(size_t index, float seconds) {
    {
        Entry& e = entries[index];
        if (e.cancelled) return;
        if ((e.hasOwner && !e.owner) || (e.isScale && !e.target)) {
            e.cancelled = true;  // what it animated or reported to is gone
            return;
        }
        e.elapsed += seconds;
    }
    Entry& e = entries[index];
    // A zero, negative or NaN duration finishes on the first step. With 0.5 seconds and steps of
    // 0.25, the second step is the last.
    const bool done = !(e.seconds > 0.0f) || e.elapsed >= static_cast<double>(e.seconds);
    const float eased = done ? 1.0f : ApplyEase(e.ease, static_cast<float>(e.elapsed / e.seconds));
    if (e.isScale) {
        // Mixed so that progress 1 gives exactly the target.
        e.target->GetTransform().SetLocalScale(done ? e.toScale : e.fromScale * (1.0f - eased) + e.toScale * eased);
    } else {
        // From 10 to 20 at an eased progress of 0.25 gives 12.5; the last step uses the end value
        // itself, free of rounding.
        const float value = done ? e.to : e.from + (e.to - e.from) * eased;
        if (e.onUpdate) {
            // Copied because the callback may start a tween, and the growing vector would move the
            // function while it runs.
            const auto update = e.onUpdate;
            update(value);
        } else if (!e.updateMethod.empty()) {
            const std::string method = e.updateMethod;
            if (auto error = CallMethod(*e.owner, method, value)) {
                Debug::Warning("Tween: " + *error);
                // A failed update call drops the tween, so the warning appears once and no
                // completion follows.
                entries[index].cancelled = true;
                return;
            }
        }
    }
    // Fetched again, since the update may have reallocated the list or cancelled this tween.
    Entry& after = entries[index];
    if (!done || after.cancelled) return;
    // Finished before the completion call, so a Cancel or IsTweening inside it sees it ended.
    after.cancelled = true;
    if (after.onComplete) {
        const auto complete = after.onComplete;
        complete();
        return;
    }
    if (after.completeMethod.empty()) return;
    const std::string method = after.completeMethod;
    std::optional<std::string> error;
    if (Component* owner = after.owner.Get()) {
        error = CallMethod(*owner, method);
    } else if (after.isScale && after.target) {
        error = CallBinding(MethodBinding{after.target, "", method, {}});
    }
    if (error) Debug::Warning("Tween: " + *error);
}

}  // namespace gb
