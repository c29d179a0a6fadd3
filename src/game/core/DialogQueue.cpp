/*
 * Treats `dialogs` as a priority list that other code opens and closes freely. Each pass looks for
 * the first dialog that is open or waiting, settles the ones after it, then opens it if it was
 * waiting. `waiting` carries the hidden ones between passes: with A listed before B, opening A
 * over B hides B, and the pass after A closes shows B again.
 */
#include "game/core/DialogQueue.hpp"

#include <algorithm>

namespace gb {
namespace {

bool Holds(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const Ref<GameObject>& r) { return r.Get() == object; });
}

}  // namespace

void DialogQueue::LateUpdate() { Arrange(); }

void DialogQueue::Arrange() {
    std::erase_if(waiting, [](const Ref<GameObject>& w) { return !w; });
    GameObject* top = nullptr;
    for (const Ref<GameObject>& d : dialogs) {
        if (d && (d->IsActiveSelf() || IsWaiting(d.Get()))) {
            top = d.Get();
            break;
        }
    }
    if (!top) return;
    const bool closing = IsCloser(top);
    bool after = false;
    for (const Ref<GameObject>& d : dialogs) {
        if (d.Get() == top) {
            after = true;
            continue;
        }
        if (!after || !d) continue;
        if (closing) {
            StopWaiting(d.Get());
            d->SetActive(false);
        } else if (d->IsActiveSelf()) {
            d->SetActive(false);
            // Code may have opened a dialog that was already waiting; it is hidden again but keeps
            // its single entry.
            if (!IsWaiting(d.Get())) waiting.push_back(d);
        }
    }
    if (IsWaiting(top)) {
        StopWaiting(top);
        top->SetActive(true);
    }
}

GameObject* DialogQueue::Shown() const {
    for (const Ref<GameObject>& d : dialogs) {
        if (d && d->IsActiveSelf()) return d.Get();
    }
    return nullptr;
}

bool DialogQueue::IsWaiting(const GameObject* dialog) const { return Holds(waiting, dialog); }

bool DialogQueue::IsCloser(const GameObject* dialog) const { return Holds(closers, dialog); }

void DialogQueue::StopWaiting(const GameObject* dialog) {
    std::erase_if(waiting, [dialog](const Ref<GameObject>& w) { return w.Get() == dialog; });
}

GB_REGISTER(DialogQueue).Field(GB_MEMBER(dialogs)).Field(GB_MEMBER(closers)).Method(GB_MEMBER(Arrange));

}  // namespace gb
