#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.hpp"

namespace gb {

/// An event carrying one integer (a prize's day or index). Each handler belongs to a component;
/// a handler whose component is gone is never called.
class RewardEvent final {
public:
    using Handler = std::function<void(int)>;

    void Subscribe(Component& owner, Handler handler) { handlers.push_back({&owner, std::move(handler)}); }
    /// Removes every handler of `owner`.
    void Unsubscribe(const Component& owner) {
        std::erase_if(handlers, [&](const Entry& e) { return e.owner.Get() == &owner || !e.owner; });
    }
    /// Calls the handlers of live components in subscription order.
    void Raise(int value) {
        const std::vector<Entry> now = handlers;  // handlers may unsubscribe while it runs
        for (const Entry& e : now) {
            if (e.owner) e.handler(value);
        }
    }
    void Clear() { handlers.clear(); }

private:
    struct Entry {
        Ref<Component> owner;
        Handler handler;
    };
    std::vector<Entry> handlers;
};

}  // namespace gb
