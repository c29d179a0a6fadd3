#include "engine/core/ContentFile.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace gb {
namespace {

namespace fs = std::filesystem;

std::string EscapeKey(const std::string& key) {
    std::string out;
    for (const char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

/// Follows the parser through the document to name where a key repeats.
class DuplicateKeyFinder {
public:
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start: frames.emplace_back().array = false; break;
            case Json::parse_event_t::array_start: frames.emplace_back().array = true; break;
            case Json::parse_event_t::key: {
                Frame& top = frames.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second && pointer.empty()) pointer = Pointer();
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                frames.pop_back();
                ElementDone();
                break;
            case Json::parse_event_t::value: ElementDone(); break;
        }
        return true;
    }

    /// Where the first repeated key is ("" when none).
    std::string pointer;

private:
    struct Frame {
        bool array = false;
        size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    void ElementDone() {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
    }
    std::string Pointer() const {
        std::string out;
        for (const Frame& f : frames) {
            out += '/';
            out += f.array ? std::to_string(f.index) : EscapeKey(f.key);
        }
        return out;
    }

    std::vector<Frame> frames;
};

/// The line of the first place `token` appears in `text`, or 0.
size_t LineOf(const std::string& text, const std::string& token) {
    const size_t at = token.empty() ? std::string::npos : text.find(token);
    if (at == std::string::npos) return 0;
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

bool ContentFile::Parse(const std::string& text, Json& out, std::string& error) {
    DuplicateKeyFinder finder;
    try {
        out = Json::parse(text, std::ref(finder));
    } catch (const Json::exception& e) {
        // Parse errors and numbers too large for a double ("1e400") alike.
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        if (const size_t q = what.find('\''); q != std::string::npos && e.id == 406) {
            const size_t end = what.find('\'', q + 1);
            if (const size_t line = LineOf(text, what.substr(q + 1, end - q - 1)); line > 0) {
                what += " at line " + std::to_string(line);
            }
        }
        error = "/: " + what;
        return false;
    }
    if (!finder.pointer.empty()) {
        error = finder.pointer + ": the key is given twice in one object";
        return false;
    }
    return true;
}

bool ContentFile::Read(const std::string& path, const std::string& displayName, Json& out, std::string& error) {
    auto fail = [&](const std::string& reason) {
        error = displayName + ": /: " + reason;
        return false;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);  // follows links: the target counts
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    if (!fs::is_regular_file(status)) return fail("cannot be read (not a regular file)");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    if (size > kMaxBytes) {
        return fail("is " + std::to_string(size) + " bytes; a content file is at most " + std::to_string(kMaxBytes) +
                    " bytes");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    text.resize(static_cast<size_t>(in.gcount()));
    if (!Parse(text, out, error)) {
        error = displayName + ": " + error;
        return false;
    }
    return true;
}

}  // namespace gb
