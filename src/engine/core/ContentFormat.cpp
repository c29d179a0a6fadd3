/*
 * Rewrites JSON content files into one canonical text that does not depend on their layout or key
 * order. FormatPath lists the files, reads and parses each one, writes the document back to text
 * and compares that with the bytes it read; only a difference outside check mode leads to a write.
 * The writer recurses over the document, sorting the keys of each object by rank and trying a
 * value on one line before breaking it up. A file that fails keeps its error in its own result and
 * the loop goes on.
 */
#include "engine/core/ContentFormat.hpp"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/ContentFile.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

// Keys that say what an entry is come first, in this order (a binding reads target, component,
// method, arg); the lists of nested objects come last; every other key stands between them by
// name.
constexpr std::array<std::string_view, 19> kFirstKeys = {
    "description", "do",     "include", "repeat",   "template", "variants", "type",      "name",   "tag", "layer",
    "active",      "enabled", "position", "rotation", "scale",  "target",   "component", "method", "arg"};
constexpr std::array<std::string_view, 5> kLastKeys = {"components", "overrides", "children", "root", "objects"};

/// Where a key sorts: its group (first, by name, last) and its place in the group.
std::pair<int, size_t> KeyRank(std::string_view key) {
    // The rank compares group first, then place: "type" gives {0, 6}, "size" {1, 0} and "children"
    // {2, 2}, so they are written in that order.
    if (const auto it = std::find(kFirstKeys.begin(), kFirstKeys.end(), key); it != kFirstKeys.end()) {
        return {0, static_cast<size_t>(it - kFirstKeys.begin())};
    }
    if (const auto it = std::find(kLastKeys.begin(), kLastKeys.end(), key); it != kLastKeys.end()) {
        return {2, static_cast<size_t>(it - kLastKeys.begin())};
    }
    return {1, 0};
}

// The keys of `object` in writing order. The pointers lead into `object` itself, so it must
// outlive them unchanged.
std::vector<const std::string*> OrderedKeys(const Json& object) {
    std::vector<const std::string*> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(&it.key());
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) {
        const auto ra = KeyRank(*a), rb = KeyRank(*b);
        // Keys in the middle group share one rank and fall back to byte order, where "Zoom"
        // precedes "angle". Keys of one object are unique, so no two tie and the order is fully
        // determined.
        return ra != rb ? ra < rb : *a < *b;
    });
    return keys;
}

// A scalar or key as JSON text, with non-ASCII characters kept as they are. Text that is not valid
// UTF-8 throws instead of being altered.
std::string Scalar(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::strict); }

/// Containers nested in `j`, itself included: 0 for a number, 1 for [1, 2, 3].
int Depth(const Json& j) {
    if (!j.is_structured()) return 0;
    int deepest = 0;
    for (const Json& v : j) deepest = std::max(deepest, Depth(v));
    return deepest + 1;
}

/// `j` on one line: [1, 2, 3], {"type": "BoxCollider", "size": [4, 2, 0.2]}.
void WriteInline(const Json& j, std::string& out) {
    if (j.is_array()) {
        out += '[';
        for (size_t i = 0; i < j.size(); ++i) {
            if (i) out += ", ";
            WriteInline(j[i], out);
        }
        out += ']';
    } else if (j.is_object()) {
        out += '{';
        bool first = true;
        for (const std::string* key : OrderedKeys(j)) {
            if (!first) out += ", ";
            first = false;
            out += Scalar(Json(*key));
            out += ": ";
            WriteInline(j.at(*key), out);
        }
        out += '}';
    } else {
        out += Scalar(j);
    }
}

