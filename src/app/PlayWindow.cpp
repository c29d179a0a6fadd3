#include "app/PlayWindow.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/services/DataDirectory.hpp"
#include "render/FrameStats.hpp"
#include "render/GlHeaders.hpp"
#include "render/InputRouter.hpp"
#include "render/SceneRenderer.hpp"
#include "render/Screenshot.hpp"
#include "render/SdlAudioOutput.hpp"
#include "render/UiRenderer.hpp"
#include "render/Window.hpp"

namespace gb {
namespace {

int RunHeadless(const WindowOptions& options, Engine& engine) {
    for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
        engine.Frame(options.fixedDeltaTime);
        if (options.keepRunning && !options.keepRunning(engine)) break;
        if (options.frames <= 0 && !options.keepRunning) break;  // nothing would ever stop it
    }
    return 0;
}

}  // namespace

int RunWindowed(const WindowOptions& options, Engine& engine) {
    if (options.headless) return RunHeadless(options, engine);

    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "groundbreak: cannot start the video system: %s\n", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        Window window;
        std::string error;
        Window::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.fullscreen = options.fullscreen;
        // A capture run must not wait for the display.
        settings.vsync = options.vsync && options.frames <= 0;
        if (!window.Open(settings, error)) {
            std::fprintf(stderr, "groundbreak: %s\n", error.c_str());
            SDL_Quit();
            return 1;
        }
        SceneRenderer scene;
        UiRenderer ui;
        if (!scene.Initialize(error) || !ui.Initialize(error)) {
            std::fprintf(stderr, "groundbreak: renderer: %s\n", error.c_str());
            window.Close();
            SDL_Quit();
            return 1;
        }
        SdlAudioOutput audio;
        audio.Open();

        FrameStats stats;
        InputRouter input;
        input.SetScreenshotFolder(options.dataDirectory.empty() ? DataDirectory(nullptr) : options.dataDirectory);

        const bool fixedStep = options.frames > 0;
        bool capture = false;
        auto previousHook = engine.renderHook;
        engine.renderHook = [&] {
            const int w = window.Width(), h = window.Height();
            stats.BeginFrame();
            ui.BeginFrame(w, h);
            scene.Render(engine, w, h, stats, [&](Camera& camera) { ui.DrawCameraCanvases(engine, camera, stats); });
            ui.DrawOverlayCanvases(engine, stats);
            if (input.ShowStats()) ui.DrawStats(stats);
            if (capture || input.TakeScreenshotRequest()) {
                const auto pixels = Screenshot::Capture(w, h);
                std::string path = capture ? options.screenshotPath : input.NextScreenshotPath();
                if (!capture) std::filesystem::create_directories(std::filesystem::path(path).parent_path());
                if (!Screenshot::WritePng(path, w, h, pixels)) {
                    std::fprintf(stderr, "groundbreak: cannot write the screenshot %s\n", path.c_str());
                    if (capture) code = 1;
                }
            }
        };

        auto last = std::chrono::steady_clock::now();
        for (int frame = 0;; ++frame) {
            if (!input.Poll(engine, window.Width(), window.Height())) break;
            const auto now = std::chrono::steady_clock::now();
            const double wall = std::chrono::duration<double>(now - last).count();
            last = now;
            capture = fixedStep && !options.screenshotPath.empty() && frame + 1 == options.frames;
            engine.Frame(fixedStep ? options.fixedDeltaTime : float(wall));
            stats.EndFrame(wall);
            audio.Update();
            window.Swap();
            if (fixedStep && frame + 1 >= options.frames) break;
            if (options.keepRunning && !options.keepRunning(engine)) break;
        }
        engine.renderHook = previousHook;
        if (input.ShowStats() || fixedStep) {
            std::printf("frames %llu, %.1f fps, %.2f ms, %llu draw calls, %llu triangles\n",
                        (unsigned long long)stats.FrameCount(), stats.FramesPerSecond(), stats.FrameMilliseconds(),
                        (unsigned long long)stats.DrawCalls(), (unsigned long long)stats.Triangles());
        }
    }
    SDL_Quit();
    return code;
}

}  // namespace gb
