#include "engine/terrain/TerrainEditLog.hpp"

namespace gb {

void TerrainEditLog::Add(const RectInt& region) {
    ++version;
    if (region.IsEmpty()) return;
    entries.push_back({version, region});
    if (entries.size() > kMaxEntries) {
        // Fold the older half into one entry carrying its newest version: a consumer behind any
        // of them gets their union, which covers everything it missed.
        const size_t half = entries.size() / 2;
        Entry merged{entries[half - 1].version, {}};
        for (size_t i = 0; i < half; ++i) merged.region = merged.region.Union(entries[i].region);
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(half));
        entries.insert(entries.begin(), merged);
    }
}

std::vector<RectInt> TerrainEditLog::Since(uint64_t sinceVersion) const {
    std::vector<RectInt> out;
    for (const Entry& e : entries) {
        if (e.version > sinceVersion) out.push_back(e.region);
    }
    return out;
}

RectInt TerrainEditLog::UnionSince(uint64_t sinceVersion) const {
    RectInt out;
    for (const Entry& e : entries) {
        if (e.version > sinceVersion) out = out.Union(e.region);
    }
    return out;
}

}  // namespace gb
