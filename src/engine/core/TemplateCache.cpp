#include "engine/core/TemplateCache.hpp"

#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"

namespace gb {
namespace fs = std::filesystem;

const TemplateCache::Entry& TemplateCache::Get(const ContentPaths& paths, std::string_view name) {
    if (auto it = entries.find(name); it != entries.end()) return *it->second;
    auto entry = std::make_unique<Entry>();
    // A template name is a file name inside the content folder, never a way out of it.
    if (!name.empty() && name.find("..") == std::string_view::npos && name.front() != '/') {
        const std::string path = paths.PrefabPath(name);
        std::error_code ec;  // a name too long for the file system is simply not there
        if (fs::exists(path, ec)) {
            entry->exists = true;
            entry->shown = fs::path(path).parent_path().filename().string() + "/" + std::string(name) + ".json";
            ++parses;
            SceneBuilder::ReadJson(path, entry->shown, entry->json, entry->error);
        }
    }
    return *entries.emplace(std::string(name), std::move(entry)).first->second;
}

void TemplateCache::Clear() {
    entries.clear();
    parses = 0;
}

}  // namespace gb
