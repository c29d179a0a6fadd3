#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Reflection.hpp"

namespace gb {

/// How much of a content tree is written more than once: the bytes of identical subtrees (an
/// object or a list, compared in their compact canonical text, so that layout and key order do
/// not count) over a size, found in more than one file. A block copied between levels shows up
/// here; a site kit placed by both does not.
class ContentDuplicates {
public:
    /// Subtrees of this many bytes or fewer are not counted: vectors, colours and short
    /// components are alike everywhere.
    static constexpr size_t kMinBytes = 200;

    struct Report {
        size_t totalBytes = 0;      ///< every file's compact canonical text
        size_t duplicateBytes = 0;  ///< every copy of every counted subtree, the outermost only
        /// Duplicate bytes per file, for the files that have any.
        std::map<std::string, size_t> byFile;
        /// One counted subtree: its bytes, its text cut to 120 characters and the files holding it.
        struct Block {
            size_t bytes = 0;
            std::string preview;
            std::vector<std::string> files;
        };
        /// Every counted subtree once, the most bytes first.
        std::vector<Block> blocks;
        double Share() const { return totalBytes ? static_cast<double>(duplicateBytes) / static_cast<double>(totalBytes) : 0.0; }
    };

    /// Measures parsed files, keyed by the name shown for each.
    static Report Measure(const std::map<std::string, Json>& files);
};

}  // namespace gb
