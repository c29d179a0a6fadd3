#include "app/App.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/AppIcon.hpp"
#include "app/Autoplay.hpp"
#include "app/CommandLine.hpp"
#include "app/Driver.hpp"
#include "app/PlayWindow.hpp"
#include "app/Session.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/media/AnimatorController.hpp"
#include "engine/services/Application.hpp"
#include "engine/services/DataDirectory.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"

namespace gb {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;  // the headless loop's fixed frame time
constexpr int kDefaultLevel = 3;            // the level the benchmark plays
constexpr const char* kFirstScene = "Splash";  // a plain start opens the splash

void Say(const std::string& line) { std::fprintf(stderr, "groundbreak: %s\n", line.c_str()); }

/// Checks every animation controller under `root`/animations.
std::vector<std::string> ValidateAnimations(const std::string& root, const std::string& shown) {
    std::vector<std::string> faults;
    const std::filesystem::path dir = std::filesystem::path(root) / "animations";
    if (!std::filesystem::is_directory(dir)) return faults;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() == ".json") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const std::string name = shown + "/animations/" + f.filename().string();
        Json j;
        std::string err;
        if (!SceneBuilder::ReadJson(f.string(), name, j, err)) {
            faults.push_back(err);
        } else if (!AnimatorController::FromJson(j, err)) {
            faults.push_back(name + ": " + err);
        }
    }
    return faults;
}

int Validate(const CommandLine& c) {
    const std::string dir = c.validateDir.empty() ? Engine::DefaultContent().root : c.validateDir;
    const std::string shown = c.validateDir.empty() ? "content" : c.validateDir;
    std::vector<std::string> faults = SceneBuilder::ValidateContent(dir, shown);
    for (const auto& f : ValidateAutoplayContent(dir, shown)) faults.push_back(f);
    for (const auto& f : ValidateAnimations(dir, shown)) faults.push_back(f);
    for (const auto& f : faults) std::printf("%s\n", f.c_str());
    if (faults.empty()) std::printf("%s: every file is sound\n", shown.c_str());
    return faults.empty() ? 0 : 1;
}

/// Loads the first scene the command line asks for.
std::optional<std::string> LoadFirstScene(Engine& engine, const CommandLine& c) {
    if (c.scene) return engine.LoadSceneNow(*c.scene);
    if (c.level) return StartLevel(engine, *c.level);
    return engine.LoadSceneNow(kFirstScene);
}

/// Presses the buttons a command line names; a path that is no usable button fails the run.
void PressButtons(Engine& engine, const std::vector<std::string>& paths, bool& failed) {
    for (const std::string& path : paths) {
        GameObject* object = engine.Find(path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button || !button->Press()) {
            Say("--press " + path + ": " + (!object ? "no such object" : !button ? "not a button" : "the button did not respond"));
            failed = true;
            return;
        }
    }
}

WindowOptions WindowSettings(const CommandLine& c, const std::string& dataDir, bool& failed) {
    WindowOptions window;
    window.width = c.width;
    window.height = c.height;
    window.fullscreen = c.fullscreen;
    window.screenshotPath = c.screenshot.value_or("");
    window.fixedDeltaTime = kFrameTime;
    window.dataDirectory = dataDir;
    window.keepRunning = [&failed, presses = c.presses, pressed = false](Engine& engine) mutable {
        if (!pressed) {
            pressed = true;
            PressButtons(engine, presses, failed);
        }
        return !failed && !Application::QuitRequested();
    };
    return window;
}

int Play(const CommandLine& c, const std::string& dataDir) {
    Session session(dataDir, Say);
    Engine engine;
    bool failed = false;
    engine.onLoadError = [&](const std::string& e) {
        Say("cannot load the scene: " + e);
        failed = true;
    };
    if (auto err = LoadFirstScene(engine, c)) {
        Say("cannot load the scene: " + *err);
        return 1;
    }
    if (c.autoplay) {
        AutoplayOptions options;
        std::optional<SteppedWindow> window;
        if (!c.headless) {
            // The pilot plays in a window: the window steps and draws each of its frames.
            window.emplace(WindowSettings(c, dataDir, failed), engine);
            if (!window->Open()) return 1;
            options.frame = [&] { return window->Step(); };
        }
        const AutoplayResult r = RunAutoplay(engine, *c.level, options);
        const int windowCode = window ? window->Close() : 0;
        std::printf("%s\n", r.line.c_str());
        return r.won && windowCode == 0 ? 0 : 1;
    }
    if (c.headless) {
        for (int i = 0; !failed && !Application::QuitRequested() && (!c.frames || i < *c.frames); ++i) {
            engine.Frame(kFrameTime);
            if (i == 0) PressButtons(engine, c.presses, failed);
        }
        return failed ? 1 : 0;
    }
    WindowOptions window = WindowSettings(c, dataDir, failed);
    window.frames = c.frames.value_or(c.screenshot ? 30 : 0);
    const int code = RunWindowed(window, engine);
    return failed ? 1 : code;
}

int Drive(const std::string& dataDir) {
    Session session(dataDir, Say);
    Engine engine;
    Driver driver(engine);
    return driver.Run(std::cin, std::cout);
}

int Bench(const std::string& dataDir) {
    // The headless simulation speed of level 3 under autoplay, as a multiple of real time.
    Session session(dataDir, Say);
    PlayerPrefs::Store().OpenInMemory();  // a bench run leaves the player's progress alone
    Engine engine;
    if (auto err = StartLevel(engine, kDefaultLevel)) {
        Say("cannot load the scene: " + *err);
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const uint64_t firstFrame = engine.GetTime().frameCount;
    const AutoplayResult r = RunAutoplay(engine, kDefaultLevel);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = static_cast<double>(engine.GetTime().frameCount - firstFrame);
    const double simulated = frames * kFrameTime;
    std::printf("%s\n", r.line.c_str());
    std::printf("level 3 autoplay: %.0f frames (%.1f s of play) in %.2f s: %.0f frames per second, %.1fx real time at 60 fps\n",
                frames, simulated, wall, frames / wall, simulated / wall);
    return r.won ? 0 : 1;
}

}  // namespace

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        Say(parsed.error);
        std::fprintf(stderr, "%s", UsageText().c_str());
        return 2;
    }
    const CommandLine& c = parsed.line;
    const std::string dataDir = DataDirectory(c.dataDir ? c.dataDir->c_str() : nullptr);
    switch (c.command) {
        case CommandLine::Command::Help:
            std::printf("%s", UsageText().c_str());
            return 0;
        case CommandLine::Command::Version:
            std::printf("%s\n", VersionText().c_str());
            return 0;
        case CommandLine::Command::Icon: {
            std::string error;
            if (AppIcon::Write(c.iconPath, error)) return 0;
            Say(error);
            return 1;
        }
        case CommandLine::Command::Validate:
            return Validate(c);
        case CommandLine::Command::Drive:
            return Drive(dataDir);
        case CommandLine::Command::Bench:
            return Bench(dataDir);
        case CommandLine::Command::Play:
            return Play(c, dataDir);
    }
    return 2;
}

}  // namespace gb
