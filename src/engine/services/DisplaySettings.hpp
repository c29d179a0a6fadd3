#pragma once

#include <string>
#include <vector>

namespace gb {

/// How the player wants the game window: full screen or a window of a chosen size. The options
/// panel and the F11 / Alt+Enter keys change it and it is kept in the settings store; the window
/// applies a change on its next frame (it watches Revision()).
class DisplaySettings final {
public:
    DisplaySettings() = delete;

    /// A window size, pixels.
    struct Size {
        int width = 1280;
        int height = 720;
        bool operator==(const Size&) const = default;
    };

    /// The stored keys: 1 for full screen, 0 for a window; the window size as "1280x720".
    static constexpr const char* kFullscreenKey = "Fullscreen";
    static constexpr const char* kWindowSizeKey = "WindowSize";

    /// The window sizes the options panel offers, smallest first.
    static const std::vector<Size>& WindowSizes();

    static bool Fullscreen();
    /// Sets and stores full screen (or back to the window).
    static void SetFullscreen(bool on);
    static void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }

    /// The size of the window when not full screen.
    static Size WindowSize();
    /// Sets and stores the window size; one below 160 × 120 is ignored.
    static void SetWindowSize(Size size);
    /// The next of WindowSizes() after the current size (the first after the largest).
    static void NextWindowSize();

    /// "1280 × 720".
    static std::string SizeText(Size size);
    /// Reads "1280x720"; false for anything else.
    static bool ParseSize(const std::string& text, Size& size);

    /// Takes what the window opened with as the current state, without storing it (a window
    /// opened by --fullscreen or --size).
    static void Adopt(bool fullscreen, Size size);
    /// Takes the stored choice, if any (at the start of a run).
    static void LoadStored();
    /// Counts the changes, so that the window sees a new one.
    static unsigned Revision();
};

}  // namespace gb
