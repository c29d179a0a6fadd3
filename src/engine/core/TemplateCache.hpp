#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflection.hpp"

namespace gb {

struct ContentPaths;

/// The template files of one load, each found, read and parsed once however many copies the
/// load makes. The engine clears it before every scene load, so an edited file is read again.
class TemplateCache {
public:
    /// One template file: its parsed text, or why it could not be read.
    struct Entry {
        bool exists = false;
        Json json;
        std::string shown;  ///< "prefabs/Fence.json"
        std::string error;  ///< "prefabs/Fence.json: /: reason" when it cannot be read or parsed
    };

    /// The template `name` (a file under prefabs/ or levels/), read and parsed. Never null;
    /// `exists` is false for an unknown or unsafe name.
    const Entry& Get(const ContentPaths& paths, std::string_view name);
    /// Whether the template `name` exists, without reading it (a field naming a template is
    /// checked this way; the file is read when a copy is made).
    bool Exists(const ContentPaths& paths, std::string_view name) { return Find(paths, name).entry.exists; }
    /// Files read and parsed since the last Clear().
    int Parses() const { return parses; }
    void Clear();

private:
    struct Slot {
        Entry entry;
        std::string path;
        bool read = false;
    };
    /// The slot of `name`, looked up on the disk once; not read yet.
    Slot& Find(const ContentPaths& paths, std::string_view name);

    std::map<std::string, std::unique_ptr<Slot>, std::less<>> entries;
    int parses = 0;
};

}  // namespace gb
