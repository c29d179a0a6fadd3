/*
 * Forwards a component's enabling, timed invokes and sequences to Engine::Current(), mostly
 * passing the component itself so that the engine knows whose they are.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"

namespace gb {

Component::~Component() = default;

void Component::SetEnabled(bool value) { Engine::Current().SetComponentEnabled(*this, value); }

bool Component::IsActiveAndEnabled() const {
    // The test of owner precedes its use, so a component without an owner is simply not active.
    return enabled && owner && owner->IsActiveInHierarchy() && !destroyPending;
}

// Needs an owner, unlike IsActiveAndEnabled, which tests for one.
bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

void Component::Invoke(const std::string& method, float seconds) { Engine::Current().Invoke(*this, method, seconds); }
// Null stands for no particular method; the overload below passes a name.
void Component::CancelInvoke() { Engine::Current().CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const std::string& method) { Engine::Current().CancelInvoke(*this, &method); }
bool Component::IsInvoking(const std::string& method) const { return Engine::Current().IsInvoking(*this, method); }

SequenceHandle Component::StartSequence(Sequence sequence) {
    return Engine::Current().StartSequence(*this, std::move(sequence));
}
void Component::StopSequence(SequenceHandle handle) { Engine::Current().StopSequence(handle); }
void Component::StopAllSequences() { Engine::Current().StopSequences(*this); }

GB_REGISTER(Transform);

}  // namespace gb
