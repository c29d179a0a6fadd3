/*
 * Packs each request into an entry and hands it to the one shared TweenRunner, which keeps the
 * running tweens. Nothing is stored here; the returned handle's id is what later cancels or
 * queries a single tween.
 */
#include "engine/tween/Tween.hpp"

#include "engine/tween/TweenRunner.hpp"

namespace gb {

namespace {
// The part every value tween shares: who owns it and where it goes.
TweenRunner::Entry ValueEntry(Component& owner, float from, float to, float seconds, Ease ease) {
    TweenRunner::Entry e;
    e.owner = &owner;
    e.hasOwner = true;
    e.from = from;
    e.to = to;
    e.seconds = seconds;
    e.ease = ease;
    return e;
}
}  // namespace

// Callbacks are given as method names, in contrast to ValueWith, which takes callables.
TweenHandle Tween::Value(Component& owner, float from, float to, float seconds, Ease ease, std::string onUpdateMethod,
                         std::string onCompleteMethod) {
    TweenRunner::Entry e = ValueEntry(owner, from, to, seconds, ease);
    e.updateMethod = std::move(onUpdateMethod);
    e.completeMethod = std::move(onCompleteMethod);
    return TweenRunner::Get().Add(std::move(e));
}

// The callables are moved into the entry and may run long after this call returns, so whatever
// they capture by reference must live as long as the tween.
TweenHandle Tween::ValueWith(Component& owner, float from, float to, float seconds, Ease ease,
                             std::function<void(float)> onUpdate, std::function<void()> onComplete) {
    TweenRunner::Entry e = ValueEntry(owner, from, to, seconds, ease);
    e.onUpdate = std::move(onUpdate);
    e.onComplete = std::move(onComplete);
    return TweenRunner::Get().Add(std::move(e));
}

TweenHandle Tween::Scale(GameObject& target, Vec3 to, float seconds, Ease ease, Component* owner, std::string onComplete) {
    TweenRunner::Entry e;
    e.isScale = true;
    e.target = &target;
    e.owner = owner;
    e.hasOwner = owner != nullptr;
    // The starting scale is taken at the time of the call. The owner may be null here, which
    // `hasOwner` records.
    e.fromScale = target.GetTransform().LocalScale();
    e.toScale = to;
    e.seconds = seconds;
    e.ease = ease;
    e.completeMethod = std::move(onComplete);
    return TweenRunner::Get().Add(std::move(e));
}

void Tween::Cancel(Component& owner) { TweenRunner::Get().CancelOwner(owner); }
// Matches on the animated object, which only Scale fills in; value tweens are cancelled by owner
// or handle.
void Tween::Cancel(GameObject& target) { TweenRunner::Get().CancelTarget(target); }
void Tween::Cancel(TweenHandle handle) { TweenRunner::Get().Cancel(handle.id); }
bool Tween::IsTweening(TweenHandle handle) { return TweenRunner::Get().IsRunning(handle.id); }
int Tween::CountFor(const Component& owner) { return TweenRunner::Get().CountFor(owner); }

}  // namespace gb
