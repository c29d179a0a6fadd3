#pragma once

#include <cstdint>
#include <vector>

#include "engine/terrain/RectInt.hpp"

namespace gb {

/// The regions of a heightmap edited so far, each with the version it produced. Consumers (the
/// renderer, the terrain collider) remember the last version they handled and ask for what
/// changed since, so each re-uploads or refreshes only the edited samples.
class TerrainEditLog {
public:
    /// Records an edited region; the version goes up by one.
    void Add(const RectInt& region);
    /// Marks the whole map as changed (a new resolution or a whole-grid write).
    void AddAll(int columns, int rows) { Add({0, 0, columns, rows}); }

    /// The version of the latest edit; 0 before any.
    uint64_t Version() const { return version; }
    /// The regions edited after `version`, oldest first. Old entries are merged into their union
    /// once the log grows long, so the answer may cover more than was edited, never less.
    std::vector<RectInt> Since(uint64_t sinceVersion) const;
    /// The union of the regions edited after `version` (empty when nothing changed).
    RectInt UnionSince(uint64_t sinceVersion) const;

private:
    struct Entry {
        uint64_t version;  // the last version this entry covers
        RectInt region;
    };
    static constexpr size_t kMaxEntries = 64;

    uint64_t version = 0;
    std::vector<Entry> entries;
};

}  // namespace gb
