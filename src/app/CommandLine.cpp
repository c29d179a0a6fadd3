/*
 * Turns the program's arguments into a filled CommandLine or a one-line refusal, and writes the
 * usage texts from the same tables. A first word picks a command row; each later argument is
 * matched to an option row valid for that command, whose setter checks the value and stores it.
 * Combinations of flags are judged after all arguments are read, by a list of rules of which the
 * first refusal wins. The tables are function-local statics built on first use, so pointers and
 * references to their rows stay valid for the rest of the run.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <functional>
#include <string_view>

#include <fmt/format.h>

#include "app/Session.hpp"
#include "game/core/SceneNames.hpp"

namespace gb {
namespace {

using Command = CommandLine::Command;

/// A set of commands, one bit per command.
using Commands = unsigned;
// The enumerator's value is the bit's position, so it must stay below the number of bits in an
// unsigned.
constexpr Commands Only(Command c) { return 1u << static_cast<unsigned>(c); }
// Has all bits set, so it matches whichever command FindOption asks about. OptionLines also
// compares against this exact value to find the common flags.
constexpr Commands kEveryCommand = ~0u;
constexpr Commands kPlay = Only(Command::Play);
constexpr Commands kBench = Only(Command::Bench);
constexpr Commands kFormat = Only(Command::Format);
constexpr Commands kDrive = Only(Command::Drive);
constexpr Commands kIcon = Only(Command::Icon);

/// Takes a flag's value (empty for a switch) into the command line; returns the refusal after
/// the flag's name ("needs a folder"), or "" when the value was taken.
using Setter = std::function<std::string(CommandLine&, const std::string&)>;

/// One command-line flag. Adding a flag is adding one row to `Options()`.
struct Option {
    std::string_view name;   ///< "--level"
    std::string_view value;  ///< the value's placeholder in the usage ("N"); empty for a switch
    Commands commands;       ///< the commands that take it
    std::string help;        ///< its usage line; "\n" starts a continuation line; empty: not listed
    Setter set;
};

/// One command: the word that names it, its line in the general usage and its own usage.
struct CommandRow {
    Command command;
    std::string_view word;      ///< "validate"; empty for the commands named by a flag only
    std::string_view synopsis;  ///< its line in the general usage; empty: not listed
    std::string_view usage;     ///< the first line of `COMMAND --help`
    std::string_view about;     ///< the text under it
    /// Takes the one argument it takes that is not a flag (validate's DIR); null: none.
    Setter setArgument;
    std::string_view missingArgument;  ///< empty: the argument may be left out
};

constexpr int kMaxSpeed = 1000;  // --speed: frames played per frame drawn

// The range shown in the help follows kLevelCount, as the check in Level does.
std::string LevelRange() { return fmt::format("1-{}", kLevelCount); }

// Accepts a decimal number only when it fills the whole text and lies within the bounds, both
// included. "12x" stops before the end, "" and "+5" give a conversion error, and a number too
// large for an int gives a range error. On failure `out` keeps its value, which lets a caller pass
// a field that holds a default.
bool ParseInt(const std::string& text, int minValue, int maxValue, int& out) {
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || v < minValue || v > maxValue) return false;
    out = v;
    return true;
}

// Builds a setter for a flag without a value: it sets the member to true and cannot refuse. Giving
// the flag twice changes nothing.
Setter Switch(bool CommandLine::*field) {
    return [field](CommandLine& c, const std::string&) {
        c.*field = true;
        return std::string();
    };
}

/// A value that must not be empty; `refusal` is said for an empty one.
Setter Text(std::optional<std::string> CommandLine::*field, std::string refusal) {
    // Both are captured by copy, because the setter lives on in the options table after this call
    // has returned.
    return [field, refusal](CommandLine& c, const std::string& v) {
        if (v.empty()) return refusal;
        c.*field = v;
        return std::string();
    };
}

Setter Level() {
    return [](CommandLine& c, const std::string& v) {
        int n = 0;
        // Parsed into a local first, so that a refused value leaves the command line's level as it
        // was. Level 0 is refused too.
        if (!ParseInt(v, 1, kLevelCount, n)) {
            return fmt::format("needs a level number from 1 to {}, not \"{}\"", kLevelCount, v);
        }
        c.level = n;
        return std::string();
    };
}

/// How the pilot reaches the controls: touch, keys or pad.
Setter PilotInputFlag() {
    return [](CommandLine& c, const std::string& v) {
        if (v != "touch" && v != "keys" && v != "pad") return fmt::format("takes touch, keys or pad, not \"{}\"", v);
        c.input = v;
        return std::string();
    };
}

// Remembers which command was asked about before turning the command into Help: "bench --help"
// ends with helpFor Bench and command Help. The test keeps a second --help, or one after "help
// bench", from replacing that with Help itself.
Setter AskForHelp() {
    return [](CommandLine& c, const std::string&) {
        if (c.command != Command::Help) c.helpFor = c.command;
        c.command = Command::Help;
        return std::string();
    };
}

// A name may stand in several rows with different commands: --size takes WxH for play and a single
// number for icon. Two rows that share both a name and a command would hide the later one, since
// the lookup stops at the first match. The order of the rows is also their order in the usage
// text.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        // play
        {"--headless", "", kPlay, "run the frame loop without a window (with --frames or --autoplay)",
         Switch(&CommandLine::headless)},
        {"--fullscreen", "", kPlay, "open the window full screen", Switch(&CommandLine::fullscreen)},
        {"--scene", "NAME", kPlay, "start with the named scene",
         [](CommandLine& c, const std::string& v) {
             // The name must be a bare one: a slash or ".." anywhere in it is refused, so "a/b"
             // and "../a" do not pass as scenes.
             if (v.empty() || v.find('/') != std::string::npos || v.find("..") != std::string::npos) {
                 return fmt::format("needs a scene name, not \"{}\"", v);
             }
             c.scene = v;
             return std::string();
         }},
        {"--level", "N", kPlay, fmt::format("play level N ({}): as if it was chosen on the level screen", LevelRange()),
         Level()},
        {"--autoplay", "", kPlay,
         "let the pilot play the level (with --level), or the free mode's plan\n(with --scene FreeMode)",
         Switch(&CommandLine::autoplay)},
        {"--screenshot", "PATH", kPlay, "render, write a PNG to PATH and exit (with --frames)",
         Text(&CommandLine::screenshot, "needs a file path")},
        {"--frames", "N", kPlay,
         "frames to run before the screenshot or exit (with --autoplay in a\nwindow: the pilot stops there)",
         [](CommandLine& c, const std::string& v) {
             int n = 0;
             // At least 1, so zero cannot stand for "no limit"; the upper bound is ten million
             // frames.
             if (!ParseInt(v, 1, 10'000'000, n)) return fmt::format("needs a positive whole number, not \"{}\"", v);
             c.frames = n;
             return std::string();
         }},
        {"--speed", "N", kPlay,
         "the pilot or a replay in a window plays N frames for each one it\ndraws (default 1: every frame is drawn)",
         [](CommandLine& c, const std::string& v) {
             // Written straight into the field: ParseInt touches it only on success, so a refused
             // value leaves the default speed.
             if (!ParseInt(v, 1, kMaxSpeed, c.speed)) return fmt::format("needs a whole number from 1 to {}, not \"{}\"", kMaxSpeed, v);
             return std::string();
         }},
        {"--press", "PATH", kPlay, "press the button or toggle at PATH after the first frame (repeatable)",
         [](CommandLine& c, const std::string& v) {
             // The test for an empty value must come first, as it guards the look at the first
             // character. Each use of the flag adds a path, in the order given.
             if (v.empty() || v[0] != '/') return fmt::format("needs an object path such as /Canvas/Play, not \"{}\"", v);
             c.presses.push_back(v);
             return std::string();
         }},
        {"--size", "WxH", kPlay, "window size (default 1280x720)",
         [](CommandLine& c, const std::string& v) {
             const size_t x = v.find('x');
             int w = 0, h = 0;
             // Splits at the first "x": "1280x720" gives 1280 and 720. A second "x", as in
             // "1x2x3", lands in the height's text and fails there. The least size is 160 by 120
             // and the largest edge 16384.
             if (x == std::string::npos || !ParseInt(v.substr(0, x), 160, 16384, w) ||
                 !ParseInt(v.substr(x + 1), 120, 16384, h)) {
                 return fmt::format("needs WIDTHxHEIGHT, for example 1280x720, not \"{}\"", v);
             }
             c.width = w;
             c.height = h;
             // Tells a size that was asked for from the default one, which the numbers alone
             // cannot do when someone gives the default size.
             c.sizeGiven = true;
             return std::string();
         }},
        {"--antialias", "HOW", kPlay,
         "smooth edges: auto (the default: multisampling where the GL has it,\nelse the edge filter), multisample, filter or off",
         [](CommandLine& c, const std::string& v) {
             // Checked by name here; the word itself is stored, so whoever reads the field
             // compares against these four spellings.
             if (v != "auto" && v != "multisample" && v != "filter" && v != "off")
                 return fmt::format("takes auto, multisample, filter or off, not \"{}\"", v);
             c.antialias = v;
             return std::string();
         }},
        {"--debug", "", kPlay, "add the developer panels: F1 shows the ad test panel", Switch(&CommandLine::debug)},
        {"--offline", "", kPlay, "send nothing over the network: the connectivity probe never answers",
         Switch(&CommandLine::offline)},
        // drive
        {"--network", "", kDrive,
         "send the connectivity probe's echo (by default nothing is sent and the\nprobe answers on the next frame as the remote settings say)",
         Switch(&CommandLine::network)},
        {"--stats", "", kPlay, "print the frame statistics at exit on standard output (a window run\nwith --frames, or after F3, prints them on standard error)",
         Switch(&CommandLine::stats)},
        {"--input", "HOW", kPlay,
         "with --autoplay: the pilot drags the sliders (touch, the default),\nholds the mapped keys (keys) or works the pad (pad)",
         PilotInputFlag()},
        {"--record", "FILE", kPlay, "write every input event of the run to FILE, to replay it",
         Text(&CommandLine::record, "needs a file path")},
        {"--replay", "FILE", kPlay, "play the recording FILE again (in a window, or with --headless; with\n--screenshot, a picture of its end)",
         Text(&CommandLine::replay, "needs a file path")},
        // bench
        {"--level", "N", kBench, fmt::format("bench level N ({})", LevelRange()), Level()},
        {"--all", "", kBench, "bench every built level (content/levels/LevelNN.json)", Switch(&CommandLine::allLevels)},
        {"--scene", "FreeMode", kBench, "bench the free mode under its plan", Text(&CommandLine::scene, "needs a scene name")},
        {"--input", "HOW", kBench, "the pilot drags the sliders (touch), holds the keys (keys) or\nworks the pad (pad)",
         PilotInputFlag()},
        // format
        {"--check", "", kFormat, "change nothing; list the files that are not in the form\n(exit code 1 when there are any)",
         Switch(&CommandLine::formatCheck)},
        // icon
        {"--size", "N", kIcon, "the icon's edge in pixels, 16 to 1024 (default 256)",
         [](CommandLine& c, const std::string& v) {
             int n = 0;
             // Shares its flag name with the window size of play, but takes a single number and
             // fills a field of its own.
             if (!ParseInt(v, 16, 1024, n)) return fmt::format("needs a size in pixels from 16 to 1024, not \"{}\"", v);
             c.iconSize = n;
             return std::string();
         }},
        // every command
        {"--data-dir", "DIR", kEveryCommand, "keep settings, screenshots and logs in DIR",
         Text(&CommandLine::dataDir, "needs a folder")},
        {"--content", "DIR", kEveryCommand, "read the game's content from DIR", Text(&CommandLine::contentDir, "needs a folder")},
        {"--verbose", "", kEveryCommand, "also print the debug lines of the log (on standard error)",
         Switch(&CommandLine::verbose)},
        {"--help", "", kEveryCommand, "show this text", AskForHelp()},
        {"-h", "", kEveryCommand, "", AskForHelp()},
        {"--version", "", kEveryCommand, "show the version",
         [](CommandLine& c, const std::string&) {
             // Replaces the command without ending the parse: the remaining arguments are still
             // read and can still be refused. Of --help and --version the later one decides.
             c.command = Command::Version;
             return std::string();
         }},
    };
    return options;
}

// Declared ahead because the help row inside CommandRows looks up its argument in the same table.
const CommandRow* FindCommand(std::string_view word);

// Play must stay the first row, as RowOf falls back to it. The setters may call FindCommand since
// they run during parsing, when the table is complete; a call while the table is being built would
// enter its own initialisation again.
const std::vector<CommandRow>& CommandRows() {
    static const std::vector<CommandRow> commands = {
        {Command::Play, "play", "groundbreak [play] [options]", "", "", nullptr, ""},
        {Command::Validate, "validate", "groundbreak validate [DIR]", "usage: groundbreak validate [DIR] [options]",
         "Checks every content file under DIR (default: the game's content folder) and\n"
         "prints one line per fault on standard output: \"file: /json/pointer: reason\".\n"
         "Exit code 0 when every file is sound, 1 on any fault.\n",
         [](CommandLine& c, const std::string& v) {
             c.validateDir = v;
             return std::string();
         },
         ""},
        {Command::Drive, "drive", "groundbreak drive [--network]", "usage: groundbreak drive [options]",
         "The automation driver: reads one JSON command per line on standard input and\n"
         "writes one JSON answer per line on standard output; log lines go to standard\n"
         "error. Send {\"cmd\": \"quit\"} or close the input to end. See docs/automation.md.\n"
         "Several drivers may share a data folder; a running game may not.\n",
         nullptr, ""},
        {Command::Bench, "bench", "groundbreak bench [--level N | --all | --scene FreeMode]",
         "usage: groundbreak bench [--level N | --all | --scene FreeMode] [options]",
         "Measures the headless simulation speed under autoplay of level 3, of level N,\n"
         "of every built level, or of the free mode under its plan, and prints a table:\n"
         "load time, frames, seconds of\n"
         "play and the speed as a multiple of real time at 60 frames per second. It runs\n"
         "on a temporary data folder and never touches the player's progress.\n",
         nullptr, ""},
        {Command::Format, "format", "groundbreak format [FILE|DIR] [--check]",
         "usage: groundbreak format [FILE|DIR] [--check] [options]",
         "Rewrites content files into the one canonical form (two-space indents, short\n"
         "lists and vectors on one line, keys in a fixed order): the FILE, or every .json\n"
         "file below DIR (default: the game's content folder). What a file loads does not\n"
         "change.\n",
         [](CommandLine& c, const std::string& v) {
             c.formatPath = v;
             return std::string();
         },
         ""},
        {Command::Icon, "icon", "groundbreak icon PATH [--size N]    write the application icon (PNG)",
         "usage: groundbreak icon PATH [--size N] [options]", "Writes the application icon, a PNG file of N by N pixels, to PATH.\n",
         [](CommandLine& c, const std::string& v) {
             // Covers an argument that is present but empty; the last field of this row covers one
             // left out altogether. Unlike a flag's refusal this text gets no name put before it,
             // so it names the command itself.
             if (v.empty()) return std::string("icon needs the path of the PNG file to write");
             c.iconPath = v;
             return std::string();
         },
         "icon needs the path of the PNG file to write"},
        {Command::Help, "help", "groundbreak COMMAND --help", "", "",
         [](CommandLine& c, const std::string& v) {
             // "help bench" ends in the same state as "bench --help". A plain "help" never gets
             // here and leaves helpFor untouched.
             const CommandRow* row = FindCommand(v);
             if (!row) return "unknown command \"" + v + "\"";
             c.helpFor = row->command;
             return std::string();
         },
         ""},
        {Command::Version, "", "groundbreak --version", "", "", nullptr, ""},
    };
    return commands;
}

const CommandRow* FindCommand(std::string_view word) {
    for (const CommandRow& row : CommandRows()) {
        // Rows without a word are passed over, so an empty word cannot match the version row,
        // which is reached through its flag alone.
        if (!row.word.empty() && row.word == word) return &row;
    }
    return nullptr;
}

// Each command the table lists finds its own row; for a command without one, play's row stands in,
// so the reference is valid in either case.
const CommandRow& RowOf(Command command) {
    for (const CommandRow& row : CommandRows()) {
        if (row.command == command) return row;
    }
    return CommandRows().front();
}

// Needs both the name and the command's bit: "--size" under icon passes over play's row and finds
// the later one. A flag that belongs to another command gives null, just as an unknown one does.
const Option* FindOption(std::string_view name, Command command) {
    for (const Option& o : Options()) {
        if (o.name == name && (o.commands & Only(command))) return &o;
    }
    return nullptr;
}

/// The usage lines of the options of `commands` exactly (every command's own, or the common ones).
std::string OptionLines(Commands commands) {
    constexpr size_t kFlagWidth = 19;  // the flag's column, after two spaces of indent
    std::string out;
    for (const Option& o : Options()) {
        // Compared for equality, not by a bit test: the common flags would otherwise be listed
        // again under each command. The empty help text keeps "-h" out of the list.
        if (o.commands != commands || o.help.empty()) continue;
        // The space at the end keeps flag and help apart even when a flag fills its column or
        // overruns it.
        const std::string flag = o.value.empty() ? fmt::format("{} ", o.name) : fmt::format("{} {} ", o.name, o.value);
        std::string_view help = o.help;
        out += fmt::format("  {:<{}}", flag, kFlagWidth);
        // Each line break in the help ends the output line and starts the next with 21 blanks, the
        // indent of 2 plus the column of 19, so that continuation lines stand under the first. The
        // rest after the last break is written below the loop.
        for (size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
            out += fmt::format("{}\n{:{}}", help.substr(0, end), "", kFlagWidth + 2);
            help.remove_prefix(end + 1);
        }
        out += fmt::format("{}\n", help);
    }
    return out;
}

/// Refusals that concern several flags together, checked in order after every flag was read.
const std::vector<std::function<std::string(const CommandLine&)>>& Rules() {
    // Each rule returns an empty string when it has nothing against the command line. The order
    // matters where several apply, since only the first refusal is shown. Rules see the flags of
    // all commands, so those meant for one command have to test for it.
    static const std::vector<std::function<std::string(const CommandLine&)>> rules = {
        // The recording says where the run starts and what is played.
        [](const CommandLine& c) -> std::string {
            // Passes at once without --replay; with it, any one of the listed flags is enough for
            // a refusal.
            if (!c.replay || !(c.level || c.scene || c.autoplay || c.record || !c.presses.empty() || c.frames)) return "";
            return "--replay plays a recording as it was: leave out --level, --scene, --autoplay, --record, --press and --frames";
        },
        [](const CommandLine& c) -> std::string {
            return c.record && (!c.presses.empty() || c.debug) ? "--record starts from a plain start: leave out --press and --debug" : "";
        },
        [](const CommandLine& c) -> std::string {
            // Touch is the default, so "--input touch" without --autoplay passes unnoticed. Bench
            // is exempt because it plays planned levels with the pilot without needing that flag.
            return c.input != "touch" && !c.autoplay && c.command == Command::Play ? "--input is how the pilot plays: give it with --autoplay" : "";
        },
        [](const CommandLine& c) -> std::string {
            // The free mode is the one scene with a plan of its own; another scene with --autoplay
            // and no level is refused here.
            const bool freeMode = c.scene && *c.scene == kFreeModeScene;
            if (c.autoplay && !c.level && !freeMode) return "--autoplay needs --level N (or --scene FreeMode)";
            return "";
        },
        [](const CommandLine& c) -> std::string {
            if (c.command != Command::Bench || !c.scene) return "";
            // The flag's setter for bench takes any text that is not empty, so the name is checked
            // here. A wrong name is reported before a clash with the other choices.
            if (*c.scene != kFreeModeScene) {
                return "bench --scene takes FreeMode, the one scene played without a level, not \"" + *c.scene + "\"";
            }
            if (c.level || c.allLevels) return "bench takes --level N, --all or --scene FreeMode, one of them";
            return "";
        },
        [](const CommandLine& c) -> std::string {
            // The clash of these two without --scene; with --scene FreeMode the rule above has
            // already refused.
            return c.allLevels && c.level ? "bench takes --level N or --all, not both" : "";
        },
        // Nobody plays a headless run, so it would never end on its own.
        [](const CommandLine& c) -> std::string {
            // Any one of the three gives the run an end: a frame count, the pilot, or a recording.
            if (c.command == Command::Play && c.headless && !c.frames && !c.autoplay && !c.replay) {
                return "--headless needs --frames N or --autoplay: without a player the run would never end";
            }
            return "";
        },
        [](const CommandLine& c) -> std::string {
            return c.screenshot && c.headless ? "--screenshot needs a window; leave out --headless" : "";
        },
        [](const CommandLine& c) -> std::string {
            // Speed 1 is the default and means one frame played per frame drawn, so giving it
            // explicitly needs neither the pilot nor a replay.
            if (c.speed == 1) return "";
            if (!c.autoplay && !c.replay) return "--speed is how fast the pilot or a replay plays: give it with --autoplay or --replay";
            return c.headless ? "--speed is for a window (headless runs draw nothing): leave out --headless" : "";
        },
        [](const CommandLine& c) -> std::string {
            // Limited to play because bench words its own refusal for this pair. It comes after
            // the --autoplay rule, which accepts a level together with a scene.
            return c.level && c.scene && c.command == Command::Play ? "--level starts the gameplay scene; leave out --scene" : "";
        },
    };
    return rules;
}

}  // namespace

std::string VersionText() { return std::string("groundbreak ") + GB_VERSION; }

// The general usage: one line per command that has a synopsis, then the flags of play and the
// common ones. The flags of the other commands appear in their own usage texts.
std::string UsageText() {
    std::string out;
    for (const CommandRow& row : CommandRows()) {
        if (row.synopsis.empty()) continue;
        // The first line carries "usage: " and the later ones seven blanks, so that the synopses
        // line up.
        out += (out.empty() ? "usage: " : "       ") + std::string(row.synopsis) + "\n";
    }
    out += "\nplay options:\n" + OptionLines(kPlay) + OptionLines(kEveryCommand);
    out +=
        "\n"
        "The content folder is --content DIR, else $GROUNDBREAK_CONTENT_DIR, else the content\n"
        "folder installed next to the program.\n"
        "Exit codes: 0 done, 1 the game or its content failed, 2 a usage error (or no\n"
        "display for a window), 3 an internal error.\n";
    return out;
}

// Play, help and version have no usage line of their own and get the general text. For the others,
// the command's own flags come before the common ones.
std::string UsageText(CommandLine::Command command) {
    const CommandRow& row = RowOf(command);
    if (row.usage.empty()) return UsageText();
    return std::string(row.usage) + "\n\n" + std::string(row.about) + "\noptions:\n" + OptionLines(Only(command)) +
           OptionLines(kEveryCommand);
}

// Reads the arguments from left to right and stops at the first refusal, returned with the line as
// filled so far. An empty refusal means success. The arguments are expected without the program's
// name, since the first one may be the command.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    CommandLine& c = r.line;
    size_t i = 0;
    // The command word is optional and is recognised in first place only. A dash or an empty text
    // there leaves the default command and is handled by the loop below.
    if (i < args.size() && !args[i].empty() && args[i][0] != '-') {
        const CommandRow* found = FindCommand(args[i]);
        if (!found) return {c, "unknown command \"" + args[i] + "\""};
        c.command = found->command;
        ++i;
    }
    // Flags are looked up under the command named first, whatever --help or --version make of it.
    const CommandRow& command = RowOf(c.command);
    bool argumentTaken = false;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything without a leading dash is the command's free argument, and so is an empty text.
        // A command takes at most one, before, between or after its flags. A lone "-" counts as a
        // flag and is refused as unknown.
        if (a.empty() || a[0] != '-') {
            if (!command.setArgument || argumentTaken) return {c, "unexpected argument \"" + a + "\""};
            argumentTaken = true;
            if (std::string refusal = command.setArgument(c, a); !refusal.empty()) return {c, refusal};
            continue;
        }
        const Option* option = FindOption(a, command.command);
        if (!option) return {c, "unknown option \"" + a + "\""};
        std::string value;
        // A placeholder in the table is what makes a flag take a value. The next argument is used
        // whatever it looks like: in "--level -3" the "-3" reaches the level's setter, which
        // refuses it by range instead of having it read as a flag.
        if (!option->value.empty()) {
            if (i + 1 >= args.size()) return {c, a + " needs a value"};
            value = args[++i];
        }
        // The setter's text continues the flag's name: "--speed" and "needs a whole number from 1
        // to 1000" become one sentence.
        if (std::string refusal = option->set(c, value); !refusal.empty()) return {c, a + " " + refusal};
    }
    // Leaves before the checks of completeness, so "icon --help" works without a PATH and
    // --version is not held up by a clash of flags. An unknown flag or a bad value has already
    // been refused by then.
    if (c.command == Command::Help || c.command == Command::Version) return r;
    // Checked after the loop, because the argument may follow the flags, as in "icon --size 64
    // PATH".
    if (!argumentTaken && !command.missingArgument.empty()) return {c, std::string(command.missingArgument)};
    for (const auto& rule : Rules()) {
        if (std::string refusal = rule(c); !refusal.empty()) return {c, refusal};
    }
    return r;
}

}  // namespace gb
