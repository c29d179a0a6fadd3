#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// A recording of real play (`play --record FILE`): how the run started and every input event
/// with the frame before which it came, so that `play --replay FILE` plays the same run again on
/// the fixed step of 1/60 s. A small versioned text file, one item a line:
///
///     groundbreak recording 1
///     program groundbreak 0.1.0
///     start level 3                  (or: start scene MainMenu)
///     machine regular                (or: pro)
///     input keys                     (who played: a player, or the pilot by touch, keys or pad)
///     random 9e3779b9                (where the random sequence stood)
///     network scripted               (the probe's answers: from the remote settings, or none: off)
///     map {"version":1,...}          (the input map in force: every action's keys and pad inputs)
///     setting {"Cash":1000}          (one stored key each: the player's progress and options)
///     remote {"AdVideoSeconds":5.0}  (the values configured outside the game)
///     events
///     0 size 1280 720 1280 720       (drawable and window size, when it changes)
///     0 screen 1280 720 1            (the game's screen size and scale, when it changes)
///     12 key down 26                 (an event before frame 13: see SdlEventText)
///     60 check 5c1f0e3a9b7d2e11      (the position hash after 60 frames, every second)
///     end 1234 5c1f0e3a9b7d2e11 42786666 1062   (frames, position hash, time left as float bits, cash)
///     result level 3: won, 62.1 s left, cash 1062
///
/// A frame number counts the frames run before the line's moment.
struct InputRecording {
    /// The version this program writes, and the newest it reads.
    static constexpr int kVersion = 1;
    /// The first words of every recording, before the version.
    static constexpr const char* kMagic = "groundbreak recording";
    /// Frames between position checks.
    static constexpr uint64_t kCheckEvery = 60;

    /// One frame-numbered line after "events": an input event, a size, a screen or a check.
    struct Line {
        uint64_t frame = 0;
        std::string text;  ///< "key down 26", "size 1280 720 1280 720", "check 5c1f..."
    };
    /// How the run ended.
    struct End {
        uint64_t frames = 0;
        uint64_t hash = 0;
        float secondsLeft = 0.0f;  ///< the countdown, exactly
        int cash = 0;
        std::string line;  ///< "level 3: won, 62.1 s left, cash 1062"
    };

    int version = kVersion;
    std::string program;  ///< "groundbreak 0.1.0"
    std::optional<int> level;
    std::string scene;     ///< without a level: the first scene
    bool pro = false;      ///< the level's machine is the pro one
    std::string input = "player";
    uint64_t random = 0;
    /// How the connectivity probe answered: "scripted" (from the remote settings, the next
    /// frame) or "off" (never). A recorded run sends nothing, so its replay gets the same answers.
    std::string network = "scripted";
    /// The input map in force, as ActionMap::ToJson writes it; empty when not recorded.
    std::string map;
    Json settings = Json::object();  ///< stored key → value (int, float or text)
    Json remote = Json::object();
    std::vector<Line> lines;
    End end;

    /// The file's text: the header (up to "events"), the lines, the end.
    std::string Text() const;
    std::string HeaderText() const;
    std::string EndText() const;
    /// Reads a recording; nullopt with one line in `error` (naming `name` and the line number)
    /// for a file that is not a recording, is of a newer version, or is cut short.
    static std::optional<InputRecording> Parse(const std::string& text, const std::string& name, std::string& error);
    /// Reads the file at `path`; the same refusals, and one for a file that cannot be read.
    static std::optional<InputRecording> Load(const std::string& path, std::string& error);

    /// A hash of where every active rigid body is and how it is turned, in the scene's order:
    /// two runs that agree on it stand alike.
    static uint64_t PositionHash(Engine& engine);
    /// The result line of the run so far: "level 3: won, 62.1 s left, cash 1062" (or "failed",
    /// "not ended") in a level, "free mode: 7 zones finished, cash 1000" in the free mode,
    /// "scene MainMenu: cash 1000" elsewhere.
    static std::string ResultLine(Engine& engine);
};

}  // namespace gb
