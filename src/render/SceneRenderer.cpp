/*
 * Draws the scene with OpenGL, once per camera, from a list of shapes gathered once per frame.
 * Render first runs Collect, which refreshes the items, outlines and terrain buffers, then picks
 * one sun, fills the shadow map and calls RenderCamera for each camera. The shadow pass comes
 * before the cameras because it leaves behind lightViewProj and the depth texture that the lit
 * shaders read. Within a camera, culling and batching finish before the GL work starts, and the
 * passes run from opaque shapes through terrain, sky and outlines to blended shapes and effects.
 * Initialize must have succeeded before the first Render.
 */
#include "render/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/media/CameraShake.hpp"
#include "engine/media/Light.hpp"
#include "engine/media/LineRenderer.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/media/Outline.hpp"
#include "engine/media/ParticleSystem.hpp"
#include "engine/media/RenderList.hpp"
#include "engine/media/RenderSettings.hpp"
#include "engine/media/TrailRenderer.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "render/DriverClock.hpp"
#include "render/Frustum.hpp"
#include "render/PrimitiveMeshBuilder.hpp"
#include "render/ShaderSources.hpp"
#include "render/TerrainMeshBuilder.hpp"

namespace gb {

// One shape ready to batch. Mesh and variant are used directly as array indices, and source tells
// Collect whether the model and bounds kept from the last frame still belong to the same renderer.
struct SceneRenderer::Item {
    int mesh = 0;
    int variant = 0;  // which lit shader draws it
    int layer = 0;
    bool castShadows = true;
    bool transparent = false;
    MeshInstance instance;
    Vec4 bounds{0.0f};  // world sphere: centre, radius
    ObjectId source;    // the renderer it was made from
};

// The GPU side of one terrain. The vertices also stay on the CPU so that an edit can rewrite a few
// rows and upload just those. The three versions record which state of the TerrainData was last
// uploaded; SyncTerrain compares them with the current ones. The destructor calls GL, so the
// context must be current when an entry is erased.
struct SceneRenderer::TerrainGpu {
    GpuMesh mesh;
    MeshData cpu;
    std::vector<TerrainMeshBuilder::Chunk> chunks;
    GLuint splat = 0;
    uint64_t layoutVersion = 0;
    uint64_t heightVersion = 0;
    uint64_t alphaVersion = 0;
    bool built = false;
    ~TerrainGpu() {
        if (splat) glDeleteTextures(1, &splat);
    }
};

// The one directional light a frame is drawn with. These defaults apply when the scene has no such
// light: a slightly warm sun without shadows. toLight points from the scene towards the light.
struct SceneRenderer::Lighting {
    Vec3 toLight{0.3f, 0.8f, -0.4f};
    Vec3 color{1.0f, 0.96f, 0.9f};
    bool shadows = false;
};

namespace {

// Colours for the four ground layers, used where a layer has no texture of its own. The order must
// match kPaletteSurfaces, as DrawTerrains reads both with the same index.
constexpr float kGroundPalette[4][3] = {
    {0.74f, 0.64f, 0.46f},  // sand
    {0.36f, 0.55f, 0.25f},  // grass
    {0.45f, 0.33f, 0.22f},  // soil
    {0.22f, 0.22f, 0.24f},  // asphalt
};

// The surface the shader draws for a terrain layer, by the name of its texture; layers without
// one take the palette's order.
struct SurfaceName {
    const char* name;
    ProceduralTexture surface;
};
constexpr SurfaceName kSurfaceNames[] = {
    {"Sand", ProceduralTexture::Sand},       {"Soil", ProceduralTexture::Soil},
    {"Dirt", ProceduralTexture::Soil},       {"Mud", ProceduralTexture::Soil},
    {"Grass", ProceduralTexture::Grass},     {"Gravel", ProceduralTexture::Gravel},
    {"Asphalt", ProceduralTexture::Asphalt}, {"Road", ProceduralTexture::Asphalt},
    {"Concrete", ProceduralTexture::Asphalt}, {"WetConcrete", ProceduralTexture::Asphalt},
};
constexpr ProceduralTexture kPaletteSurfaces[4] = {ProceduralTexture::Sand, ProceduralTexture::Grass,
                                                   ProceduralTexture::Soil, ProceduralTexture::Asphalt};

// The whole name must match, including case: "Road" gives Asphalt, while "road" gives the
// fallback.
ProceduralTexture SurfaceOf(const std::string& name, ProceduralTexture fallback) {
    for (const SurfaceName& s : kSurfaceNames)
        if (name == s.name) return s.surface;
    return fallback;
}

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
Vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

SceneRenderer::SceneRenderer() = default;

// Calls GL directly, so the context must still be current. Handles that were never created are 0
// and are skipped, which lets this run after an Initialize that stopped halfway.
SceneRenderer::~SceneRenderer() {
    terrains.clear();
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
    if (skyVbo) glDeleteBuffers(1, &skyVbo);
    if (skyVao) glDeleteVertexArrays(1, &skyVao);
    if (colorVbo) glDeleteBuffers(1, &colorVbo);
    if (colorVao) glDeleteVertexArrays(1, &colorVao);
}

// Stops at the first shader that fails and puts its name in front of the error text. An incomplete
// shadow framebuffer is not a failure: it only leaves shadowsReady false, and the scene is drawn
// without shadows.
bool SceneRenderer::Initialize(std::string& error) {
    const std::string sky = std::string(shaders::kHeader) + shaders::kSkyFunctions;
    // The lit variants share one fragment source and differ in the GROUND and WATER defines. These
    // are placed ahead of the code they switch, after the header.
    for (int v = 0; v < kLitVariants; ++v) {
        const std::string source = std::string(shaders::kHeader) + (v == kGroundVariant ? "#define GROUND 1\n" : "#define GROUND 0\n") +
                                   (v == kWaterVariant ? "#define WATER 1\n" : "#define WATER 0\n") + shaders::kSkyFunctions +
                                   shaders::kLitFragment;
        if (!lit[v].Create(shaders::kLitVertex, source.c_str(), error)) return error = "lit " + error, false;
    }
    if (!shadow.Create(shaders::kShadowVertex, shaders::kShadowFragment, error)) return error = "shadow " + error, false;
    if (!outline.Create(shaders::kOutlineVertex, shaders::kOutlineFragment, error)) return error = "outline " + error, false;
    if (!this->sky.Create(shaders::kSkyVertex, (sky + shaders::kSkyFragment).c_str(), error)) return error = "sky " + error, false;
    if (!color.Create(shaders::kColorVertex, shaders::kColorFragment, error)) return error = "colour " + error, false;
    // A mesh is stored at the number of its PrimitiveMesh value, so an item's mesh field finds it
    // without a lookup.
    for (int i = 0; i < int(meshes.size()); ++i) {
        meshes[i] = std::make_unique<GpuMesh>();
        meshes[i]->Upload(PrimitiveMeshBuilder::Build(static_cast<PrimitiveMesh>(i)));
    }

    // One triangle that covers the whole screen. Its long edge runs from (3, -1) to (-1, 3) and
    // passes through (1, 1), so the square from -1 to 1 lies inside it, with no diagonal seam as
    // two triangles would have.
    const float tri[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &skyVbo);
    glBindVertexArray(skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    // Only the vertex layout is recorded here. The buffer gets its storage in RenderCamera, when
    // the number of effect vertices is known.
    glGenVertexArrays(1, &colorVao);
    glGenBuffers(1, &colorVbo);
    glBindVertexArray(colorVao);
    glBindBuffer(GL_ARRAY_BUFFER, colorVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), (void*)offsetof(ColorVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), (void*)offsetof(ColorVertex, color));
    glBindVertexArray(0);

    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Compared and filtered by the sampler: each tap is already a soft 2 × 2 blend.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A lookup returns the result of comparing a reference depth with the stored one, not the
    // depth itself. With GL_LEQUAL a point no farther from the light than the stored surface
    // counts as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth but no colour attachment, so drawing to and reading from colour
    // are switched off; otherwise some drivers would report it incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowsReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Rebuilds the frame's lists: shapes, outlines and live terrains. Shapes reuse last frame's slots,
// while outlines are made afresh. It must run before the shadow and camera passes, which read
// these lists without checking that the objects still exist.
void SceneRenderer::Collect(Engine& engine) {
    outlines.clear();
    // The list is kept from frame to frame: a shape made from the same renderer as last frame,
    // whose transform chain nobody wrote since, keeps its model and bounds; nothing is
    // reallocated while the scene keeps its shapes.
    const uint64_t observed = Transform::Observe();
    // The walk waits on memory, not on arithmetic: each renderer, its object and its transform
    // sit apart on the heap, and the driver's own work between frames leaves them out of the
    // caches. The list knows all three of each entry, so they are asked for a few entries ahead.
    constexpr size_t kReadAhead = 8;
    const std::vector<RenderList::Entry>& entries = RenderList::Of(engine).Entries();
    const size_t count = entries.size();
    // The list grows up front so that every entry has a slot, and is cut to the number really used
    // after the walk.
    if (items.size() < count) items.resize(count);
    size_t n = 0;
    for (size_t e = 0; e < count; ++e) {
        if (e + kReadAhead < count) {
            const RenderList::Entry& ahead = entries[e + kReadAhead];
            __builtin_prefetch(ahead.renderer);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead.renderer) + 64);
            __builtin_prefetch(&ahead.object->layer);
            ahead.transform->ReadAhead();
        }
        const MeshRenderer& r = *entries[e].renderer;
        // Skipping leaves n where it is, so later shapes move down one slot. Their ids then no
        // longer match the slot's source, and their matrices are computed again.
        if (r.IsDestroyPending()) continue;
        Item& it = items[n];
        const Transform& t = *entries[e].transform;
        // The slot is reused when it holds the same renderer and nothing in the transform chain
        // was stamped after the last Collect. The id check covers shapes that moved to another
        // slot; the stamp check covers shapes that moved in the world.
        if (it.source != r.Id() || t.ChainStamp() > lastObserved) {
            it.source = r.Id();
            it.instance.model = t.LocalToWorldMatrix();
            it.bounds = Frustum::UnitCubeBounds(it.instance.model);
        }
        // The fields below are copied each frame even for a reused slot, because a change of
        // colour, texture or layer does not show in the transform's stamp.
        it.mesh = static_cast<int>(r.mesh);
        it.layer = entries[e].object->layer;
        it.castShadows = r.castShadows;
        // Anything below almost full opacity goes to the blended pass and stops casting a shadow.
        // An alpha of 1.0 is opaque; 0.5 is blended.
        it.transparent = r.color.a < 0.999f;
        it.instance.color = Rgba(r.color);
        // The fourth component is not a colour: it carries whether the shape receives shadows, as
        // 1 or 0.
        it.instance.emission = {r.emission.r, r.emission.g, r.emission.b, r.receiveShadows ? 1.0f : 0.0f};
        it.instance.texture = {r.textureScale.x, r.textureScale.y, r.textureOffset.x, r.textureOffset.y};
        it.instance.misc = {float(static_cast<int>(r.texture)), 0.0f, 0.0f, 0.0f};
        it.variant = VariantOf(r.texture);
        ++n;
    }
    items.resize(n);
    // Takes the value read before the walk, not a newer one, so that a transform written since
    // then still counts as changed in the next frame.
    lastObserved = observed;
    // An outline covers the enabled renderers of its object and the objects below it. Each gets an
    // item of its own with the outline's colour, its own layer, and the width in misc.y, which
    // RenderCamera later scales to the screen.
    for (Outline* o : engine.FindObjectsOfType<Outline>()) {
        if (o->width <= 0.0f) continue;
        for (MeshRenderer* r : o->GetGameObject().GetComponentsInChildren<MeshRenderer>()) {
            if (!r->IsEnabled()) continue;
            Item it;
            it.mesh = static_cast<int>(r->mesh);
            it.layer = r->GetGameObject().layer;
            it.instance.model = r->GetGameObject().GetTransform().LocalToWorldMatrix();
            it.instance.color = Rgba(o->color);
            it.instance.misc = {0.0f, o->width, 0.0f, 0.0f};
            it.bounds = Frustum::UnitCubeBounds(it.instance.model);
            outlines.push_back(it);
        }
    }
    liveTerrains.clear();
    // Starts at 0, so terrains above that height do not raise it. With terrains at y = 2 and y =
    // -3 the result is -4 after the step below; with none it is -1.
    farGroundHeight = 0.0f;
    for (Terrain* t : engine.FindObjectsOfType<Terrain>()) {
        if (!t->terrainData) continue;
        SyncTerrain(*t);
        liveTerrains.push_back(t);
        farGroundHeight = std::min(farGroundHeight, t->GetPosition().y);
    }
    farGroundHeight -= 1.0f;  // below every site's own ground
    // Terrains not found this frame lose their GPU data here. The map is keyed by address, so a
    // stale entry could otherwise be taken for a new terrain allocated at the same place.
    for (auto it = terrains.begin(); it != terrains.end();) {
        if (std::find(liveTerrains.begin(), liveTerrains.end(), it->first) == liveTerrains.end()) it = terrains.erase(it);
        else ++it;
    }
}

// Brings the GPU copy up to date with the least work that will do: a full build for a new layout,
// a few vertex rows for height edits, and a new splat texture for edits of the layer weights. When
// no version differs, nothing is uploaded.
void SceneRenderer::SyncTerrain(Terrain& terrain) {
    const TerrainData& data = *terrain.terrainData;
    auto& slot = terrains[&terrain];
    if (!slot) slot = std::make_unique<TerrainGpu>();
    TerrainGpu& gpu = *slot;
    // A data set swapped for a clone reads as a new layout too: its edit log starts afresh.
    const bool rebuild = !gpu.built || gpu.layoutVersion != data.LayoutVersion() ||
                         gpu.heightVersion > data.HeightEdits().Version() ||
                         gpu.cpu.vertices.size() != size_t(TerrainMeshBuilder::Side(data)) * TerrainMeshBuilder::Side(data);
    if (rebuild) {
        gpu.cpu = TerrainMeshBuilder::Build(data);
        gpu.chunks = TerrainMeshBuilder::Chunks(TerrainMeshBuilder::Side(data));
        gpu.mesh.Upload(gpu.cpu, true);
        gpu.layoutVersion = data.LayoutVersion();
        gpu.heightVersion = data.HeightEdits().Version();
        // A value the edit log is not expected to reach, so the comparison further down fails and
        // the splat texture is uploaded along with the new mesh.
        gpu.alphaVersion = ~uint64_t(0);
        gpu.built = true;
    } else if (gpu.heightVersion != data.HeightEdits().Version()) {
        // Each edited region is widened to whole vertex rows, which lie next to one another in the
        // buffer. With 65 vertices to a side, rows 10 to 12 become 195 vertices starting at vertex
        // 650.
        for (const RectInt& region : data.HeightEdits().Since(gpu.heightVersion)) {
            const auto rows = TerrainMeshBuilder::Update(data, region, gpu.cpu);
            if (rows.IsEmpty()) continue;
            const size_t side = size_t(TerrainMeshBuilder::Side(data));
            gpu.mesh.UpdateVertices(size_t(rows.first) * side, size_t(rows.last - rows.first + 1) * side,
                                    gpu.cpu.vertices.data() + size_t(rows.first) * side);
        }
        gpu.heightVersion = data.HeightEdits().Version();
    }
    if (gpu.alphaVersion != data.AlphamapEdits().Version()) {
        const int res = data.AlphamapResolution();
        const int layers = data.AlphamapLayers();
        // One RGBA texel per sample holds the weights of the first four layers; further layers are
        // not uploaded. Texels start at zero, so layers that do not exist weigh nothing.
        std::vector<uint8_t> texels(size_t(res) * size_t(res) * 4, 0);
        auto weights = layers > 0 ? data.GetAlphamaps(0, 0, res, res) : std::nullopt;
        for (int y = 0; y < res; ++y) {
            for (int x = 0; x < res; ++x) {
                uint8_t* t = &texels[(size_t(y) * size_t(res) + size_t(x)) * 4];
                if (!weights) {
                    // Without weights the first layer covers the terrain completely.
                    t[0] = 255;
                    continue;
                }
                // Weights are clamped to 0..1 and rounded to the nearest byte: 0.5 becomes 127.5,
                // and adding 0.5 before the cast gives 128.
                for (int l = 0; l < std::min(layers, 4); ++l)
                    t[l] = uint8_t(std::clamp(weights->At(y, x, l), 0.0f, 1.0f) * 255.0f + 0.5f);
            }
        }
        DriverClock::Scope driver;
        if (!gpu.splat) glGenTextures(1, &gpu.splat);
        glBindTexture(GL_TEXTURE_2D, gpu.splat);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, res, res, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.alphaVersion = data.AlphamapEdits().Version();
    }
}

// Picks the directional light with the highest intensity. Since best starts below zero, a light of
// intensity 0 still replaces the defaults, and on a tie the first one found stays. Colour and
// intensity are multiplied here, so the shaders receive one value.
SceneRenderer::Lighting SceneRenderer::FindLighting(Engine& engine) const {
    Lighting l;
    float best = -1.0f;
    for (Light* light : engine.FindObjectsOfType<Light>()) {
        if (light->type != LightType::Directional || light->intensity <= best) continue;
        best = light->intensity;
        l.toLight = -glm::normalize(light->GetTransform().Forward());
        l.color = Rgb(light->color) * light->intensity;
        l.shadows = light->shadows;
    }
    return l;
}

// Builds the view matrix and returns the eye position through the parameter, with the shake
// included, so that fog, ribbons and terrain detail use the same point as the picture. Only the
// main camera shakes.
Mat4 SceneRenderer::ViewOf(const Camera& camera, Vec3& eye) const {
    const Transform& t = camera.GetTransform();
    Vec3 pos = t.Position();
    Quat rot = t.Rotation();
    if (&camera == Camera::Main()) {
        const CameraShake* shake = camera.GetGameObject().GetComponentInParent<CameraShake>();
        // A shake on the camera or its parents comes first; failing that, one found anywhere in
        // the scene is used.
        if (!shake) shake = Engine::Current().FindObjectOfType<CameraShake>();
        if (shake && shake->Stress() > 0.0f) {
            // The offset is given along the camera's own axes, so it is turned into world space
            // with the rotation from before the shake; the next line then changes that rotation.
            pos += rot * shake->PositionOffset();
            rot = rot * math::FromEuler(shake->RotationOffset());
        }
    }
    eye = pos;
    const Mat4 world = glm::translate(Mat4(1.0f), pos) * glm::mat4_cast(rot);
    // The world is left-handed with z forward, while GL clip space expects the view to look down
    // -z. Mirroring z turns a point 5 units ahead from z = 5 into z = -5. It also reverses the
    // winding, which is why RenderCamera sets the front face to clockwise.
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

// Draws the casting shapes into the depth texture through an orthographic box around focus. The
// light's eye stands 100 units out and sees from 1 to 250, so casters up to 99 units towards the
// light and 150 units beyond focus are included. Terrain is not drawn here, so it receives shadows
// but casts none.
void SceneRenderer::RenderShadows(const Lighting& light, const Vec3& focus, FrameStats& stats) {
    // With the sun almost straight overhead the usual up vector would be parallel to the view
    // direction and lookAt would have no sideways axis, so z takes its place.
    const Vec3 up = std::abs(light.toLight.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Mat4 view = glm::lookAt(focus + light.toLight * 100.0f, focus, up);
    const Mat4 proj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 250.0f);
    lightViewProj = proj * view;
    const Frustum seen = Frustum::Of(lightViewProj);
    // Clearing keeps each vector's memory, so a steady scene does not allocate here again.
    for (auto& b : batches) b.clear();
    for (const Item& it : items)
        if (it.castShadows && !it.transparent && seen.Sees(it.bounds)) batches[it.mesh].push_back(it.instance);

    DriverClock::Scope driver;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // The scissor also limits glClear, so it must be off for the whole map to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // thin shapes (planes, quads) cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light; without it lit surfaces would shade
    // themselves in stripes through rounding.
    glPolygonOffset(1.5f, 3.0f);
    shadow.Use();
    shadow.Set("uLightViewProj", lightViewProj);
    for (int m = 0; m < int(meshes.size()); ++m) {
        if (!batches[m].empty()) stats.AddDraw(meshes[m]->Draw(batches[m]));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the terrains this camera may see. The caller must already have made the shader current,
// with its shared uniforms set. On return texture unit 0 is active again after each terrain drawn.
void SceneRenderer::DrawTerrains(ShaderProgram& shader, uint32_t mask, const Frustum& seen, const Vec3& eye,
                                 FrameStats& stats) {
    for (const Terrain* t : liveTerrains) {
        if (!(mask & Layers::Mask(t->GetGameObject().layer))) continue;
        TerrainGpu& gpu = *terrains[t];
        MeshInstance inst;
        inst.model = glm::translate(Mat4(1.0f), t->GetPosition());
        inst.misc.x = 9.0f;
        // The flag for receiving shadows, in the same place where Collect puts it for shapes.
        inst.emission.a = 1.0f;
        // The splat texture goes to unit 1, the number RenderCamera gives uSplat; unit 0 holds the
        // shadow map.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, gpu.splat);
        const auto& protos = t->terrainData->SplatPrototypes();
        Vec4 kinds{0.0f};
        // All four slots are filled even when the terrain has fewer layers, because uniforms keep
        // their values from the terrain drawn before. A layer with a texture takes its tint, and
        // its surface by name: "Road" in slot 0 gives Asphalt instead of the palette's Sand.
        for (int l = 0; l < 4; ++l) {
            Vec4 c{kGroundPalette[l][0], kGroundPalette[l][1], kGroundPalette[l][2], 1.0f};
            ProceduralTexture surface = kPaletteSurfaces[l];
            if (l < int(protos.size()) && protos[l].texture) {
                c = Rgba(protos[l].texture->tint);
                surface = SurfaceOf(protos[l].texture->name, surface);
            }
            kinds[l] = float(static_cast<int>(surface));
            const char* names[] = {"uGround0", "uGround1", "uGround2", "uGround3"};
            shader.Set(names[l], c);
        }
        shader.Set("uGroundKind", kinds);
        // Only the chunks the camera sees, runs of neighbours in one call.
        const TerrainData& data = *t->terrainData;
        const Vec3 origin = t->GetPosition();
        const float cell = data.HeightmapScale().x * float(TerrainMeshBuilder::Step(data));
        const float cellZ = data.HeightmapScale().z * float(TerrainMeshBuilder::Step(data));
        // The run of indices waiting to be drawn. It grows while the next visible chunk starts
        // where the run ends: a run from 0 of 600 indices followed by a chunk at 600 of 600
        // becomes one call of 1200.
        size_t runFirst = 0, runCount = 0;
        for (const TerrainMeshBuilder::Chunk& k : gpu.chunks) {
            // The box spans the terrain's full height range instead of the chunk's own heights, so
            // edits of the ground need no new bounds. The test is generous: a chunk may pass
            // although its surface is out of sight.
            const Vec3 lo = origin + Vec3(float(k.column0) * cell, 0.0f, float(k.row0) * cellZ);
            const Vec3 hi = origin + Vec3(float(k.column1) * cell, data.Size().y, float(k.row1) * cellZ);
            const Vec3 centre = (lo + hi) * 0.5f;
            if (!seen.Sees(Vec4(centre, glm::length(hi - centre)))) continue;
            // Chunks whose nearest point is far from the eye use every other vertex.
            const Vec3 nearest = glm::clamp(eye, lo, hi);
            // Clamping the eye to the box gives the box's closest point. With the eye inside the
            // box the distance is 0 and the chunk stays fine.
            const bool coarse = glm::length(nearest - eye) > kTerrainFineDistance;
            const size_t first = coarse ? k.coarseFirstIndex : k.firstIndex;
            const size_t count = coarse ? k.coarseIndexCount : k.indexCount;
            if (runCount > 0 && runFirst + runCount == first) {
                runCount += count;
                continue;
            }
            if (runCount > 0) stats.AddDraw(gpu.mesh.DrawRange(inst, runFirst, runCount));
            runFirst = first;
            runCount = count;
        }
        // The last run is still open when the loop ends; without this call the final visible
        // chunks would be missing.
        if (runCount > 0) stats.AddDraw(gpu.mesh.DrawRange(inst, runFirst, runCount));
        glActiveTexture(GL_TEXTURE0);
    }
}

// Fills effects with plain triangles in world space for lines, trails and particles. They are
// turned towards the eye, so the list is built again for each camera.
void SceneRenderer::BuildEffects(const Camera& camera, const Vec3& eye, uint32_t mask) {
    effects.clear();
    Engine& engine = Engine::Current();
    const Vec3 camRight = camera.GetTransform().Right(), camUp = camera.GetTransform().Up();
    // Splits a quad into two triangles. Corners a and d take the first colour, b and c the second,
    // so the colour blends from the edge a-d to the edge b-c.
    auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& ca, const Vec4& cb) {
        effects.insert(effects.end(), {{a, ca}, {b, cb}, {c, cb}, {a, ca}, {c, cb}, {d, ca}});
    };
    // A ribbon through points, facing the eye, with a width and colour per point.
    auto ribbon = [&](const std::vector<Vec3>& pts, const std::vector<float>& widths, const std::vector<Vec4>& colors) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vec3 dir = pts[i + 1] - pts[i];
            // Two points in the same place give no direction to build a side from, so the segment
            // is left out.
            if (glm::dot(dir, dir) < 1e-10f) continue;
            // The cross product is at right angles to both the segment and the line to the eye,
            // which shows the ribbon at its full width. When the segment points straight at the
            // eye it shrinks to nothing, and the camera's right vector is used instead.
            Vec3 side = glm::cross(dir, eye - pts[i]);
            const float len = glm::length(side);
            side = len > 1e-6f ? side / len : camRight;
            const Vec3 s0 = side * (widths[i] * 0.5f), s1 = side * (widths[i + 1] * 0.5f);
            quad(pts[i] - s0, pts[i + 1] - s1, pts[i + 1] + s1, pts[i] + s0, colors[i], colors[i + 1]);
        }
    };
    for (LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
        if (!(mask & Layers::Mask(line->GetGameObject().layer))) continue;
        const auto pts = line->WorldPositions();
        ribbon(pts, std::vector<float>(pts.size(), line->width), std::vector<Vec4>(pts.size(), Rgba(line->color)));
    }
    for (TrailRenderer* trail : engine.FindObjectsOfType<TrailRenderer>()) {
        // A trail needs two points to make a segment.
        if (!(mask & Layers::Mask(trail->GetGameObject().layer)) || trail->Points().size() < 2) continue;
        std::vector<Vec3> pts;
        std::vector<float> widths;
        std::vector<Vec4> colors;
        for (const auto& p : trail->Points()) {
            // Falls from 1 for a new point to 0 at the end of the trail's time and scales both
            // width and opacity. With a time of 2 and an age of 0.5 it is 0.75. A time of zero
            // gives 0 instead of a division by zero.
            const float life = trail->time > 0.0f ? std::clamp(1.0f - p.age / trail->time, 0.0f, 1.0f) : 0.0f;
            pts.push_back(p.position);
            widths.push_back(trail->width * life);
            colors.push_back({trail->color.r, trail->color.g, trail->color.b, trail->color.a * life});
        }
        ribbon(pts, widths, colors);
    }
    // A particle is a soft disc facing the eye: a solid hexagon within a ring that fades out,
    // so puffs of dust, smoke and oil read round rather than as squares.
    std::array<Vec3, 6> hexagon;
    // Six directions 60 degrees apart in the camera's plane, computed once and shared by all
    // particles of this camera.
    for (int k = 0; k < 6; ++k) {
        const float a = float(k) * (glm::pi<float>() / 3.0f);
        hexagon[k] = camRight * std::cos(a) + camUp * std::sin(a);
    }
    for (ParticleSystem* ps : engine.FindObjectsOfType<ParticleSystem>()) {
        if (!(mask & Layers::Mask(ps->GetGameObject().layer))) continue;
        for (const auto& p : ps->Particles()) {
            // The rim keeps the particle's colour and drops only the alpha, so the edge fades
            // without darkening.
            const Vec4 c = Rgba(p.color), rim{c.r, c.g, c.b, 0.0f};
            const float inner = p.size * 0.32f, outer = p.size * 0.62f;
            // Each of the six sectors adds one inner triangle and a ring quad, 9 vertices, which
            // makes 54 vertices or 18 triangles per particle. The remainder by 6 joins the last
            // sector to the first.
            for (int k = 0; k < 6; ++k) {
                const Vec3& h0 = hexagon[k];
                const Vec3& h1 = hexagon[(k + 1) % 6];
                const Vec3 i0 = p.position + h0 * inner, i1 = p.position + h1 * inner;
                effects.insert(effects.end(), {{p.position, c}, {i0, c}, {i1, c}});
                quad(i0, p.position + h0 * outer, p.position + h1 * outer, i1, c, rim);
            }
        }
    }
}

// Draws one camera's view into its part of the window. Collect must have run this frame, as must
// RenderShadows if shadows are on. The order of the passes matters: whatever writes depth comes
// first, and blended work, which only tests depth, comes last.
void SceneRenderer::RenderCamera(Camera& camera, const Lighting& light, int width, int height, FrameStats& stats) {
    const Vec4 vp = camera.viewport;
    const int x = int(std::lround(vp.x * width)), y = int(std::lround(vp.y * height));
    // The viewport is given in fractions of the window: (0.5, 0, 0.5, 1) of 1280 x 720 is x = 640
    // and 640 x 720 pixels. Width and height are at least 1, so the aspect ratio below does not
    // divide by zero.
    const int w = std::max(1, int(std::lround(vp.z * width))), h = std::max(1, int(std::lround(vp.w * height)));

    const RenderSettings::Values& env = RenderSettings::Current();
    Vec3 eye;
    const Mat4 view = ViewOf(camera, eye);
    const Mat4 proj = camera.ProjectionMatrix(float(w) / float(h));
    const Mat4 viewProj = proj * view;
    const uint32_t mask = camera.cullingMask.bits;
    // The haze ends at the far plane at the latest, so nothing drawn ever stops short of the sky.
    const float fogEnd = std::min(env.fog ? env.fogEnd : camera.farClip, camera.farClip * 0.98f);
    // The start is kept to at most 80% of the end, so the haze has some depth to grow in. Without
    // fog and with a far plane at 1000, it runs from 300 to 980.
    const float fogStart = std::min(env.fog ? env.fogStart : camera.farClip * 0.3f, fogEnd * 0.8f);
    const Vec4 fog{fogStart, fogEnd, farGroundHeight, Time::UnscaledElapsed()};
    const bool shadowed = light.shadows && shadowsReady && RenderQuality::Current().shadows;

    // What the camera cannot see is left out before anything is sent: each shape is tested once
    // and goes to the batch of its kind (opaque or not), shader and mesh; the outlines and the
    // effects' geometry are made here too, so that all the GL work below is one stretch.
    const Frustum seen = Frustum::Of(viewProj);
    for (auto& kind : cameraBatches)
        for (auto& variant : kind)
            for (auto& b : variant) b.clear();
    // The layer mask is tested first, as it costs less than the frustum test. An item is copied
    // into the batch that its own fields select, so the drawing below needs no sorting.
    for (const Item& it : items) {
        if ((mask & Layers::Mask(it.layer)) && seen.Sees(it.bounds))
            cameraBatches[it.transparent ? 1 : 0][size_t(it.variant)][size_t(it.mesh)].push_back(it.instance);
    }
    for (auto& b : outlineBatches) b.clear();
    const float pixels = float(height) / 720.0f;  // outline widths are given at the reference height
    for (const Item& it : outlines) {
        if (!(mask & Layers::Mask(it.layer)) || !seen.Sees(it.bounds)) continue;
        MeshInstance inst = it.instance;
        // At a window height of 1080 pixels is 1.5, so a width of 4 becomes 6. The copy is scaled,
        // not the stored item, because other cameras start from the same one.
        inst.misc.y *= pixels;
        outlineBatches[it.mesh].push_back(inst);
    }
    BuildEffects(camera, eye, mask);

    DriverClock::Scope driver;
    glViewport(x, y, w, h);
    // glViewport does not limit glClear. Without the scissor, this camera's clear would wipe the
    // views of the cameras drawn before it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // glClear leaves the depth buffer untouched while depth writes are off, so they are switched
    // on first.
    glDepthMask(GL_TRUE);
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The colour already in the window stays: the sky pass paints over it later, and the
        // remaining modes draw on top of it.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    // The lit shaders and the sky get the same values from here, so that distant shapes and the
    // sky behind them work from the same colours. With fog on, its colour replaces the horizon's.
    auto setSky = [&](ShaderProgram& program) {
        program.Set("uSkyTop", Rgb(env.skyTopColor));
        program.Set("uSkyHorizon", Rgb(env.fog ? env.fogColor : env.skyHorizonColor));
        program.Set("uSkyBottom", Rgb(env.skyBottomColor));
        program.Set("uSunDir", light.toLight);
        program.Set("uSunColor", light.color);
        program.Set("uCameraPos", eye);
        program.Set("uFog", fog);
        program.Set("uFarGround", Rgb(env.skyBottomColor));
    };
    glEnable(GL_DEPTH_TEST);
    // Less or equal, not less: the sky lies exactly at the far plane, where the cleared depth is
    // too, and would fail a strict test.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Shapes wind counter-clockwise around their normals in our left-handed world, which the
    // mirrored view turns clockwise on screen.
    glFrontFace(GL_CW);

    // Uniforms belong to a program, so each variant needs its own copy, even one that ends up
    // drawing nothing for this camera.
    for (ShaderProgram& program : lit) {
        program.Use();
        program.Set("uViewProj", viewProj);
        program.Set("uLightViewProj", lightViewProj);
        setSky(program);
        program.Set("uLightColor", light.color);
        program.Set("uAmbient", Rgb(env.ambientColor));
        // The number of shadow taps: 9 for the 3 x 3 kernel, 1 for a single filtered lookup, 0 for
        // no shadows.
        program.Set("uShadows", shadowed ? (RenderQuality::Current().softShadows ? 9 : 1) : 0);
        program.Set("uShadowTexel", 1.0f / float(kShadowMapSize));
        program.Set("uShadowMap", 0);
        program.Set("uSplat", 1);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);

    // Draws the opaque or the blended batches, variant by variant to keep program changes few. A
    // variant without shapes is skipped before its program is bound. Culling must be on when this
    // is called, because it is switched back on after each flat mesh.
    auto drawKind = [&](bool transparent) {
        for (int v = 0; v < kLitVariants; ++v) {
            auto& variantBatches = cameraBatches[transparent ? 1 : 0][size_t(v)];
            if (std::all_of(variantBatches.begin(), variantBatches.end(), [](const auto& b) { return b.empty(); })) continue;
            lit[v].Use();
            for (int m = 0; m < int(meshes.size()); ++m) {
                if (variantBatches[size_t(m)].empty()) continue;
                // Planes and quads are seen from both sides.
                const bool flat = m == int(PrimitiveMesh::Plane) || m == int(PrimitiveMesh::Quad);
                if (flat) glDisable(GL_CULL_FACE);
                stats.AddDraw(meshes[m]->Draw(variantBatches[size_t(m)]));
                if (flat) glEnable(GL_CULL_FACE);
            }
        }
    };
    glDisable(GL_BLEND);
    drawKind(false);
    // Culling is off while the terrain is drawn, so the winding of its triangles does not matter,
    // and it comes back on for the passes that follow.
    glDisable(GL_CULL_FACE);
    lit[kGroundVariant].Use();
    DrawTerrains(lit[kGroundVariant], mask, seen, eye, stats);
    glEnable(GL_CULL_FACE);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // The sky goes in after the opaque shapes, at the far plane behind them, so that only the
    // pixels left uncovered pay for it.
    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // The sky is tested against depth but writes none. Its triangle is drawn with culling off,
        // so its winding plays no part.
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        sky.Use();
        sky.Set("uInvViewProj", glm::inverse(viewProj));
        setSky(sky);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        stats.AddDraw(1);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
    }

