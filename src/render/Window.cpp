/*
 * Creates an SDL window with an OpenGL context and answers for its size and mode while it exists.
 * Opening tries the requested sample count and halves it until a context comes up, then records
 * whether the renderer is a software one and whether samples were granted. Methods called before
 * opening or after closing find a null window and do nothing or give a default.
 */
#include "render/Window.hpp"

#include <SDL.h>

#include <string>

#include "render/GlHeaders.hpp"

namespace gb {
namespace {

// Mesa's software rasterisers name themselves in the renderer string.
bool IsSoftwareRenderer() {
    // Needs a current context, which is why the opening loop makes the new one current before
    // asking.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const Settings& settings, std::string& error) {
#ifdef GB_GL_ES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    // SDL reads these attributes when the window and context are created, so they are set before
    // the loop below.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Multisampled edges where the GL offers them; without, the window opens as before.
    for (int samples = settings.multisamples > 1 ? settings.multisamples : 0;; samples /= 2) {
        // Attributes persist between rounds, so the single-sample round has to write zeros over
        // the last request. Asked for 4, the rounds try 4, then 2, then none.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  settings.width, settings.height, flags);
        if (window) context = SDL_GL_CreateContext(window);
        if (context) {
            SDL_GL_MakeCurrent(window, context);
            software = IsSoftwareRenderer();
            // Setting 2 here skips the counts between: the code below drops this context and
            // window, the loop halves 2 to 1, and the next round asks for no multisampling.
            if (samples > 1 && software && !settings.multisampleInSoftware) samples = 2;  // the next round opens without
            else break;
        }
        if (samples <= 1) break;
        if (context) SDL_GL_DeleteContext(context);
        // Cleared because the next round tests this pointer even when its window fails to open,
        // and would take the deleted context for a new one.
        context = nullptr;
        if (window) SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window) return error = std::string("cannot open a window: ") + SDL_GetError(), false;
    if (!context) {
        // The reason is copied before Close, whose own SDL calls could replace it.
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    int buffers = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
#ifndef GB_GL_ES
    if (buffers > 0) glEnable(GL_MULTISAMPLE);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);  // what the window got, not what was asked for
    multisampled = buffers > 0 && samples > 1;
#else
    multisampled = true;  // the page's canvas is multisampled by the browser
#endif
    // Adaptive vsync where the driver has it, else plain vsync.
    if (settings.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    return true;
}

// The context goes before the window it was made for. Both pointers are nulled, so the destructor
// may run after an explicit Close.
void Window::Close() {
    if (context) SDL_GL_DeleteContext(context);
    context = nullptr;
    if (window) SDL_DestroyWindow(window);
    window = nullptr;
}

int Window::Width() const {
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    if (window) SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

float Window::PixelScale() const {
    int points = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &points, &h);
    // A drawable 2560 pixels wide in a window of 1280 points gives 2. Without a window the width
    // stays 0 and the division is skipped.
    return points > 0 ? float(Width()) / float(points) : 1.0f;
}

void Window::Swap() {
    if (window) SDL_GL_SwapWindow(window);
}

void Window::SetMode(bool fullscreen, int width, int height) {
    if (!window) return;
    if (fullscreen) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool Window::IsFullscreen() const {
    // The desktop flag is several bits and includes the plain fullscreen bit, so the whole mask is
    // compared; a nonzero test would accept exclusive full screen too.
    return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetIcon(const std::vector<uint8_t>& rgba, int size) {
    if (!window || rgba.size() != static_cast<size_t>(size) * size * 4) return;
    // The surface borrows the caller's pixels rather than copying them, with rows of size * 4
    // bytes. It is freed before returning, so it does not outlive them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size, size, 32, size * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

}  // namespace gb
