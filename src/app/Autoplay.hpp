#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// A reflected field of a component on an object: {"path": "/Hub", "component":
/// "GamePlayScript", "field": "GameStart"}. Class-wide fields read through any instance.
struct AutoplayFieldRef {
    std::string path;
    std::string component;
    std::string field;
};

/// Something the pilot can wait for. The keys of docs/autoplay.md: "complete", "active", "gone",
/// "distance" with "below", "fill" with "at_least", "field" with "equals" or "at_least".
struct AutoplayCondition {
    enum class Kind { Complete, Active, Gone, Distance, Fill, Field };
    Kind kind = Kind::Complete;
    std::string path;            ///< active, gone, fill, and the first object of distance
    std::string otherPath;       ///< the second object of distance
    AutoplayFieldRef field;      ///< field
    std::optional<Json> equals;  ///< field: equal to this value (numbers compared as floats)
    float limit = 0.0f;          ///< distance: at most, metres; fill and field: at least
};

/// What a slider's proportional control steers toward: a world coordinate or a local Euler
/// angle of an object, or a number field, brought to a value (or to the same coordinate or
/// angle of another object).
struct AutoplayTarget {
    enum class Measure { Position, Angle, Field };
    Measure measure = Measure::Position;
    std::string path;       ///< the object measured (position, angle)
    int axis = 0;           ///< 0 x, 1 y, 2 z
    AutoplayFieldRef field; ///< field
    float to = 0.0f;        ///< the value wanted: metres, degrees or the field's unit
    std::string toPath;     ///< instead of `to`: the same coordinate or angle of this object
};

/// One step of an autoplay plan (content/autoplay/levelNN.json), a list of steps such as
/// {"do": "press", "path": "/Canvas/HUD/StartButton"}. The step kinds and their keys are in
/// docs/autoplay.md; timeouts and durations are seconds of game time.
struct AutoplayStep {
    std::string kind;          ///< the "do" name: press, drive_to, slider, ...
    std::string path;          ///< press, drive_to, slider, button
    std::string tag;           ///< drive_to by tag
    std::string key;           ///< key: the key's name ("Space", "W")
    int channel = 0;           ///< slider by control channel 1..13 instead of a path
    float stopWithin = 1.5f;   ///< drive_to: metres from the target, ground plane
    float maxKmh = 30.0f;      ///< drive_to
    bool through = false;      ///< drive_to a waypoint: pass it without stopping
    float seconds = 0.0f;      ///< hold, wait; slider, button, key: how long to hold
    float timeout = 60.0f;     ///< seconds of game time
    bool pro = false;          ///< machine: the pro version
    std::string entry;         ///< choose: the machine menu's entry (the zone's title)
    float value = 0.0f;        ///< slider: the value held (the slider's own range)
    float gain = 1.0f;         ///< slider toward a target: value per unit of error
    float tolerance = 0.05f;   ///< slider toward a target: close enough
    std::optional<float> maxValue;  ///< slider toward a target: largest deflection from rest
    float minValue = 0.0f;     ///< slider toward a target: smallest deflection while outside tolerance
    std::optional<AutoplayCondition> until;   ///< wait_until; slider, button, key: hold until
    /// A step of a repeat with "until": passed over once the repeat's condition holds.
    std::optional<AutoplayCondition> skipWhen;
    std::optional<AutoplayTarget> target;     ///< slider: proportional control
};

/// Where the plans that a plan includes are read: {"do": "include", "plan": "zones/DigPit"}
/// stands for the steps of `root`/autoplay/zones/DigPit.json, named `shownRoot`/autoplay/... in
/// fault lines.
struct AutoplayFolder {
    std::string root;       ///< the content folder
    std::string shownRoot;  ///< how fault lines name it ("content"); empty: "autoplay/..." alone
};

/// Reads a plan; faults are "file: /json/pointer: reason" lines and leave the plan empty.
/// Without `folder` a plan cannot include others.
std::vector<AutoplayStep> ParseAutoplayPlan(const Json& plan, const std::string& displayName,
                                            std::vector<std::string>& faults,
                                            const std::optional<AutoplayFolder>& folder = std::nullopt);
