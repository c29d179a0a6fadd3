#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gb {

/// How much a log line matters; a line is printed when its level is at least the shown level.
enum class LogLevel { Debug, Info, Warning, Error };

/// The log. Every line goes to standard error, never standard output (which carries the
/// answers of the driver and the results of the commands), and is kept for tests. Debug lines
/// (the game's own trace of what it does) are kept but not printed unless the shown level is
/// lowered (`--verbose`); information, warnings and errors are printed.
class Debug {
public:
    /// A debug line.
    static void Log(std::string_view line);
    /// Something the player or developer may want to know; not a fault.
    static void Info(std::string_view line);
    /// Something went wrong, and the game carries on.
    static void Warning(std::string_view line);
    /// Something failed.
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    /// The lowest level printed (default: Info).
    static void SetLevel(LogLevel shown);
    static LogLevel Level();

    /// The lines logged since the last ClearLines, at every level; warnings and errors start
    /// with "warning: " and "error: ".
    static const std::vector<std::string>& Lines();
    static void ClearLines();
    /// When quiet, lines are kept but none is printed.
    static void SetQuiet(bool quiet);
};

}  // namespace gb
