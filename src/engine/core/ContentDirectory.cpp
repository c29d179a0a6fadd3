/*
 * Falls through its sources until one gives a non-empty string; nothing is cached, so a changed
 * override or environment variable takes effect on the next call.
 */
#include "engine/core/ContentDirectory.hpp"

#include <cstdlib>
#include <filesystem>

namespace gb {
namespace {

namespace fs = std::filesystem;

std::string& Override() {
    static std::string dir;
    return dir;
}

/// The content installed with the running program, or "".
std::string InstalledContent() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path bin = exe.parent_path();
    for (const fs::path& candidate : {bin / "content", bin / ".." / "share" / "groundbreak" / "content"}) {
        // A candidate counts when it holds a "scenes" folder. For a program in /opt/g/bin the
        // second one normalises to /opt/g/share/groundbreak/content.
        if (fs::is_directory(candidate / "scenes", ec)) return candidate.lexically_normal().string();
    }
    return "";
}

}  // namespace

void SetContentDirectory(std::string dir) { Override() = std::move(dir); }

std::string ContentDirectory() {
    if (!Override().empty()) return Override();
    if (const char* dir = std::getenv("GROUNDBREAK_CONTENT_DIR"); dir && *dir) return dir;
    if (std::string installed = InstalledContent(); !installed.empty()) return installed;
    return GB_CONTENT_DIR;
}

}  // namespace gb
