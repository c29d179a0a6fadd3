#include "app/PlayWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AppIcon.hpp"
#include "app/FrameLoop.hpp"
#include "engine/core/Engine.hpp"
#include "engine/services/DataDirectory.hpp"
#include "engine/services/DisplaySettings.hpp"
#include "engine/services/Haptics.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/StoredKeys.hpp"
#include "engine/ui/Screen.hpp"
#include "render/DriverClock.hpp"
#include "render/EdgeFilter.hpp"
#include "render/FrameStats.hpp"
#include "render/GlHeaders.hpp"
#include "render/InputRouter.hpp"
#include "render/PadHaptics.hpp"
#include "render/QuietStandardError.hpp"
#include "render/RenderQuality.hpp"
#include "render/SceneRenderer.hpp"
#include "render/Screenshot.hpp"
#include "render/SdlAudioOutput.hpp"
#include "render/UiRenderer.hpp"
#include "render/Window.hpp"
#ifdef __EMSCRIPTEN__
#include "web/WebMainLoop.hpp"
#endif

namespace gb {
namespace {

constexpr int kWindowIconSize = 64;  // pixels; the window manager scales it

int RunHeadless(const WindowOptions& options, Engine& engine) {
    // At least one frame runs when no count is given, since both stopping tests come after it.
    for (int frame = 0; options.frames <= 0 || frame < options.frames; ++frame) {
        engine.Frame(options.fixedDeltaTime);
        if (options.keepRunning && !options.keepRunning(engine)) break;
        if (options.frames <= 0 && !options.keepRunning) break;  // nothing would ever stop it
    }
    return 0;
}

}  // namespace

struct SteppedWindow::State {
    State(const WindowOptions& o, Engine& e) : options(o), engine(e) {}

    const WindowOptions options;
    Engine& engine;
    Window window;
    SceneRenderer scene;
    EdgeFilter edgeFilter;
    UiRenderer ui;
    SdlAudioOutput audio;
    FrameStats stats;
    InputRouter input;
    PadHaptics haptics{input.Gamepad()};
    std::function<void()> previousHook;
    std::chrono::steady_clock::time_point last;
    bool sdlStarted = false;
    bool open = false;
    bool capture = false;
    bool drawing = true;  // the frame being stepped is drawn
    // Runs with a frame count or a screenshot step by the fixed frame time; play follows the clock.
    bool fixedStep = options.fixedStep || options.frames > 0 || !options.screenshotPath.empty();
    int code = 0;
    int frame = 0;
    unsigned displayRevision = 0;  // the DisplaySettings revision the window shows
    double drawSeconds = 0.0;    // CPU time of this frame's drawing, outside GL calls
    double driverSeconds = 0.0;  // CPU time of this frame inside GL calls

