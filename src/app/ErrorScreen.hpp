#pragma once

#include <functional>
#include <string>

namespace gb {

class Engine;

/// The window's notice that game content could not be loaded: what failed (file, JSON pointer
/// and reason) over a dark shade that keeps the broken world below from being played, with a
/// button back to the main menu (when the game has one) and a button that quits.
class ErrorScreen {
public:
    /// Builds the screen in the engine's active scene, in front of everything in it. `back` is
    /// run by the back button (nullptr: no back button), `quit` by the quit button.
    static void Show(Engine& engine, const std::string& message, std::function<void()> back,
                     std::function<void()> quit);
    /// The object the screen is built under.
    static constexpr const char* kObjectName = "ErrorScreen";
};

}  // namespace gb
