#include "app/App.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/AppIcon.hpp"
#include "app/Autoplay.hpp"
#include "app/Bench.hpp"
#include "app/CommandLine.hpp"
#include "app/Driver.hpp"
#include "app/ErrorScreen.hpp"
#include "app/ExitCode.hpp"
#include "app/FrameLoop.hpp"
#include "app/InputRecorder.hpp"
#include "app/InputReplayer.hpp"
#include "app/LevelTable.hpp"
#include "app/PlayWindow.hpp"
#include "app/Session.hpp"
#include "engine/core/ContentDirectory.hpp"
#include "engine/core/ContentFormat.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/media/AnimatorController.hpp"
#include "engine/services/Application.hpp"
#include "engine/services/DataDirectory.hpp"
#include "engine/services/DisplaySettings.hpp"
#include "engine/services/DataFolderLock.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/monetisation/NetworkPolicy.hpp"
#include "game/monetisation/Test_AdsCaller.hpp"

namespace gb {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;  // the headless loop's fixed frame time
constexpr int kDefaultLevel = 3;            // the level the benchmark plays
constexpr const char* kFirstScene = "Splash";  // a plain start opens the splash
constexpr const char* kMainMenuScene = "MainMenu";  // where the error screen goes back to

void Say(const std::string& line) { std::fprintf(stderr, "groundbreak: %s\n", line.c_str()); }

/// The pilot's input of --input: "touch", "keys" or "pad".
PilotInput PilotInputNamed(const std::string& name) {
    return name == "keys" ? PilotInput::Keys : name == "pad" ? PilotInput::Pad : PilotInput::Touch;
}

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

/// The file of `path` below `root` as the player sees it: "content/levels/Level01.json".
std::string ShownPath(const std::string& path, const std::string& root, const std::string& shown) {
    const std::string relative = std::filesystem::path(path).lexically_relative(root).generic_string();
    return relative.empty() || relative.starts_with("..") ? path : shown + "/" + relative;
}

/// One line per content file under `root` that is not in the canonical form.
std::vector<std::string> CheckFormat(const std::string& root, const std::string& shown) {
    std::vector<std::string> faults;
    std::string error;
    for (const auto& r : ContentFormat::FormatPath(root, true, error)) {
        // Files that cannot be parsed are told by the other checks.
        if (r.error.empty() && !r.formatted) {
            faults.push_back(ShownPath(r.path, root, shown) +
                             ": /: not in the canonical form (groundbreak format FILE rewrites it)");
        }
    }
    return faults;
}

int Format(const CommandLine& c) {
    const std::string path = c.formatPath.empty() ? Engine::DefaultContent().root : c.formatPath;
    std::string error;
    const std::vector<ContentFormat::FileResult> results = ContentFormat::FormatPath(path, c.formatCheck, error);
    if (!error.empty()) {
        Say("format: " + error);
        return kExitFailed;
    }
    int faults = 0, changed = 0;
    for (const auto& r : results) {
        if (!r.error.empty()) {
            std::printf("%s\n", r.error.c_str());
            ++faults;
        } else if (!r.formatted) {
            std::printf("%s\n", r.path.c_str());
            ++changed;
        }
    }
    if (!c.formatCheck) {
        std::fprintf(stderr, "groundbreak: format: %d of %zu files rewritten\n", changed, results.size());
        return faults ? kExitFailed : kExitOk;
    }
    return faults || changed ? kExitFailed : kExitOk;
}

int Validate(const CommandLine& c) {
    if (std::error_code ec; !c.validateDir.empty() && !std::filesystem::is_directory(c.validateDir, ec)) {
        Say("validate: " + c.validateDir + " is not a folder");
        return kExitUsage;
    }
    const std::string dir = c.validateDir.empty() ? Engine::DefaultContent().root : c.validateDir;
    const std::string shown = c.validateDir.empty() ? "content" : c.validateDir;
    std::vector<std::string> warnings;
    std::vector<std::string> faults = SceneBuilder::ValidateContent(dir, shown, &warnings);
    for (const auto& f : ValidateAutoplayContent(dir, shown)) faults.push_back(f);
    for (const auto& f : ValidateAnimations(dir, shown)) faults.push_back(f);
    for (const auto& f : CheckFormat(dir, shown)) faults.push_back(f);
    if (std::filesystem::is_directory(dir)) {
        Engine scratch(ContentPaths{dir});
        for (const auto& f : LevelTable(scratch, shown).CheckAll(scratch)) faults.push_back(f);
    }
    for (const auto& w : warnings) std::printf("%s\n", w.c_str());
    for (const auto& f : faults) std::printf("%s\n", f.c_str());
    if (faults.empty()) std::printf("%s: every file is sound\n", shown.c_str());
    return faults.empty() ? kExitOk : kExitFailed;
}

/// Loads the first scene the command line asks for.
std::optional<std::string> LoadFirstScene(Engine& engine, const CommandLine& c) {
    if (c.scene) return engine.LoadSceneNow(*c.scene);
    if (c.level) return StartLevelFromGarage(engine, *c.level, false);
    return engine.LoadSceneNow(kFirstScene);
}

/// The developer panels of a --debug run, kept on top of every scene. A broken panel file is
/// said and the run goes on without it.
void AddDeveloperPanels(Engine& engine) {
    BuildResult panel = engine.Instantiate(Prefab{Test_AdsCaller::kPrefab});
    if (!panel) {
        Say("--debug: no ad test panel: " + panel.error);
        return;
    }
    engine.DontDestroyOnLoad(*panel.object);
}

/// The content that failed to load while playing, and what the window does about it.
struct LoadFailure {
    std::optional<std::string> error;  ///< the first failure not yet shown
    bool any = false;                  ///< some content (or a pressed button) failed during the run
    bool stop = false;                 ///< end the run
};

/// Presses the buttons a command line names; a path that is no usable button fails the run.
void PressButtons(Engine& engine, const std::vector<std::string>& paths, LoadFailure& failure) {
    for (const std::string& path : paths) {
        GameObject* object = engine.Find(path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        Toggle* toggle = object && !button ? object->GetComponent<Toggle>() : nullptr;
        const bool pressed = button ? button->Press() : toggle && toggle->Press();
        if (!pressed) {
            Say("--press " + path + ": " + (!object ? "no such object" : !button && !toggle ? "not a button" : "the button did not respond"));
            failure.any = failure.stop = true;
            return;
        }
    }
}

WindowOptions WindowSettings(const CommandLine& c, const std::string& dataDir, LoadFailure& failure) {
    WindowOptions window;
    window.width = c.width;
    window.height = c.height;
    window.fullscreen = c.fullscreen;
    constexpr std::pair<const char*, Antialiasing> kAntialiasing[] = {
        {"auto", Antialiasing::Auto}, {"multisample", Antialiasing::Multisample},
        {"filter", Antialiasing::Filter}, {"off", Antialiasing::Off}};
    for (const auto& [name, mode] : kAntialiasing)
        if (c.antialias == name) window.antialiasing = mode;
    // A player's window opens as the options left it; a run that takes pictures or counts
    // frames opens as its command line says.
    if (!c.headless && !c.frames && !c.screenshot) {
        DisplaySettings::LoadStored();
        window.fullscreen = c.fullscreen || DisplaySettings::Fullscreen();
        if (!c.sizeGiven) {
            window.width = DisplaySettings::WindowSize().width;
            window.height = DisplaySettings::WindowSize().height;
        }
    }
    window.statsOnStdout = c.stats;
    window.screenshotPath = c.screenshot.value_or("");
    window.fixedDeltaTime = kFrameTime;
    window.dataDirectory = dataDir;
    window.keepRunning = [&failure, presses = c.presses, pressed = false](Engine& engine) mutable {
        if (!pressed) {
            pressed = true;
            PressButtons(engine, presses, failure);
        }
        return !failure.stop && !Application::QuitRequested();
    };
    return window;
}

/// Headless, or with a screenshot or frame count, a load failure ends the run; in a window
/// played by a person it shows the error screen, from which the player goes back or quits.
void ShowFailure(Engine& engine, LoadFailure& failure) {
    if (!failure.error) return;
    const std::string message = *std::exchange(failure.error, std::nullopt);
    std::function<void()> back;
    if (std::filesystem::exists(engine.Content().ScenePath(kMainMenuScene))) {
        back = [&engine] { engine.LoadScene(kMainMenuScene); };
    }
    ErrorScreen::Show(engine, message, std::move(back), [&failure] { failure.stop = true; });
}

int Play(const CommandLine& c, const std::string& dataDir) {
    DataFolderLock lock;
    if (const std::string busy = lock.Acquire(dataDir, DataFolderLock::Mode::Alone); !busy.empty()) {
        Say(busy);
        return kExitFailed;
    }
    Session session(dataDir, Say);
    if (c.offline) NetworkPolicy::SetProbe(NetworkPolicy::Probe::Off);
    // A real echo answers after however long the network takes; a recorded run sends nothing,
    // its probe answers from the remote settings, so that its replay gets the same answers.
    else if (c.record) NetworkPolicy::SetProbe(NetworkPolicy::Probe::Scripted);
    Engine engine;
    LoadFailure failure;
    std::optional<InputRecorder> recorder;
    if (c.record) {
        std::string error;
        recorder.emplace(engine, *c.record, c.autoplay ? c.input : "player");
        if (!recorder->Open(error)) {
            Say(error);
            return kExitFailed;
        }
    }
    // A recording ends with the result, once the run is over; a file it cannot finish fails the run.
    const auto finishRecording = [&](int code) {
        std::string error;
        if (!recorder || recorder->Finish(error)) return code;
        Say(error);
        return code == kExitOk ? kExitFailed : code;
    };
    // A window shows the error screen (a capture run takes its picture of it); every other run
    // ends on the first failure.
    const bool errorScreen = !c.headless && !c.autoplay;
    engine.onLoadError = [&](const std::string& e) {
        Say("cannot load the scene: " + e);
        failure.any = true;
        if (errorScreen) {
            failure.error = e;
        } else {
            failure.stop = true;
        }
    };
    if (auto err = LoadFirstScene(engine, c)) {
        Say("cannot load the scene: " + *err);
        if (!errorScreen) return kExitFailed;
        failure.any = true;
        failure.error = *err;
        ShowFailure(engine, failure);
    }
    if (c.debug) AddDeveloperPanels(engine);
    if (c.autoplay) {
        AutoplayOptions options;
        std::optional<SteppedWindow> window;
        std::string stopWhy;
        bool draw = true;  // the pilot's next frame in a window is drawn
        if (!c.headless) {
            // The pilot plays in a window: the window steps and draws each of its frames.
            WindowOptions settings = WindowSettings(c, dataDir, failure);
            settings.fixedStep = true;  // the plan's times are game time at 60 frames a second
            window.emplace(settings, engine);
            if (!window->Open()) return window->ExitCode();
            // With a frame count the pilot stops after that many frames (a picture mid-level);
            // the frame a screenshot is taken of, drawn by Close, is the last of them.
            const int limit = c.frames ? *c.frames - (c.screenshot ? 1 : 0) : 0;
            options.frame = [&, limit, stepped = 0]() mutable {
                if (c.frames && stepped >= limit) {
                    stopWhy = fmt::format("stopped by the frame limit of {} frames", *c.frames);
                    return false;
                }
                if (recorder) recorder->Begin();
                const bool open = window->Step(draw);
                if (recorder) recorder->AfterFrame();
                if (!open) {
                    stopWhy = "the window was closed";
                    return false;
                }
                ++stepped;
                return !failure.stop;
            };
            options.stopReason = [&] { return stopWhy; };
        } else {
            options.frame = [&] {
                if (recorder) recorder->Begin();
                engine.Frame(kFrameTime);
                if (recorder) recorder->AfterFrame();
                return !failure.stop;
            };
        }
        if (c.verbose) options.log = [](const std::string& line) { Debug::Log("autoplay: " + line); };
        options.input = PilotInputNamed(c.input);
        const auto finish = [&](const AutoplayResult& r) {
            const int windowCode = window ? window->Close() : kExitOk;
            if (failure.any) return finishRecording(kExitFailed);
            std::printf("%s\n", r.line.c_str());
            // A run cut by --frames did what it was asked: its line says where it stopped.
            const bool cutByFrames = c.frames && !r.ended && stopWhy.starts_with("stopped by the frame limit");
            if (windowCode != kExitOk) return finishRecording(windowCode);
            return finishRecording(r.won || cutByFrames ? kExitOk : kExitFailed);
        };
        if (!window) return finish(RunAutoplay(engine, c.level.value_or(0), options));
        // In a window the frame loop steps the pilot, one frame per call, as it steps a player's
        // frames: a browser's loop gets its turn back after every frame.
        AutoplayRun run(engine, c.level.value_or(0), std::move(options));
        return FrameLoop::Run(
            [&] {
                // --speed N: N frames of play for each one drawn, the last of them drawn.
                for (int i = 1; i <= c.speed; ++i) {
                    draw = i == c.speed;
                    if (!run.Step()) return false;
                }
                return true;
            },
            [&] { return finish(run.Result()); });
    }
    if (recorder) recorder->Begin();
    if (c.headless) {
        for (int i = 0; !failure.stop && !Application::QuitRequested() && (!c.frames || i < *c.frames); ++i) {
            engine.Frame(kFrameTime);
            if (recorder) recorder->AfterFrame();
            if (i == 0) PressButtons(engine, c.presses, failure);
        }
        return finishRecording(failure.any ? kExitFailed : kExitOk);
    }
    WindowOptions window = WindowSettings(c, dataDir, failure);
    window.frames = c.frames.value_or(c.screenshot ? 30 : 0);
    // A recording is replayed on the fixed step, so it is played on it.
    if (recorder) window.fixedStep = true;
    window.keepRunning = [&engine, &failure, &recorder, next = window.keepRunning](Engine& e) mutable {
        if (recorder) recorder->AfterFrame();
        ShowFailure(engine, failure);
        return next(e);
    };
    const int code = RunWindowed(window, engine);
    return finishRecording(failure.any && code == kExitOk ? kExitFailed : code);
}

int Drive(const std::string& dataDir, bool network) {
    // Drivers share a folder with each other (the tests run many at once), but not with a game.
    DataFolderLock lock;
    if (const std::string busy = lock.Acquire(dataDir, DataFolderLock::Mode::Shared); !busy.empty()) {
        Say(busy);
        return kExitFailed;
    }
    Session session(dataDir, Say);
    // Unless asked for the network, a session answers the probe from the remote settings, so
    // its runs repeat exactly.
    NetworkPolicy::SetProbe(network ? NetworkPolicy::Probe::Live : NetworkPolicy::Probe::Scripted);
    Engine engine;
    Driver driver(engine);
    return driver.Run(std::cin, std::cout);
}

/// A fresh folder under the system's temporary folder, removed with this object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "groundbreak-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return path; }

private:
    std::string path;
};

int Bench(const CommandLine& c) {
    // Headless simulation speed under the pilot, as a multiple of real time. It runs on a folder
    // of its own: the player's progress and analytics are never touched.
    TemporaryFolder folder;
    if (folder.Path().empty()) {
        Say(std::string("cannot make a temporary folder for the benchmark: ") + std::strerror(errno));
        return kExitFailed;
    }
    Session session(folder.Path(), Say);
    NetworkPolicy::SetProbe(NetworkPolicy::Probe::Scripted);  // measured runs send nothing
    std::vector<int> levels{c.level.value_or(kDefaultLevel)};
    if (c.scene) levels = {kFreeModeBench};
    if (c.allLevels) {
        levels = BuiltLevels(Engine::DefaultContent().root);
        if (levels.empty()) {
            Say("no built levels under " + Engine::DefaultContent().root + "/levels");
            return kExitFailed;
        }
    }
    return RunBench(levels, stdout, PilotInputNamed(c.input));
}

/// Plays a recording again, on a scratch data folder seeded with what the recording started
/// from: the player's own progress is never touched by a replay.
int Replay(const CommandLine& c) {
    std::string error;
    std::optional<InputRecording> recording = InputRecording::Load(*c.replay, error);
    if (!recording) {
        Say("--replay: " + error);
        return 1;
    }
    if (recording->program != VersionText()) {
        Say("--replay: " + *c.replay + " was made by " + recording->program + "; this is " + VersionText() +
            ", so it may go another way");
    }
    TemporaryFolder folder;
    if (folder.Path().empty()) {
        Say(std::string("cannot make a temporary folder for the replay: ") + std::strerror(errno));
        return 1;
    }
    // The values configured outside the game as the recording saw them, over the shipped ones.
    std::ofstream(std::filesystem::path(folder.Path()) / RemoteSettings::kFileName) << recording->remote.dump();
    Session session(folder.Path(), Say);
    InputReplayer replayer(std::move(*recording));
    replayer.SetUp();
    Engine engine;
    LoadFailure failure;
    engine.onLoadError = [&](const std::string& e) {
        Say("cannot load the scene: " + e);
        failure.any = failure.stop = true;
    };
    if (auto err = replayer.Start(engine)) {
        Say("--replay: cannot load the scene: " + *err);
        return 1;
    }
    const auto finish = [&](bool same, int windowCode) {
        std::printf("%s\n", replayer.Line().c_str());
        if (!same) Say(replayer.Divergence());
        return same && !failure.any ? windowCode : 1;
    };
    if (c.headless) {
        while (!failure.stop && replayer.BeforeFrame(engine)) engine.Frame(kFrameTime);
        return finish(replayer.Finish(engine), kExitOk);
    }
    WindowOptions settings = WindowSettings(c, folder.Path(), failure);
    settings.fixedStep = true;
    settings.replay = true;
    if (const auto size = replayer.WindowSize()) std::tie(settings.width, settings.height) = *size;
    SteppedWindow window(settings, engine);
    if (!window.Open()) return window.ExitCode();
    return FrameLoop::Run(
        [&] {
            // --speed N: N recorded frames for each one drawn, the last of them drawn.
            for (int i = 1; i <= c.speed; ++i) {
                if (failure.stop || !replayer.BeforeFrame(engine) || !window.Step(i == c.speed)) return false;
            }
            return true;
        },
        [&] {
            // Compared before Close, which draws one frame more for a screenshot of the end.
            const bool same = replayer.Finish(engine);
            return finish(same, window.Close());
        });
}

int Run(const CommandLine& c) {
    Debug::SetLevel(c.verbose ? LogLevel::Debug : LogLevel::Info);
    // Both ways of naming the content are refused alike when they name no folder.
    const char* contentVariable = std::getenv("GROUNDBREAK_CONTENT_DIR");
    const bool readsContent = c.command != CommandLine::Command::Help && c.command != CommandLine::Command::Version;
    if (readsContent) {
        const std::pair<std::string, std::optional<std::string>> named[] = {
            {"--content", c.contentDir},
            {"GROUNDBREAK_CONTENT_DIR", !c.contentDir && contentVariable && *contentVariable
                                            ? std::optional<std::string>(contentVariable)
                                            : std::nullopt},
        };
        for (const auto& [how, dir] : named) {
            std::error_code ec;
            if (dir && !std::filesystem::is_directory(*dir, ec)) {
                Say(how + ": " + *dir + " is not a folder" + (ec ? " (" + ec.message() + ")" : ""));
                return kExitUsage;
            }
        }
    }
    if (c.contentDir) SetContentDirectory(*c.contentDir);
    const std::string dataDir = DataDirectory(c.dataDir ? c.dataDir->c_str() : nullptr);
    switch (c.command) {
        case CommandLine::Command::Help:
            std::printf("%s", UsageText(c.helpFor).c_str());
            return kExitOk;
        case CommandLine::Command::Version:
            std::printf("%s\n", VersionText().c_str());
            return kExitOk;
        case CommandLine::Command::Icon: {
            std::string error;
            if (AppIcon::Write(c.iconPath, c.iconSize, error)) return kExitOk;
            Say(error);
            return kExitFailed;
        }
        case CommandLine::Command::Validate:
            return Validate(c);
        case CommandLine::Command::Format:
            return Format(c);
        case CommandLine::Command::Drive:
            return Drive(dataDir, c.network);
        case CommandLine::Command::Bench:
            return Bench(c);
        case CommandLine::Command::Play:
            return c.replay ? Replay(c) : Play(c, dataDir);
    }
    return kExitUsage;
}

}  // namespace

int RunApp(int argc, char** argv) {
    Application::SetStartupSeconds(static_cast<float>(FrameLoop::SecondsSincePlatformStart()));
    std::vector<std::string> args(argv + 1, argv + argc);
    const ParsedCommandLine parsed = ParseCommandLine(args);
    if (!parsed.ok()) {
        Say(parsed.error);
        std::fprintf(stderr, "%s", UsageText(parsed.line.command).c_str());
        return kExitUsage;
    }
    // Every bad input is meant to be refused where it is read; this is the last line of defence,
    // so that one that slipped through still ends with a message rather than an abort.
    try {
        return Run(parsed.line);
    } catch (const std::exception& e) {
        Say(std::string("internal error: ") + e.what());
        return kExitInternal;
    }
}

}  // namespace gb
