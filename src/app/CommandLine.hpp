#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gb {

/// What the command line asks for. Commands and flags are rows of the tables in CommandLine.cpp,
/// which both parse and print the usage: a new flag is a field here and one row there.
struct CommandLine {
    enum class Command { Play, Validate, Drive, Bench, Help, Version, Icon, Format };

    Command command = Command::Play;
    bool headless = false;
    bool fullscreen = false;
    bool autoplay = false;
    bool allLevels = false;  ///< bench: every built level
    bool verbose = false;  ///< print the debug lines of the log too
    bool debug = false;    ///< play: the developer panels (F1: the ad test panel)
    bool offline = false;  ///< play: nothing is sent; the connectivity probe never answers
    bool network = false;  ///< drive: the probe sends its echo instead of answering from the settings
    bool stats = false;    ///< play: the frame statistics at exit on standard output
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;  ///< --content: the content folder to use
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<std::string> screenshot;
    /// Buttons pressed, in order, after the first frame (to show a screen for a screenshot).
    std::vector<std::string> presses;
    std::optional<int> frames;
    /// --speed: the pilot or a replay in a window steps this many frames for each one drawn.
    int speed = 1;
    /// --input: how the pilot reaches the controls (play --autoplay, bench): "touch" drags the
    /// on-screen sliders, "keys" holds the mapped keys, "pad" the pad's axes and buttons.
    std::string input = "touch";
    std::optional<std::string> record;  ///< play --record: the recording to write
    std::optional<std::string> replay;  ///< play --replay: the recording to play again
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  ///< --size was given
    /// --antialias: how the window smooths edges: "auto", "multisample", "filter" or "off".
    std::string antialias = "auto";
    std::string validateDir;  ///< empty: the content folder
    std::string iconPath;     ///< icon: the PNG file to write
    int iconSize = 256;       ///< icon: its edge, pixels
    std::string formatPath;   ///< format: the file or folder to format; empty: the content folder
    bool formatCheck = false; ///< format --check: list the files not in the canonical form
    /// For Help: the command whose usage is asked for (`validate --help`); Play for the
    /// general usage.
    Command helpFor = Command::Play;
};

/// The parse result: the command line, or a message for a refused one (exit code 2).
struct ParsedCommandLine {
    CommandLine line;
    std::string error;
    bool ok() const { return error.empty(); }
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
/// "groundbreak 0.1.0": the program and its version.
std::string VersionText();
/// The general usage.
std::string UsageText();
/// The usage of one command; the general usage for Play and Help.
std::string UsageText(CommandLine::Command command);

}  // namespace gb
