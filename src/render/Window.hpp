#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace gb {

/// The game window with its OpenGL 3.3 core context.
class Window {
public:
    /// Settings of a new window.
    struct Settings {
        int width = 1280;   ///< pixels
        int height = 720;   ///< pixels
        bool fullscreen = false;
        bool vsync = true;
        int multisamples = 0;  ///< samples per pixel asked for; a GL without them opens without
        /// Multisampling on a software GL too. It costs a software rasteriser most of its frame
        /// rate, so only runs that show no frames to a player (a capture) ask for it there.
        bool multisampleInSoftware = false;
        std::string title = "Groundbreak";
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window (SDL video must be initialised); false with a reason on failure.
    bool Open(const Settings& settings, std::string& error);
    void Close();
    /// True when the context is a software rasteriser.
    bool IsSoftware() const { return software; }
    /// True when the window's frames are multisampled.
    bool IsMultisampled() const { return multisampled; }
    bool IsOpen() const { return window != nullptr; }
    /// Size of the drawable area in pixels (differs from the window size on high-density screens).
    int Width() const;
    int Height() const;
    /// Drawable pixels per window point: 2 on a high-density display, else 1.
    float PixelScale() const;
    void Swap();
    SDL_Window* Handle() const { return window; }

    /// Full screen at the desktop's resolution, or back to a window of `width` × `height`
    /// pixels (window points on a high-density display).
    void SetMode(bool fullscreen, int width, int height);
    bool IsFullscreen() const;
    /// The window's icon: `size` × `size` RGBA pixels, top row first.
    void SetIcon(const std::vector<uint8_t>& rgba, int size);

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool software = false;
    bool multisampled = false;
};

}  // namespace gb
