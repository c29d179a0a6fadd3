#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gb {

/// The debug log: lines go to standard error and are kept for tests.
class Debug {
public:
    static void Log(std::string_view line);
    static void Warning(std::string_view line);
    /// The lines logged since the last ClearLines.
    static const std::vector<std::string>& Lines();
    static void ClearLines();
    /// When quiet, lines are kept but not printed.
    static void SetQuiet(bool quiet);
};

}  // namespace gb
