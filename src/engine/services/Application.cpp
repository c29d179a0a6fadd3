/*
 * Holds the quit request as one process-wide flag that stays raised until it is cleared or reset.
 */
#include "engine/services/Application.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {
namespace {
bool quitRequested = false;
}  // namespace

GB_STATIC_RESET([] { quitRequested = false; });

void Application::Quit() {
    // Repeated requests log once, until the flag is cleared.
    if (!quitRequested) Debug::Log("quit requested");
    quitRequested = true;
}

bool Application::QuitRequested() { return quitRequested; }

void Application::ClearQuitRequest() { quitRequested = false; }

}  // namespace gb