    // Outlines: the back faces pushed outward show as a rim around the shape.
    if (!outlines.empty()) {
        outline.Use();
        outline.Set("uViewProj", viewProj);
        outline.Set("uViewport", Vec2(float(w), float(h)));
        // Culling the front leaves the widened back faces. The shape itself is already in the
        // depth buffer and hides them in the middle, which leaves the rim.
        glCullFace(GL_FRONT);
        for (int m = 0; m < int(meshes.size()); ++m) {
            if (!outlineBatches[m].empty()) stats.AddDraw(meshes[m]->Draw(outlineBatches[m]));
        }
        glCullFace(GL_BACK);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended shapes and effects are still hidden by solid ones, but with depth writes off they do
    // not cut holes in one another. They are drawn in batch order, not sorted by distance.
    glDepthMask(GL_FALSE);
    drawKind(true);

    if (!effects.empty()) {
        glDisable(GL_CULL_FACE);
        color.Use();
        color.Set("uViewProj", viewProj);
        glBindVertexArray(colorVao);
        glBindBuffer(GL_ARRAY_BUFFER, colorVbo);
        // Orphaned before each fill, as the instance buffers are.
        colorCapacity = std::max(colorCapacity, effects.size());
        // A fresh store lets the driver keep the old one for draws still in progress instead of
        // waiting for them. The capacity only grows, so the size asked for settles at the largest
        // frame so far.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(colorCapacity * sizeof(ColorVertex)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(effects.size() * sizeof(ColorVertex)), effects.data());
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(effects.size()));
        glBindVertexArray(0);
        stats.AddDraw(effects.size() / 3);
    }
    // Puts back the state that the next camera and the afterCamera callback start from. The
    // camera's viewport and the depth test stay set.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
}

