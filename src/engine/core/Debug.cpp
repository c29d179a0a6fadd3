/*
 * Funnels the level-named calls into Write, which adds the prefix, prints the line if it is to be
 * shown and keeps it, all on one process-wide state.
 */
#include "engine/core/Debug.hpp"

#include <cstdio>

namespace gb {
namespace {
struct LogState {
    std::vector<std::string> lines;
    LogLevel shown = LogLevel::Info;
    bool quiet = false;
};
LogState& State() {
    static LogState s;
    return s;
}
constexpr size_t kKeptLines = 4096;

std::string_view Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void Debug::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    // At 4096 kept lines the oldest 2048 go in one cut, so the costly shift comes once in 2048
    // writes. Positions in Lines() change when it does.
    if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeptLines / 2);
    std::string text(Prefix(level));
    text += line;
    // Printing comes before the text is moved into the list.
    if (!s.quiet && level >= s.shown) std::fprintf(stderr, "%s\n", text.c_str());
    s.lines.push_back(std::move(text));
}

void Debug::Log(std::string_view line) { Write(LogLevel::Debug, line); }
void Debug::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Debug::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Debug::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Debug::SetLevel(LogLevel shown) { State().shown = shown; }
LogLevel Debug::Level() { return State().shown; }
const std::vector<std::string>& Debug::Lines() { return State().lines; }
void Debug::ClearLines() { State().lines.clear(); }
void Debug::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace gb
