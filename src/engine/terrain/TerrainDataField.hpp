#pragma once

// Lets a component hold a terrain data set as a field. In a content file the data set is
// described inline (see TerrainGenerator); copying the component shares the data set, as every
// user of an asset does — a level that edits its terrain clones the data set first.

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/terrain/TerrainData.hpp"
#include "engine/terrain/TerrainGenerator.hpp"

namespace gb {

template <>
struct FieldTraits<std::shared_ptr<TerrainData>> {
    static std::string Name() { return "terrain data"; }
    static bool Read(const Json& j, std::shared_ptr<TerrainData>& v, LoadContext& ctx, std::string& err) {
        if (j.is_null()) return v = nullptr, true;
        auto data = TerrainGenerator::Build(j, ctx, err);
        if (!data) return false;
        v = std::move(data);
        return true;
    }
    static Json Write(const std::shared_ptr<TerrainData>& v) {
        if (!v) return nullptr;
        return {{"heightmapResolution", v->HeightmapResolution()}, {"size", FieldTraits<Vec3>::Write(v->Size())}};
    }
    static void Remap(std::shared_ptr<TerrainData>&, const CopyMap&) {}
};

}  // namespace gb
