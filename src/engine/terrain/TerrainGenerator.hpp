#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/terrain/TerrainData.hpp"

namespace gb {

/// Builds a terrain data set from the description a scene or level file gives inline:
///
///     {"heightmapResolution": 129, "size": [200, 30, 200], "height": 0.1,
///      "noise": {"seed": 7, "amplitude": 0.01, "scale": 25},
///      "hills": [{"center": [60, 80], "radius": 20, "height": 0.15}],
///      "flats": [{"min": [0, 90], "max": [200, 100], "height": 0.1}],
///      "layers": [{"texture": "Grass", "tint": "#5a8f3a", "tileSize": [15, 15]}],
///      "paint": [{"layer": 1, "center": [60, 80], "radius": 25, "edge": 6},
///                {"layer": 2, "min": [0, 90], "max": [200, 100]}],
///      "alphamapResolution": 64, "detailResolution": 64, "thickness": 1,
///      "grass": {"amount": 0.5, "speed": 0.5, "strength": 0.5, "tint": "#b39980"},
///      "trees": [{"prefab": "Tree", "bendFactor": 0, "positions": [[20, 30]]}]}
///
/// Every key is optional. Positions are world x and z relative to the terrain's corner; heights
/// are normalised (0..1 of size y). Hills are smooth bumps added on top of the base height and
/// noise (a negative height digs a pit); flats, applied last in order, set a rectangle to one
/// height (roads, pads, parking areas). Paint entries blend texture layers over a circle or a
/// rectangle, in order, fading over `edge` metres (default 2) at the border.
class TerrainGenerator {
public:
    /// The data set the description asks for, or nullptr with the reason in `error`, prefixed
    /// by the JSON pointer of the offending key ("/hills/0/radius: expected a number above 0, found a string").
    static std::shared_ptr<TerrainData> Build(const Json& description, LoadContext& context, std::string& error);
};

}  // namespace gb