    // The edge filter runs where the window has no multisampling and the quality asks for
    // smooth edges, or when the command line asks for it.
    bool UseEdgeFilter() const {
        if (options.antialiasing != Antialiasing::Auto) return options.antialiasing == Antialiasing::Filter;
        return RenderQuality::Current().edgeFilter && !window.IsMultisampled();
    }
};

SteppedWindow::SteppedWindow(const WindowOptions& options, Engine& engine)
    : state(std::make_unique<State>(options, engine)) {}

SteppedWindow::~SteppedWindow() {
    if (state->open) Close();
    // Audio, renderers and then the window go first (their members' order), SDL last.
    const bool quit = state->sdlStarted;
    state.reset();
    if (quit) SDL_Quit();
}

bool SteppedWindow::Open() {
    State& s = *state;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    int started = 0;
    {
        // Without a display the display libraries print their own complaint first; the game's
        // message below says what is wrong and what to do.
        QuietStandardError quiet;
        started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        std::fprintf(stderr, "groundbreak: cannot start the video system: %s\n", SDL_GetError());
        return false;
    }
    s.sdlStarted = true;
    // Without a display SDL falls back to drawing off screen, where nobody sees the game and it
    // runs flat out until killed. Off-screen drawing only counts when it was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(asked && *asked)) {
        std::fprintf(stderr,
                     "groundbreak: there is no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are "
                     "not set); start it from a desktop session, or run without a window: groundbreak play --headless "
                     "--level N --autoplay\n");
        SDL_Quit();
        s.sdlStarted = false;
        s.code = kExitNoDisplay;
        return false;
    }
    std::string error;
    Window::Settings settings;
    settings.width = s.options.width;
    settings.height = s.options.height;
    settings.fullscreen = s.options.fullscreen;
    RenderQuality::Current() = RenderQuality::Preset(PlayerPrefs::GetInt(StoredKeys::kRenderQuality, 2));
    const Antialiasing aa = s.options.antialiasing;
    const bool noSamples = aa == Antialiasing::Filter || aa == Antialiasing::Off;
    settings.multisamples = noSamples ? 0 : std::max(RenderQuality::Current().multisamples, aa == Antialiasing::Multisample ? 4 : 0);
    settings.multisampleInSoftware = !s.options.screenshotPath.empty() || aa == Antialiasing::Multisample;
    // A capture run must not wait for the display.
    settings.vsync = s.options.vsync && s.options.frames <= 0 && s.options.screenshotPath.empty();
    if (!s.window.Open(settings, error)) {
        std::fprintf(stderr, "groundbreak: %s\n", error.c_str());
        SDL_Quit();
        s.sdlStarted = false;
        return false;
    }
    s.window.SetIcon(AppIcon::Draw(kWindowIconSize), kWindowIconSize);
    // F11, Alt+Enter and the options panel change the display settings from what the window
    // opened with; Step applies each change.
    DisplaySettings::Adopt(settings.fullscreen, {settings.width, settings.height});
    s.displayRevision = DisplaySettings::Revision();
    if (!s.scene.Initialize(error) || !s.ui.Initialize(error) || !s.edgeFilter.Initialize(error)) {
        std::fprintf(stderr, "groundbreak: renderer: %s\n", error.c_str());
        s.window.Close();
        SDL_Quit();
        s.sdlStarted = false;
        return false;
    }
    s.audio.Open();
    Haptics::Set(&s.haptics);
    s.input.SetScreenshotFolder(s.options.dataDirectory.empty() ? DataDirectory(nullptr) : s.options.dataDirectory);
    s.previousHook = s.engine.renderHook;
    s.engine.renderHook = [&s] {
        // A capture run shows nobody its frames: only the one written is drawn.
        if (!s.drawing || (!s.options.screenshotPath.empty() && !s.capture)) return;
        const int w = s.window.Width(), h = s.window.Height();
        const double drawStart = FrameStats::ThreadCpuSeconds();
        // A preset chosen while playing changes the shadows at once; multisampling waits for the
        // next window.
        const int samples = RenderQuality::Current().multisamples;
        RenderQuality::Current() = RenderQuality::Preset(PlayerPrefs::GetInt(StoredKeys::kRenderQuality, 2));
        RenderQuality::Current().multisamples = samples;
        s.stats.BeginFrame();
        s.ui.BeginFrame(w, h);
        s.scene.Render(s.engine, w, h, s.stats, [&](Camera& camera) { s.ui.DrawCameraCanvases(s.engine, camera, s.stats); });
        if (s.UseEdgeFilter()) s.edgeFilter.Apply(w, h, s.stats);
        s.ui.DrawOverlayCanvases(s.engine, s.stats);
        if (s.input.ShowStats()) s.ui.DrawStats(s.stats);
        s.drawSeconds = FrameStats::ThreadCpuSeconds() - drawStart;
        s.driverSeconds = DriverClock::Take();
        s.drawSeconds -= s.driverSeconds;
        if (s.capture || s.input.TakeScreenshotRequest()) {
            const auto pixels = Screenshot::Capture(w, h);
            std::string path = s.capture ? s.options.screenshotPath : s.input.NextScreenshotPath();
            if (!s.capture) std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            errno = 0;
            if (!Screenshot::WritePng(path, w, h, pixels)) {
                const std::string why = errno != 0 ? std::strerror(errno) : "the image could not be encoded";
                std::fprintf(stderr, "groundbreak: cannot write the screenshot %s: %s\n", path.c_str(), why.c_str());
                if (s.capture) s.code = 1;
            }
        }
    };
    s.last = std::chrono::steady_clock::now();
    s.open = true;
    return true;
}

