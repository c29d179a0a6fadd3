/*
 * Collects reset callbacks and runs them in registration order on each ResetAll, keeping them
 * registered for the next one.
 */
#include "engine/core/StaticState.hpp"

#include <vector>

namespace gb {
namespace {
// A function-local static is built on first use, so Register works during the static
// initialization of any source file.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

int StaticState::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
    return static_cast<int>(Resets().size());
}

void StaticState::ResetAll() {
    for (auto& r : Resets()) r();
}

}  // namespace gb
