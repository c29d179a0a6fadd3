#include "engine/core/Debug.hpp"

#include <cstdio>

namespace gb {
namespace {
struct LogState {
    std::vector<std::string> lines;
    bool quiet = false;
};
LogState& State() {
    static LogState s;
    return s;
}
constexpr size_t kKeptLines = 4096;
}  // namespace

void Debug::Log(std::string_view line) {
    auto& s = State();
    if (s.lines.size() >= kKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kKeptLines / 2);
    s.lines.emplace_back(line);
    if (!s.quiet) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Debug::Warning(std::string_view line) { Log(std::string("warning: ") + std::string(line)); }
const std::vector<std::string>& Debug::Lines() { return State().lines; }
void Debug::ClearLines() { State().lines.clear(); }
void Debug::SetQuiet(bool quiet) { State().quiet = quiet; }

}  // namespace gb
