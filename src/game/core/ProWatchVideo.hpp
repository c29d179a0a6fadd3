#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace gb {

/// An event with no arguments and no result: raised after a rewarded video has unlocked a
/// machine during play. Each handler belongs to a component; a handler whose component has been
/// destroyed is never called, so a subscriber that vanished without unsubscribing is harmless.
class ProWatchVideo final {
public:
    using Handler = std::function<void()>;

    /// Adds a handler of `owner`. Subscribing twice adds it twice.
    void Subscribe(Component& owner, Handler handler);
    /// Removes the handler added last by `owner`, if any.
    void Unsubscribe(const Component& owner);
    /// Whether a handler of a live component is subscribed.
    bool HasSubscribers() const;
    /// Calls every handler of a live component, in subscription order. Handlers may subscribe
    /// or unsubscribe while it runs; that takes effect from the next raise.
    void Raise();
    /// Removes every handler.
    void Clear() { handlers.clear(); }

private:
    struct Entry {
        Ref<Component> owner;
        Handler handler;
    };
    std::vector<Entry> handlers;
};

}  // namespace gb