/// Writes `j` whose line already holds `column` characters (indent and key); `indent` is the
/// line's indent and `tail` the characters that follow the value on its line (a comma).
void WriteValue(const Json& j, size_t indent, size_t column, size_t tail, bool top, std::string& out) {
    // Scalars and empty containers have nothing to break, so they stay on the line even when it
    // runs past the width.
    if (!j.is_structured() || j.empty()) {
        WriteInline(j, out);
        return;
    }
    // A document's outermost container is always spread over lines unless it is empty, however
    // short it is.
    if (!top && Depth(j) <= ContentFormat::kMaxInlineDepth) {
        std::string line;
        WriteInline(j, line);
        // The comma counts too, so a value may end exactly at kWidth only with its comma included.
        // Sizes are bytes: an accented letter in UTF-8 takes two or more.
        if (column + line.size() + tail <= ContentFormat::kWidth) {
            out += line;
            return;
        }
    }
    const std::string inner(indent + 2, ' ');
    if (j.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            const bool last = i + 1 == j.size();
            out += inner;
            WriteValue(j[i], indent + 2, indent + 2, last ? 0 : 1, false, out);
            out += last ? "\n" : ",\n";
        }
        out += std::string(indent, ' ') + "]";
        return;
    }
    out += "{\n";
    const std::vector<const std::string*> keys = OrderedKeys(j);
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool last = i + 1 == keys.size();
        const std::string prefix = inner + Scalar(Json(*keys[i])) + ": ";
        out += prefix;
        // The prefix already includes the indent: at indent 0 the key "size" makes the value start
        // at column 10 (2 + 6 + 2).
        WriteValue(j.at(*keys[i]), indent + 2, prefix.size(), last ? 0 : 1, false, out);
        out += last ? "\n" : ",\n";
    }
    out += std::string(indent, ' ') + "}";
}

bool ReadText(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > ContentFile::kMaxBytes || ec) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return !in.bad();
}

/// Replaces the file through a new file beside it, so that a failed write leaves the old text.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    // Being in the same folder keeps the rename within one file system. The ending also keeps a
    // leftover temporary file out of JsonFiles, which takes only ".json".
    const std::string temp = path + ".format-tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing brings out write errors still held in the buffer, and the check below also
        // catches a failed open. The block then closes the stream before the rename.
        out.flush();
        if (!out) {
            error = "cannot be written";
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot be replaced (" + ec.message() + ")";
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

std::string ContentFormat::Write(const Json& document) {
    std::string out;
    WriteValue(document, 0, 0, 0, true, out);
    // The final newline is part of the canonical text, so a file lacking it counts as unformatted.
    out += '\n';
    return out;
}

std::vector<std::string> ContentFormat::JsonFiles(const std::string& path, std::string& error) {
    std::vector<std::string> files;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !(fs::is_regular_file(status) || fs::is_directory(status))) {
        error = path + ": not a file or folder" + (ec ? " (" + ec.message() + ")" : "");
        return files;
    }
    // A file named directly is taken whatever its extension; the ".json" filter applies only
    // inside folders.
    if (fs::is_regular_file(status)) return {path};
    fs::recursive_directory_iterator it(path, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path().string());
    }
    // Files found before the failure are still returned, so a caller can get both a list and an
    // error. `error` is left untouched on success.
    if (ec) error = path + ": the folder cannot be read (" + ec.message() + ")";
    // Directory iteration has no specified order; sorting makes the results repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<ContentFormat::FileResult> ContentFormat::FormatPath(const std::string& path, bool checkOnly,
                                                                 std::string& error) {
    std::vector<FileResult> results;
    for (const std::string& file : JsonFiles(path, error)) {
        FileResult& r = results.emplace_back();
        r.path = file;
        std::string text;
        Json document;
        if (!ReadText(file, text)) {
            r.error = file + ": /: cannot be read (not a regular file, or over " +
                      std::to_string(ContentFile::kMaxBytes) + " bytes)";
            continue;
        }
        if (!ContentFile::Parse(text, document, r.error)) {
            r.error = file + ": " + r.error;
            continue;
        }
        const std::string canonical = Write(document);
        // Compares bytes, so differing line endings alone make a file unformatted. The flag tells
        // how the file was found: it stays false after a successful rewrite, where an empty
        // `error` marks success.
        r.formatted = canonical == text;
        if (r.formatted || checkOnly) continue;
        if (!WriteText(file, canonical, r.error)) r.error = file + ": /: " + r.error;
    }
    return results;
}

}  // namespace gb