// Runs one frame. The lists, the light and the shadow map are made once and shared by the cameras,
// which are then drawn in the order AllCameras gives. The callback, if there is one, runs after
// each camera while its viewport is still set.
void SceneRenderer::Render(Engine& engine, int width, int height, FrameStats& stats,
                           const std::function<void(Camera&)>& afterCamera) {
    Collect(engine);
    const Lighting light = FindLighting(engine);
    const std::vector<Camera*> cameras = Camera::AllCameras();

    {
        DriverClock::Scope driver;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        // This colour remains wherever no camera's viewport reaches.
        glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    if (light.shadows && shadowsReady && RenderQuality::Current().shadows && !cameras.empty()) {
        Camera* main = Camera::Main();
        const Transform& t = (main ? main : cameras.front())->GetTransform();
        // The map is centred ahead of the camera, not on it, so that less of it is spent on ground
        // behind the viewer. With a radius of 50 the centre would lie 30 units ahead. Without a
        // main camera the first one decides, and the other cameras share the same map.
        RenderShadows(light, t.Position() + t.Forward() * (kShadowRadius * 0.6f), stats);
    }
    for (Camera* camera : cameras) {
        RenderCamera(*camera, light, width, height, stats);
        if (afterCamera) afterCamera(*camera);
    }
}

}  // namespace gb
