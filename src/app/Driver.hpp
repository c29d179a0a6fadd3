#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

/// The automation driver: one JSON command per input line, one JSON answer per line. Every
/// answer has "ok" and, on failure, "error"; commands that step frames also answer with the
/// frame count, the total scaled time and the scaled time they stepped ("elapsed").
/// docs/automation.md lists every command with its keys and an example session.
class Driver {
public:
    /// The frame time `autoplay` plays at, seconds; the session's `dt` starts at it.
    static constexpr float kAutoplayFrameTime = 1.0f / 60.0f;

    explicit Driver(Engine& engine) : engine(engine) {}

    /// Runs one command line; returns the answer line (without a newline).
    std::string Handle(const std::string& line);
    /// Reads commands until end of input or "quit"; answers go to `out` and nothing else does.
    int Run(std::istream& in, std::ostream& out);
    bool Quit() const { return quit; }

    /// The most frames one command may step.
    static constexpr int64_t kMaxFrames = 1'000'000;

private:
    Json Dispatch(const Json& cmd);

    Json QuitCommand(const Json& cmd);
    Json Load(const Json& cmd);
    Json Level(const Json& cmd);
    Json Dt(const Json& cmd);
    Json Frames(const Json& cmd);
    Json Seconds(const Json& cmd);
    Json Set(const Json& cmd);
    Json Get(const Json& cmd);
    Json Press(const Json& cmd);
    Json MoveSlider(const Json& cmd);
    Json Hold(const Json& cmd);
    Json KeyCommand(const Json& cmd);
    Json PadCommand(const Json& cmd);
    Json RectCommand(const Json& cmd);
    Json SizeCommand(const Json& cmd);
    Json Read(const Json& cmd);
    Json Field(const Json& cmd);
    Json Call(const Json& cmd);
    Json Find(const Json& cmd);
    Json Autoplay(const Json& cmd);

    /// Steps `n` frames of the fixed frame time; the answer carries the time stepped.
    Json Step(int64_t n);
    /// Runs `steps` with the engine, turning a scene that fails to load into the answer.
    Json Stepping(const std::function<Json()>& steps);

    Engine& engine;
    float frameTime = kAutoplayFrameTime;
    /// The session's screen, window pixels (`size`): what `rect` lays out and projects on.
    int screenWidth = 1280;
    int screenHeight = 720;
    bool quit = false;
    /// While a command steps: the error of a scene that failed to load meanwhile.
    std::optional<std::string>* stepLoadError = nullptr;
};

}  // namespace gb
