#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/media/Camera.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "render/FrameStats.hpp"
#include "render/GpuMesh.hpp"
#include "render/RenderQuality.hpp"
#include "render/ShaderProgram.hpp"

namespace gb {

class Terrain;
class Frustum;

/// Draws the 3D world: every enabled camera in depth order into its viewport, with the sky,
/// the directional light's shadow map, instanced primitives, terrains, lines, trails, particles
/// and outlines. Needs a current GL context.
class SceneRenderer {
public:
    static constexpr int kShadowMapSize = 2048;     ///< texels per side
    static constexpr float kShadowRadius = 45.0f;   ///< world units around the view covered
    static constexpr float kTerrainFineDistance = 30.0f;  ///< world units: terrain chunks farther use half the vertices

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shaders and builds the meshes; false with a reason on failure.
    bool Initialize(std::string& error);
    /// Draws the world of `engine` into a window of width × height pixels. `afterCamera` runs
    /// right after each camera's view (camera canvases are drawn there).
    void Render(Engine& engine, int width, int height, FrameStats& stats,
                const std::function<void(Camera&)>& afterCamera = {});

private:
    struct Item;
    struct TerrainGpu;
    struct Lighting;
    struct ColorVertex {
        Vec3 position;
        Vec4 color;
    };

    void Collect(Engine& engine);
    Lighting FindLighting(Engine& engine) const;
    void RenderShadows(const Lighting& light, const Vec3& focus, FrameStats& stats);
    void RenderCamera(Camera& camera, const Lighting& light, int width, int height, FrameStats& stats);
    void DrawTerrains(ShaderProgram& shader, uint32_t mask, const Frustum& seen, const Vec3& eye, FrameStats& stats);
    void SyncTerrain(Terrain& terrain);
    void BuildEffects(const Camera& camera, const Vec3& eye, uint32_t mask);
    Mat4 ViewOf(const Camera& camera, Vec3& eye) const;

    // The lit shader in three variants: shapes, ground surfaces (and the terrain), water.
    static constexpr int kLitVariants = 3, kGroundVariant = 1, kWaterVariant = 2;
    static int VariantOf(ProceduralTexture texture) {
        const int t = static_cast<int>(texture);
        return texture == ProceduralTexture::Water ? kWaterVariant : t >= 5 && t <= 10 ? kGroundVariant : 0;
    }

    std::array<ShaderProgram, kLitVariants> lit;
    ShaderProgram shadow, outline, sky, color;
    std::array<std::unique_ptr<GpuMesh>, 8> meshes;
    std::array<std::vector<MeshInstance>, 8> batches;  // one pass's visible instances, per mesh
    std::array<std::vector<MeshInstance>, 8> outlineBatches;  // a camera's visible outlines, per mesh
    // A camera's visible instances: opaque and transparent, per lit variant, per mesh.
    std::array<std::array<std::array<std::vector<MeshInstance>, 8>, kLitVariants>, 2> cameraBatches;
    std::vector<Item> items;
    uint64_t lastObserved = 0;  // the Transform::Observe() stamp the items were collected at
    std::vector<Item> outlines;
    std::map<const Terrain*, std::unique_ptr<TerrainGpu>> terrains;
    std::vector<const Terrain*> liveTerrains;
    std::vector<ColorVertex> effects;
    GLuint skyVao = 0, skyVbo = 0;
    GLuint colorVao = 0, colorVbo = 0;
    size_t colorCapacity = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    Mat4 lightViewProj{1.0f};
    bool shadowsReady = false;
    float farGroundHeight = 0.0f;  // world units: the plain the sky draws past the site
};

}  // namespace gb