bool SteppedWindow::Step(bool draw) {
    State& s = *state;
    if (!s.open) return false;
    s.drawing = draw;
    if (s.options.replay) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
        }
    } else {
        if (!s.input.Poll(s.engine, s.window.Width(), s.window.Height())) return false;
        if (const unsigned revision = DisplaySettings::Revision(); revision != s.displayRevision) {
            s.displayRevision = revision;
            const DisplaySettings::Size size = DisplaySettings::WindowSize();
            s.window.SetMode(DisplaySettings::Fullscreen(), size.width, size.height);
        }
        Screen::Set(s.window.Width(), s.window.Height(), s.window.PixelScale());
    }
    const auto now = std::chrono::steady_clock::now();
    const double wall = std::chrono::duration<double>(now - s.last).count();
    s.last = now;
    s.drawSeconds = 0.0;
    s.driverSeconds = 0.0;
    DriverClock::Take();
    const double cpuStart = FrameStats::ThreadCpuSeconds();
    s.engine.Frame(s.fixedStep ? s.options.fixedDeltaTime : static_cast<float>(wall));
    const double cpu = FrameStats::ThreadCpuSeconds() - cpuStart;
    s.stats.EndFrame(wall, cpu - s.drawSeconds - s.driverSeconds, s.drawSeconds, s.driverSeconds);
    s.audio.Update();
    if (draw) {
        s.window.Swap();
#ifdef __EMSCRIPTEN__
        WebMainLoop::FrameDrawn(s.engine.ActiveScene().Name(), s.stats.DrawCalls(), s.stats.Triangles(), s.stats.FrameMilliseconds());
#endif
    }
    ++s.frame;
    return true;
}

// Of the failures in Open, only the missing display sets code; the others leave it 0, which
// becomes 1 here.
int SteppedWindow::ExitCode() const { return state->code != 0 ? state->code : 1; }

int SteppedWindow::Close() {
    State& s = *state;
    if (!s.open) return 1;
    if (!s.options.screenshotPath.empty()) {
        s.capture = true;
        Step();
        s.capture = false;
    }
    s.engine.renderHook = s.previousHook;
    Haptics::Set(nullptr);
    if (s.options.statsOnStdout || s.input.ShowStats() || s.fixedStep) {
        // Standard output carries answers only, unless the statistics were asked for.
        std::fprintf(s.options.statsOnStdout ? stdout : stderr, "frames %llu, %.1f fps, %.2f ms, cpu %.2f ms (sim %.2f, draw %.2f), gl driver %.2f ms, %llu draw calls, "
                    "%llu triangles\n",
                    (unsigned long long)s.stats.FrameCount(), s.stats.FramesPerSecond(), s.stats.FrameMilliseconds(),
                    s.stats.CpuMilliseconds(), s.stats.SimulationMilliseconds(), s.stats.DrawMilliseconds(),
                    s.stats.DriverMilliseconds(), (unsigned long long)s.stats.DrawCalls(), (unsigned long long)s.stats.Triangles());
    }
    s.open = false;
    return s.code;
}

int RunWindowed(const WindowOptions& options, Engine& engine) {
    if (options.headless) return RunHeadless(options, engine);
    // The last frame of a capture run is the one Close draws and writes.
    const int frames = options.frames - (options.screenshotPath.empty() ? 0 : 1);
    SteppedWindow window(options, engine);
    if (!window.Open()) return window.ExitCode();
    int frame = 0;
    return FrameLoop::Run(
        [&] {
            if (options.frames > 0 && frame >= frames) return false;
            ++frame;
            return window.Step() && !(options.keepRunning && !options.keepRunning(engine));
        },
        [&] { return window.Close(); });
}

}  // namespace gb