/// The names of the step kinds, in the order docs/autoplay.md lists them.
std::vector<std::string> AutoplayStepKinds();
/// Checks every plan under `root`/autoplay; one line per fault.
std::vector<std::string> ValidateAutoplayContent(const std::string& root, const std::string& displayRoot);
/// The plan file of a level: "autoplay/level03.json" below the content folder.
std::string AutoplayPlanPath(const std::string& contentRoot, int level);
/// The free mode's plan: "autoplay/freemode.json" below the content folder.
std::string AutoplayFreeModePlanPath(const std::string& contentRoot);

/// Which version of the level's machine the pilot plays with.
enum class AutoplayMachine { Regular, Pro };

/// How the pilot reaches the controls: by touch (it drags the sliders and presses the on-screen
/// buttons), or through the window's input as a player at a desktop does: the mapped keys, or the
/// pad's sticks, triggers and buttons (with the mouse for what neither reaches).
enum class PilotInput { Touch, Keys, Pad };

struct AutoplayOptions {
    /// How the pilot works the controls.
    PilotInput input = PilotInput::Touch;
    /// A plan file to use instead of the level's own.
    std::string planPath;
    /// A plan given as JSON, used instead of any file (the driver's inline steps).
    std::optional<Json> plan;
    /// After the steps, keep stepping until the level has ended and its result is shown. Off,
    /// the run returns as soon as the last step is done.
    bool finish = true;
    /// Plays with this machine whatever the plan's "machine" step says; picked before the first
    /// step as the garage would.
    std::optional<AutoplayMachine> machine;
    /// Game seconds after which the run gives up if the level has not ended.
    float maxSeconds = 1200.0f;
    /// Steps one frame of 1/60 s (in a window: with input and drawing); returns false when the
    /// run must stop (the window was closed). Empty: the pilot steps the engine itself.
    std::function<bool()> frame;
    /// Why `frame` asked the run to stop ("stopped by the frame limit of 60 frames"), for the
    /// result line in place of the interrupted step's own failure. Empty: "the run was stopped".
    std::function<std::string()> stopReason;
    /// Progress lines ("step 3 drive_to at 12.40 s"), if set.
    std::function<void(const std::string&)> log;
};

struct AutoplayResult {
    bool won = false;
    bool ended = false;        ///< the level ended (won or failed)
    bool stepsDone = false;    ///< every step ran to its end
    float secondsLeft = 0.0f;  ///< time left when the level ended
    float elapsed = 0.0f;      ///< game seconds the pilot stepped
    int cash = 0;              ///< stored cash afterwards
    /// Why the plan stopped early: "step 4 slider: timed out after 30.0 s (...)"; empty if not.
    std::string error;
    int zonesFinished = 0;     ///< the free mode: zones finished during the run
    /// "level 3: won, 62.4 s left, cash 1062" or "level 3: failed: <error>"; in the free mode
    /// "free mode: done in 312.5 s, 7 zones finished" or "free mode: failed: <error>".
    std::string line;
};

/// The pilot's run of RunAutoplay, stepped by its owner one frame at a time: the window's frame
/// loop advances it once per drawn frame, so that the run never holds the loop (a browser tab
/// keeps answering while the pilot plays).
class AutoplayRun {
public:
    /// Prepares the run; nothing happens before the first Step.
    AutoplayRun(Engine& engine, int level, AutoplayOptions options);
    ~AutoplayRun();
    AutoplayRun(const AutoplayRun&) = delete;
    AutoplayRun& operator=(const AutoplayRun&) = delete;

    /// Runs the pilot up to its next frame and steps that frame (with `options.frame`, or the
    /// engine alone). False once the run has ended; Result then holds its outcome.
    bool Step();
    const AutoplayResult& Result() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

/// Plays the loaded gameplay scene with the player's own controls, following the level's plan,
/// stepping the engine at 60 frames per second until the level ends and its result is shown.
/// In the free mode (nothing ends there) it follows the free mode's plan, and the run is won
/// when every step has run: `level` is not used.
AutoplayResult RunAutoplay(Engine& engine, int level, const AutoplayOptions& options = {});

/// The garage's machine index of the loaded level's pro-capable machine slot, or -1 when the
/// level's machine has no pro version.
int LevelProMachineIndex(Engine& engine);

}  // namespace gb
