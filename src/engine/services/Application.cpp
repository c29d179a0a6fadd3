/*
 * Keeps a quit flag and a startup time in file-level variables, which a static-state reset returns
 * to false and 0.
 */
#include "engine/services/Application.hpp"

#include <utility>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {
namespace {
bool quitRequested = false;
float startupSeconds = 0.0f;
}  // namespace

GB_STATIC_RESET([] {
    quitRequested = false;
    startupSeconds = 0.0f;
});

void Application::Quit() {
    // Repeated requests log once, until the flag is cleared.
    if (!quitRequested) Debug::Log("quit requested");
    quitRequested = true;
}

bool Application::QuitRequested() { return quitRequested; }

void Application::ClearQuitRequest() { quitRequested = false; }

// A negative number or NaN fails the comparison and is stored as 0.
void Application::SetStartupSeconds(float seconds) { startupSeconds = seconds > 0.0f ? seconds : 0.0f; }

float Application::TakeStartupSeconds() { return std::exchange(startupSeconds, 0.0f); }

}  // namespace gb
