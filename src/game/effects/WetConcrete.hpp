#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/terrain/Grid.hpp"
#include "engine/terrain/RectInt.hpp"

namespace gb {

class MeshRenderer;
class Terrain;
class TerrainData;

/// Fresh concrete reads darker until it sets. On an object with a terrain, every blend-map texel
/// of the dry layer `dryLayer` under a height edit (the pour raising the bed) turns to the wet
/// layer `wetLayer` and back over `setSeconds`. On a shape, its renderers (this object's and its
/// children's) show `wetColor` while the object rises, grows or moves (a wall coming out of its
/// form) and blend back to their own colours over `setSeconds` once it stops.
class WetConcrete final : public Behaviour {
public:
    float setSeconds = 20.0f;                      ///< from the last pour to dry concrete
    Color wetColor{0.45f, 0.44f, 0.42f, 1.0f};     ///< a shape's colour while fresh
    int wetLayer = -1;                             ///< terrain: the fresh concrete's layer
    int dryLayer = -1;                             ///< terrain: the set concrete's layer
    /// Seconds between updates of a terrain's blend map.
    static constexpr float kTerrainStep = 0.25f;

    void Start() override;
    void Update() override;

    /// 1 fresh … 0 set: a shape's wetness, or the wettest texel of a terrain.
    float Wetness() const;

private:
    void UpdateShape(float dt);
    void UpdateTerrain(Terrain& terrain, float dt);

    // Shape.
    std::vector<MeshRenderer*> renderers;
    std::vector<Color> dryColors;
    Vec3 lastPosition{0.0f}, lastScale{0.0f};
    float shapeWetness = 0.0f;
    // Terrain: wetness per blend-map texel, and the edit version already seen.
    std::shared_ptr<TerrainData> data;
    uint64_t seenVersion = 0;
    Grid<float> wetness;
    RectInt wetBox;  // the texels still drying
    float sinceStep = 0.0f;
};

}  // namespace gb
