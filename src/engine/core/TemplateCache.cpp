#include "engine/core/TemplateCache.hpp"

#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"

namespace gb {
namespace fs = std::filesystem;

TemplateCache::Slot& TemplateCache::Find(const ContentPaths& paths, std::string_view name) {
    if (auto it = entries.find(name); it != entries.end()) return *it->second;
    auto slot = std::make_unique<Slot>();
    // A template name is a file name inside the content folder, never a way out of it.
    if (!name.empty() && name.find("..") == std::string_view::npos && name.front() != '/') {
        const std::string path = paths.PrefabPath(name);
        std::error_code ec;  // a name too long for the file system is simply not there
        if (fs::exists(path, ec)) {
            slot->entry.exists = true;
            slot->entry.shown = fs::path(path).parent_path().filename().string() + "/" + std::string(name) + ".json";
            slot->path = path;
        }
    }
    return *entries.emplace(std::string(name), std::move(slot)).first->second;
}

const TemplateCache::Entry& TemplateCache::Get(const ContentPaths& paths, std::string_view name) {
    Slot& slot = Find(paths, name);
    if (slot.entry.exists && !slot.read) {
        slot.read = true;
        ++parses;
        SceneBuilder::ReadJson(slot.path, slot.entry.shown, slot.entry.json, slot.entry.error);
    }
    return slot.entry;
}

void TemplateCache::Clear() {
    entries.clear();
    parses = 0;
}

}  // namespace gb
