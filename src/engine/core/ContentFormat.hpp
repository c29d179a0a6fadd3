#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflection.hpp"

namespace gb {

/// The one way content files are written, so that every file reads and diffs alike: two-space
/// indents; a list or object that fits on its line (a vector, a colour, a short component) on
/// one line; object keys in a fixed order (the keys that say what an entry is first, then the
/// rest by name, the nested lists of objects last). Key order never changes what a file loads,
/// so a file and its formatted text load the same.
class ContentFormat {
public:
    /// Columns a line may take before a list or object on it is broken up.
    static constexpr size_t kWidth = 120;
    /// Lists or objects nested deeper than this inside a value put it on several lines.
    static constexpr int kMaxInlineDepth = 3;

    /// The canonical text of a parsed file, ending with a newline.
    static std::string Write(const Json& document);

    /// What happened to one file.
    struct FileResult {
        std::string path;
        bool formatted = true;  ///< the file was already in the canonical form
        std::string error;      ///< the file could not be read, parsed or written
    };
    /// Checks (and unless `checkOnly`, rewrites) every .json file at `path`: the file itself,
    /// or every one below the folder, in name order. A file that cannot be parsed is left as
    /// it is and reported. `error` names a path that is neither.
    static std::vector<FileResult> FormatPath(const std::string& path, bool checkOnly, std::string& error);
    /// The .json files at `path` (the file itself, or every one below the folder), sorted.
    static std::vector<std::string> JsonFiles(const std::string& path, std::string& error);
};

}  // namespace gb
