#pragma once

#include <memory>
#include <vector>

#include "engine/terrain/TerrainData.hpp"

namespace gb {

class Terrain;

/// Makes the private copy of a terrain's data set that sculpting tools edit, so that the
/// authored data stays untouched and a reload starts again from it. Grids and records are new;
/// the textures and templates the records name stay shared.
class TerrainDataCloner {
public:
    /// A full copy of `source`: resolutions and size first, then every grid, then the trees.
    /// The detail resolution per patch of the copy is always 16.
    static std::shared_ptr<TerrainData> Clone(const TerrainData& source);

    /// Gives `terrain` a copy of the data set it holds now, and its collider (on the same
    /// object) the same copy, so that drawing and collision edit one data set.
    static void CloneInto(Terrain& terrain);

    /// Detail resolution per patch of every copy.
    static constexpr int kDetailResolutionPerPatch = 16;

private:
    static std::vector<DetailPrototype> CloneDetailPrototypes(const std::vector<DetailPrototype>& source);
    static std::vector<SplatPrototype> CloneSplatPrototypes(const std::vector<SplatPrototype>& source);
    static std::vector<TreePrototype> CloneTreePrototypes(const std::vector<TreePrototype>& source);
    static std::vector<TreeInstance> CloneTreeInstances(const std::vector<TreeInstance>& source);
};

}  // namespace gb
