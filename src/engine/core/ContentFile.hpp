#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflection.hpp"

namespace gb {

/// Reads one content file (a scene, template, plan or animation) as JSON, refusing what a
/// content file cannot be: anything but a regular file (a folder, a FIFO that would block, a
/// device such as /dev/zero behind a link), a file over kMaxBytes, text that is not JSON, a
/// number too large for a double, and an object that names a key twice.
class ContentFile {
public:
    /// The largest content file read, bytes. The largest shipped file is about a tenth of a
    /// megabyte.
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;

    /// Reads `path`; on failure `error` is "<displayName>: <JSON pointer or />: <reason>".
    static bool Read(const std::string& path, const std::string& displayName, Json& out, std::string& error);
    /// Parses `text` with the same rules; `error` is "<pointer or />: <reason>".
    static bool Parse(const std::string& text, Json& out, std::string& error);
};

}  // namespace gb
