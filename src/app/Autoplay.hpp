#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// One step of an autoplay plan. A plan file (content/autoplay/levelNN.json) is a list of steps:
///   {"do": "press", "path": "/Canvas/HUD/StartButton", "timeout": 30}
///       waits until the button is shown and can be pressed, then presses it
///   {"do": "drive_to", "tag": "park" | "path": "/Level03/Site", "stop_within": 1.5, "max_kmh": 35,
///    "through": false, "timeout": 240}
///       drives the driven vehicle to the target with the four driving buttons and stops on it;
///       with "through" it only passes within stop_within (a waypoint) and drives on
///   {"do": "hold", "seconds": 5}      keeps the vehicle standing, brakes only
///   {"do": "wait", "seconds": 2}      presses nothing
///   {"do": "wait_until", "complete": true | "active": "/Canvas/CompleteDialog", "timeout": 30}
/// Timeouts are seconds of game time; a step that times out ends the plan.
struct AutoplayStep {
    enum class Kind { Press, DriveTo, Hold, Wait, WaitUntil };
    Kind kind = Kind::Wait;
    std::string path;          ///< press, drive_to by path, wait_until active
    std::string tag;           ///< drive_to by tag
    float stopWithin = 1.5f;   ///< drive_to: metres from the target, ground plane
    float maxKmh = 30.0f;      ///< drive_to
    bool through = false;      ///< drive_to a waypoint: pass it without stopping
    float seconds = 0.0f;      ///< hold, wait
    bool complete = false;     ///< wait_until the level has ended
    float timeout = 60.0f;     ///< seconds of game time
};

/// Reads a plan; faults are "file: /json/pointer: reason" lines and leave the plan empty.
std::vector<AutoplayStep> ParseAutoplayPlan(const Json& plan, const std::string& displayName,
                                            std::vector<std::string>& faults);
/// Checks every plan under `root`/autoplay; one line per fault.
std::vector<std::string> ValidateAutoplayContent(const std::string& root, const std::string& displayRoot);
/// The plan file of a level: "autoplay/level03.json" below the content folder.
std::string AutoplayPlanPath(const std::string& contentRoot, int level);

struct AutoplayOptions {
    /// A plan file to use instead of the level's own.
    std::string planPath;
    /// Game seconds after which the run gives up if the level has not ended.
    float maxSeconds = 1200.0f;
    /// Steps one frame of 1/60 s (in a window: with input and drawing); returns false when the
    /// run must stop (the window was closed). Empty: the pilot steps the engine itself.
    std::function<bool()> frame;
    /// Progress lines ("step 3 drive_to: reached, 1.2 m"), if set.
    std::function<void(const std::string&)> log;
};

struct AutoplayResult {
    bool won = false;
    float secondsLeft = 0.0f;  ///< time left when the level ended
    int cash = 0;              ///< stored cash afterwards
    /// "level 3: won, 62.4 s left, cash 1062" or "level 3: failed".
    std::string line;
};

/// Plays the loaded gameplay scene with the player's own controls, following the level's plan,
/// stepping the engine at 60 frames per second until the level ends and its result is shown.
AutoplayResult RunAutoplay(Engine& engine, int level, const AutoplayOptions& options = {});

}  // namespace gb
