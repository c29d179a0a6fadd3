#pragma once

// The plain records a terrain data set lists. They are small value types copied field by field,
// so they share one header rather than one each.

#include "engine/core/Math.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/terrain/TerrainTexture.hpp"

namespace gb {

/// How a detail layer is drawn.
enum class DetailRenderMode { GrassBillboard, VertexLit, Grass };
GB_ENUM(DetailRenderMode, {"GrassBillboard", DetailRenderMode::GrassBillboard},
        {"VertexLit", DetailRenderMode::VertexLit}, {"Grass", DetailRenderMode::Grass});

/// One kind of detail (grass tufts, small plants): its look and size range.
struct DetailPrototype {
    float bendFactor = 0.1f;
    Color dryColor{0.80f, 0.74f, 0.40f, 1.0f};
    Color healthyColor{0.26f, 0.98f, 0.16f, 1.0f};
    float maxHeight = 2.0f;  ///< world units
    float maxWidth = 2.0f;   ///< world units
    float minHeight = 1.0f;  ///< world units
    float minWidth = 1.0f;   ///< world units
    float noiseSpread = 0.1f;
    Prefab prototype;               ///< the mesh object, when `usePrototypeMesh`
    TerrainTextureRef prototypeTexture;  ///< the texture, shared between copies
    DetailRenderMode renderMode = DetailRenderMode::GrassBillboard;
    bool usePrototypeMesh = false;

    bool operator==(const DetailPrototype&) const = default;
};

/// One texture layer of the blend map.
struct SplatPrototype {
    float metallic = 0.0f;
    TerrainTextureRef normalMap;  ///< shared between copies
    float smoothness = 0.0f;
    Color specular = Color::Black();
    TerrainTextureRef texture;  ///< shared between copies
    Vec2 tileOffset{0.0f};      ///< world units
    Vec2 tileSize{15.0f};       ///< world units

    bool operator==(const SplatPrototype&) const = default;
};

/// One kind of tree.
struct TreePrototype {
    float bendFactor = 0.0f;
    Prefab prefab;  ///< the tree's template object

    bool operator==(const TreePrototype&) const = default;
};

/// One placed tree.
struct TreeInstance {
    Vec3 position{0.0f};  ///< normalised to the terrain size, 0..1 on each axis
    float widthScale = 1.0f;
    float heightScale = 1.0f;
    float rotation = 0.0f;  ///< radians about the up axis
    Color color = Color::White();
    Color lightmapColor = Color::White();
    int prototypeIndex = 0;

    bool operator==(const TreeInstance&) const = default;
};

}  // namespace gb
