/*
 * Clears process-wide state before building each engine, so repeated benchmark runs do not inherit
 * it from one another.
 */
#include "BenchLevel.hpp"

#include <string>

#include "app/Session.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"

namespace gb::bench {

std::unique_ptr<Engine> StartLevel(benchmark::State& state, int level) {
    StaticState::ResetAll();
    PlayerPrefs::Store().OpenInMemory();
    auto engine = std::make_unique<Engine>();
    if (const auto error = gb::StartLevel(*engine, level)) {
        // SkipWithError only marks the run as failed; the caller must still return on null.
        state.SkipWithError(("cannot start level " + std::to_string(level) + ": " + *error).c_str());
        return nullptr;
    }
    return engine;
}

}  // namespace gb::bench
