#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/InputRecording.hpp"
#include "engine/core/Engine.hpp"

union SDL_Event;

namespace gb {

/// Writes a recording of the run (`play --record FILE`): how it starts, then every event that
/// enters the input router, the window's as much as the pilot's, with its frame number, a
/// position check every second, and at the end the result. Lines go through a buffered file, so
/// a frame pays for a few appends in memory; the file is complete once Finish has written its
/// last line (a recording cut short by a crash is refused on replay).
class InputRecorder {
public:
    /// `input` names who plays: "player" (the window's own events), or the pilot by "touch",
    /// "keys" or "pad".
    InputRecorder(Engine& engine, std::string path, std::string input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Creates the file and starts listening to the input router; false, with the reason in
    /// `error`, when the file cannot be written (before anything is played).
    bool Open(std::string& error);
    /// Notes how the run starts: called before its first frame, and at the latest by the first
    /// event. Later calls do nothing.
    void Begin();
    /// After every frame: a check every second, and the screen when it changed.
    void AfterFrame();
    /// Writes the end and closes the file; false, with the reason in `error`, when it failed.
    bool Finish(std::string& error);

private:
    void Event(const SDL_Event& event, int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
    void Write(uint64_t frame, const std::string& text);

    Engine& engine;
    std::string path;
    InputRecording recording;
    std::FILE* file = nullptr;
    bool begun = false;
    bool failed = false;
    std::string lastSize;
    std::string lastScreen;
};

}  // namespace gb
