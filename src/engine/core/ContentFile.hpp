#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflection.hpp"

namespace gb {

/// Reads one content file (a scene, template, plan or animation) as JSON, refusing what a
/// content file cannot be: anything but a regular file (a folder, a FIFO that would block, a
/// device such as /dev/zero behind a link, a link that leads to itself), a file over kMaxBytes,
/// lists and objects nested deeper than kMaxDepth, text that is not JSON, a number too large for
/// a double, and an object that names a key twice. Files of the data folder the game reads
/// (remote settings) follow the same rules.
class ContentFile {
public:
    /// The largest content file read, bytes. The largest shipped file is about a tenth of a
    /// megabyte.
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;
    /// The deepest nesting of lists and objects read. Shipped files nest about 20 deep; what
    /// walks a document (copies, the writer) recurses, so a deeper one is refused as it is read.
    static constexpr std::size_t kMaxDepth = 512;

    /// Reads `path`; on failure `error` is "<displayName>: <JSON pointer or />: <reason>".
    static bool Read(const std::string& path, const std::string& displayName, Json& out, std::string& error);
    /// Parses `text` with the same rules; `error` is "<pointer or />: <reason>".
    static bool Parse(const std::string& text, Json& out, std::string& error);
};

}  // namespace gb
