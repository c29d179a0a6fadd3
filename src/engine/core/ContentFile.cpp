#include "engine/core/ContentFile.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/ContentReader.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

/// Builds the document as the parser reads it and names the first key given twice in one
/// object, which the parser alone would let the last value win silently.
class DocumentBuilder {
public:
    explicit DocumentBuilder(Json& root) : root(root) {}

    bool null() { return Place(nullptr), true; }
    bool boolean(bool v) { return Place(v), true; }
    bool number_integer(Json::number_integer_t v) { return Place(v), true; }
    bool number_unsigned(Json::number_unsigned_t v) { return Place(v), true; }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Place(v), true; }
    bool string(Json::string_t& v) { return Place(std::move(v)), true; }
    bool binary(Json::binary_t& v) { return Place(Json::binary(std::move(v))), true; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return frames.pop_back(), true; }
    bool end_array() { return frames.pop_back(), true; }
    bool key(Json::string_t& k) {
        Frame& top = frames.back();
        auto [it, added] = top.container->get_ref<Json::object_t&>().try_emplace(std::move(k));
        top.key = &it->first;
        top.slot = &it->second;
        if (!added && pointer.empty()) pointer = Pointer();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception& e) { throw e; }

    /// Where the first repeated key is ("" when none).
    std::string pointer;
    /// Where the lists and objects first nest deeper than ContentFile::kMaxDepth ("" when never).
    std::string tooDeep;

private:
    struct Frame {
        Json* container;
        const std::string* key = nullptr;  // objects: the key being read
        Json* slot = nullptr;              // objects: its value
    };

    /// Puts a value where the document is at: the root, the next array element or the value of
    /// the key just read (a repeated key's last value wins). Returns where it went.
    Json* Place(Json value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& top = frames.back();
        if (top.container->is_array()) {
            auto& list = top.container->get_ref<Json::array_t&>();
            list.push_back(std::move(value));
            return &list.back();
        }
        *top.slot = std::move(value);
        return top.slot;
    }
    // Containers of open frames hold still: only the innermost one grows. Nesting past the cap
    // stops the parse, before a deep document can exhaust the stack of whatever walks it.
    bool Open(Json empty) {
        if (frames.size() >= ContentFile::kMaxDepth) {
            tooDeep = Pointer();
            return false;
        }
        frames.push_back({Place(std::move(empty))});
        return true;
    }

    std::string Pointer() const {
        std::string out;
        for (const Frame& f : frames) {
            out += '/';
            out += f.container->is_array() ? std::to_string(f.container->size() - 1) : EscapePointerKey(*f.key);
        }
        return out;
    }

    Json& root;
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
    Json document;
    DocumentBuilder builder(document);
    try {
        Json::sax_parse(text, &builder);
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
    if (!builder.tooDeep.empty()) {
        error = (builder.tooDeep.size() <= 80 ? builder.tooDeep : "/") + ": lists and objects nest more than " + std::to_string(ContentFile::kMaxDepth) + " deep";
        return false;
    }
    if (!builder.pointer.empty()) {
        error = builder.pointer + ": the key is given twice in one object";
        return false;
    }
    out = std::move(document);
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
