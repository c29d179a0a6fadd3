#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/InputRecording.hpp"
#include "engine/core/Engine.hpp"
#include "render/InputRouter.hpp"

namespace gb {

/// Plays a recording again (`play --replay FILE`): starts the run as it started, feeds each
/// recorded event through an input router before the frame it came before, and compares the
/// position checks and the end with what the recording says.
class InputReplayer {
public:
    explicit InputReplayer(InputRecording recording) : recording(std::move(recording)) {}

    const InputRecording& Recording() const { return recording; }
    /// The window size the recording was played in first, if it was played in a window.
    std::optional<std::pair<int, int>> WindowSize() const;
    /// The stored values the run started with go into the (fresh) settings store, and the
    /// machine is picked; call before the engine loads anything.
    void SetUp();
    /// Loads the first scene and puts the random sequence where the recording started. Returns
    /// what went wrong, if anything.
    std::optional<std::string> Start(Engine& engine);
    /// Before each frame: compares the check due now and feeds the events of this frame.
    /// False once every recorded frame has run.
    bool BeforeFrame(Engine& engine);
    /// Feeds what came after the last frame and compares the end. Returns whether the replay
    /// matched the recording everywhere.
    bool Finish(Engine& engine);

    /// The replay's result line ("level 3: won, 62.1 s left, cash 1062").
    const std::string& Line() const { return line; }
    /// Where it first went another way than the recording; empty while it matches.
    const std::string& Divergence() const { return divergence; }
    /// The frame at which the difference was seen (the run parted after the check before it).
    uint64_t DivergenceFrame() const { return divergenceFrame; }

private:
    void Feed(Engine& engine, uint64_t frame);
    void Diverged(uint64_t frame, const std::string& what);

    InputRecording recording;
    InputRouter router;
    size_t next = 0;
    int drawableWidth = 1280, drawableHeight = 720, windowWidth = 1280, windowHeight = 720;
    std::string line;
    std::string divergence;
    uint64_t divergenceFrame = 0;
    uint64_t lastMatch = 0;  // the last check that agreed
};

}  // namespace gb
