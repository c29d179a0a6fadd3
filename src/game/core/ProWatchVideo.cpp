/*
 * Keeps handlers with their owners in subscription order and calls them on Raise, which also drops
 * the entries of destroyed owners.
 */
#include "game/core/ProWatchVideo.hpp"

#include <algorithm>

namespace gb {

void ProWatchVideo::Subscribe(Component& owner, Handler handler) {
    handlers.push_back({&owner, std::move(handler)});
}

void ProWatchVideo::Unsubscribe(const Component& owner) {
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        if (it->owner.Id() == owner.Id()) {
            // base() of a reverse iterator points one element past it, so it is advanced first to
            // erase the matched entry.
            handlers.erase(std::next(it).base());
            return;
        }
    }
}

bool ProWatchVideo::HasSubscribers() const {
    return std::any_of(handlers.begin(), handlers.end(), [](const Entry& e) { return bool(e.owner); });
}

void ProWatchVideo::Raise() {
    std::erase_if(handlers, [](const Entry& e) { return !e.owner; });
    // Iterating a copy keeps the loop valid when a handler changes the list.
    const std::vector<Entry> now = handlers;
    for (const Entry& e : now) {
        // The owner is checked again because an earlier handler may have destroyed it.
        if (e.owner && e.handler) e.handler();
    }
}

}  // namespace gb
