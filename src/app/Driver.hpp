#pragma once

#include <iosfwd>
#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

/// The automation driver: one JSON command per input line, one JSON answer per line.
///
/// Commands ({"cmd": ...}); every answer has "ok" and, on failure, "error":
///   load     {"scene": "GamePlay"}                      loads a scene now
///   level    {"level": 3}                               as if level 3 was chosen: stores "C_Level",
///                                                       sets the level total, loads "GamePlay"
///   frames   {"n": 60}                                  steps n frames of the fixed frame time
///   seconds  {"s": 2.5}                                 steps frames for that much unscaled time
///   dt       {"dt": 0.0166667}                          sets the fixed frame time (default 1/60 s)
///   set      {"key": "Cash", "int": 5} / "float" / "string"   writes a stored key
///   get      {"key": "Cash", "type": "int"|"float"|"string", "default": ...}   reads one
///   press    {"path": "/Canvas/HUD/StartButton"}        presses a button as a player would
///   slider   {"path": "...", "value": 0.5}              moves a slider
///   hold     {"button": "throttle|brake|left|right", "down": true}   holds a driving button
///   key      {"key": "W", "down": true}                 a keyboard key
///   read     {"path": "/Hub"}                           active, pose, tag, layer, text, fill, ...
///   field    {"path": "/Hub", "component": "GamePlayScript", "field": "count"}
///   find     {"tag": "park"} or {"type": "VehicleController"}   paths of matching objects
///   quit                                                 ends the session
class Driver {
public:
    explicit Driver(Engine& engine) : engine(engine) {}

    /// Runs one command line; returns the answer line (without a newline).
    std::string Handle(const std::string& line);
    /// Reads commands until end of input or "quit".
    int Run(std::istream& in, std::ostream& out);
    bool Quit() const { return quit; }

private:
    Json Dispatch(const Json& cmd);

    Engine& engine;
    float frameTime = 1.0f / 60.0f;
    bool quit = false;
};

}  // namespace gb
