/*
 * Turns a JSON description into a filled TerrainData, reading its keys through one ContentReader
 * that gathers faults as text. The build works in a fixed order, because later parts read what
 * earlier ones stored: resolution and size set the sample grid, layers and blend map resolution
 * come before painting, and heights come before trees, which are stood on the finished surface. A
 * failed read ends the build at once with the first fault as the reason, so the half-filled data
 * set is dropped and the caller gets nullptr.
 */
#include "engine/terrain/TerrainGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/ContentReader.hpp"

namespace gb {

namespace {

/// Smooth value noise in -1..1 from an integer lattice hashed with the seed.
float LatticeValue(int x, int z, uint32_t seed) {
    // The casts make negative coordinates wrap as unsigned numbers, so the hash is defined on both
    // sides of zero and the same point and seed give the same value on each run.
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits run 0 to 65535; 65535 / 32767.5 is 2, so the result spans exactly -1 to 1.
    return float(h & 0xffffu) / 32767.5f - 1.0f;
}

// Blends the hashed values of the four lattice corners around the point. The weights are never
// negative and sum to 1, so the result stays within the corners' -1..1 range.
float ValueNoise(float x, float z, uint32_t seed) {
    // Floor, not a plain cast, keeps cells even below zero: -0.25 falls in cell -1 with fraction
    // 0.75, where a cast would give cell 0 and fraction -0.25.
    const int x0 = int(std::floor(x)), z0 = int(std::floor(z));
    float tx = x - float(x0), tz = z - float(z0);
    // The smoothstep curve has zero slope at 0 and 1, so neighbouring cells join without a visible
    // crease; 0.75 becomes 0.84375.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const float a = LatticeValue(x0, z0, seed), b = LatticeValue(x0 + 1, z0, seed);
    const float c = LatticeValue(x0, z0 + 1, seed), d = LatticeValue(x0 + 1, z0 + 1, seed);
    return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

// A round bump in world x and z. A list entry that omits a key keeps the default here, and the
// reader demands a radius above 0 because the height loop divides by it.
struct Hill {
    Vec2 center{0.0f};
    float radius = 10.0f;
    float height = 0.1f;
};

// A rectangle in world x and z with both borders included. With min above max on an axis no sample
// matches and the entry changes nothing.
struct Flat {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    float height = 0.0f;
};

// Blends texture layers over areas: each entry moves the weights inside a circle (center,
// radius) or a rectangle (min, max) toward its layer, fading over `edge` metres at the border.
bool Paint(ContentReader list, TerrainData& data) {
    if (!list.IsList()) return false;
    const int res = data.AlphamapResolution();
    const int layers = data.AlphamapLayers();
    // The weights are edited here and handed back by SetAlphamaps at the end. When there are none,
    // the entries are passed over unread and the build goes on.
    auto weights = data.GetAlphamaps(0, 0, res, res);
    if (!weights) return true;
    const Vec3 size = data.Size();
    for (size_t i = 0; i < list.Size(); ++i) {
        ContentReader e = list.Item(i);
        if (!e.AllowOnly({"layer", "center", "radius", "min", "max", "edge"})) return false;
        int layer = 0;
        ContentReader layerField = e.Required("layer");
        if (!layerField.Read(layer)) return false;
        // The layer count comes from the data set, so the description's layers must already be
        // stored when painting starts.
        if (layer < 0 || layer >= layers) return layerField.Fault("no texture layer " + std::to_string(layer));
        Vec2 center{0.0f}, min{0.0f}, max{0.0f};
        float radius = 0.0f, edge = 2.0f;
        const bool circle = e.Has("center");
        if (circle) {
            if (!e.Optional("center").Read(center) || !e.Required("radius").Read(radius)) return false;
        } else {
            if (!e.Has("min") || !e.Has("max")) return e.Fault("expected center and radius, or min and max");
            if (!e.Optional("min").Read(min) || !e.Optional("max").Read(max)) return false;
        }
        if (!e.Optional("edge").Read(edge)) return false;
        // The floor keeps the division by `edge` below away from zero and from negative widths; an
        // edge of 0 gives a nearly hard border.
        edge = std::max(edge, 0.01f);
        for (int row = 0; row < res; ++row) {
            for (int col = 0; col < res; ++col) {
                // Weights are taken at cell centres, hence the half: with 64 cells over 200
                // metres, column 0 lies at 1.5625. Rows run along z, which is the y of this Vec2.
                const Vec2 w{(float(col) + 0.5f) / float(res) * size.x, (float(row) + 0.5f) / float(res) * size.z};
                // Distance inside the area (positive) or outside it (negative), metres.
                float inside = 0.0f;
                if (circle) {
                    inside = radius - glm::length(w - center);
                } else {
                    // The nearest side decides. Outside a corner this is the larger overshoot of
                    // the two axes, not the straight distance: 1 metre out in x and 3 in z gives
                    // -3, so corners fade square.
                    inside = std::min(std::min(w.x - min.x, max.x - w.x), std::min(w.y - min.y, max.y - w.y));
                }
                // The fade is centred on the border, half of it inside and half outside. With an
                // edge of 2, a point on the border gets 0.5, one 0.5 metres inside gets 0.75, and
                // from 1 metre inside the layer covers fully.
                const float a = std::clamp(inside / edge + 0.5f, 0.0f, 1.0f);
                if (a <= 0.0f) continue;
                for (int l = 0; l < layers; ++l) {
                    float& v = weights->At(row, col, l);
                    // Every layer shrinks by the same share and the painted one gains it, so
                    // weights that summed to 1 still do: 1 and 0 painted with the second layer at
                    // 0.75 become 0.25 and 0.75. Later entries therefore cover earlier ones.
                    v = v * (1.0f - a) + (l == layer ? a : 0.0f);
                }
            }
        }
    }
    data.SetAlphamaps(0, 0, *weights);
    return true;
}

}  // namespace

std::shared_ptr<TerrainData> TerrainGenerator::Build(const Json& description, LoadContext& context, std::string& error) {
    std::vector<std::string> faults;
    ContentReader d(description, "", faults);
    // Captures by reference, so it sees faults recorded after this point. The fixed text covers a
    // refusal that left no fault behind.
    const auto refuse = [&] {
        error = faults.empty() ? "/: cannot be read" : faults.front();
        return nullptr;
    };
    if (!d.AllowOnly({"heightmapResolution", "size", "height", "noise", "hills", "flats", "layers", "alphamapResolution",
                      "paint", "detailResolution", "thickness", "grass", "trees"})) {
        return refuse();
    }
    auto data = std::make_shared<TerrainData>();

    int resolution = 129;
    ContentReader resolutionField = d.Optional("heightmapResolution");
    if (!resolutionField.Read(resolution)) return refuse();
    // A power of two shares no bits with the number below it: 129 gives 128 & 127, which is 0,
    // while 130 gives 129 & 128, which is not. The test for at least 2 comes first because 1 would
    // give 0 & -1 and pass.
    const bool powerOfTwoPlusOne = resolution >= 2 && ((resolution - 1) & (resolution - 2)) == 0;
    if (!powerOfTwoPlusOne || resolution < TerrainData::kMinHeightmapResolution ||
        resolution > TerrainData::kMaxHeightmapResolution) {
        resolutionField.Fault("must be 2^n + 1 between 33 and 4097, found " + std::to_string(resolution));
        return refuse();
    }
    Vec3 size{100.0f, 30.0f, 100.0f};
    ContentReader sizeField = d.Optional("size");
    if (!sizeField.Read(size)) return refuse();
    // The comma operator records the fault first, then returns what refuse() yields. Zero sides
    // must not get through, since tree positions are divided by the size.
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) return sizeField.Fault("every side must be greater than 0"), refuse();
    // Both must be set before HeightmapScale is read for the height loop.
    data->SetHeightmapResolution(resolution);
    data->SetSize(size);

    float base = 0.0f;
    if (!d.Optional("height").Read(base)) return refuse();

    int64_t seed = 0;  // any 32-bit pattern, written signed or not
    float noiseAmplitude = 0.0f, noiseScale = 20.0f;
    // Without this key the amplitude stays 0, which turns noise off in the height loop.
    if (ContentReader n = d.Optional("noise"); n.IsPresent()) {
        // The wide range accepts both spellings of one bit pattern: -1 and 4294967295 end up as
        // the same seed once cast to 32 bits. Scale must be above 0 because positions are divided
        // by it.
        if (!n.AllowOnly({"seed", "amplitude", "scale"}) || !n.Optional("seed").Read(seed, NumberRange::From(INT32_MIN, UINT32_MAX)) ||
            !n.Optional("amplitude").Read(noiseAmplitude) || !n.Optional("scale").Read(noiseScale, NumberRange::Above(0.0))) {
            return refuse();
        }
    }

    std::vector<Hill> hills;
    if (ContentReader list = d.Optional("hills"); list.IsPresent()) {
        if (!list.IsList()) return refuse();
        for (size_t i = 0; i < list.Size(); ++i) {
            ContentReader h = list.Item(i);
            Hill hill;
            if (!h.AllowOnly({"center", "radius", "height"}) || !h.Optional("center").Read(hill.center) ||
                !h.Optional("radius").Read(hill.radius, NumberRange::Above(0.0)) || !h.Optional("height").Read(hill.height)) {
                return refuse();
            }
            hills.push_back(hill);
        }
    }
    std::vector<Flat> flats;
    if (ContentReader list = d.Optional("flats"); list.IsPresent()) {
        if (!list.IsList()) return refuse();
        for (size_t i = 0; i < list.Size(); ++i) {
            ContentReader f = list.Item(i);
            Flat flat;
            if (!f.AllowOnly({"min", "max", "height"}) || !f.Optional("min").Read(flat.min) || !f.Optional("max").Read(flat.max) ||
                !f.Optional("height").Read(flat.height)) {
                return refuse();
            }
            flats.push_back(flat);
        }
    }

    // Heights: base, noise, hills (a smooth cosine bump), then the flats in order.
    const Vec3 scale = data->HeightmapScale();
    // Rows run along z and columns along x. Unlike the blend weights, height samples sit on grid
    // points, so column 0 lies exactly on the terrain's edge.
    Grid<float> heights(resolution, resolution);
    for (int row = 0; row < resolution; ++row) {
        for (int col = 0; col < resolution; ++col) {
            const Vec2 world{float(col) * scale.x, float(row) * scale.z};
            float h = base;
            if (noiseAmplitude != 0.0f) h += noiseAmplitude * ValueNoise(world.x / noiseScale, world.y / noiseScale, uint32_t(seed));
            for (const Hill& hill : hills) {
                const float r = glm::length(world - hill.center) / hill.radius;
                // Full height at the centre, half at half the radius (0.15 gives 0.075) and level
                // at the rim, so the bump meets the ground without a step. The cut at 1 matters,
                // as the cosine would rise again beyond it.
                if (r < 1.0f) h += hill.height * 0.5f * (1.0f + std::cos(r * 3.14159265f));
            }
            for (const Flat& flat : flats) {
                if (world.x >= flat.min.x && world.x <= flat.max.x && world.y >= flat.min.y && world.y <= flat.max.y) {
                    // Replaces everything summed so far, so where flats overlap the last one
                    // listed wins.
                    h = flat.height;
                }
            }
            heights.At(row, col) = h;
        }
    }
    // Must precede the trees, whose height is sampled from the stored surface.
    data->SetHeights(0, 0, heights);

    // Texture layers: one shared texture object per name and tint, so two layers naming one
    // texture in different tints each draw in their own.
    std::vector<TerrainTextureRef> textures;
    if (ContentReader list = d.Optional("layers"); list.IsPresent()) {
        if (!list.IsList()) return refuse();
        std::vector<SplatPrototype> layers;
        for (size_t i = 0; i < list.Size(); ++i) {
            ContentReader l = list.Item(i);
            SplatPrototype layer;
            // The index in the fallback name keeps unnamed layers apart, so they do not end up
            // sharing one texture.
            std::string name = "Layer" + std::to_string(i);
            Color tint;
            if (!l.AllowOnly({"texture", "tint", "tileSize"}) || !l.Optional("texture").Read(name) ||
                !l.Optional("tint").ReadField(tint, context) || !l.Optional("tileSize").Read(layer.tileSize)) {
                return refuse();
            }
            const auto same = std::find_if(textures.begin(), textures.end(), [&](const TerrainTextureRef& t) {
                return t->name == name && t->tint == tint;
            });
            if (same == textures.end()) {
                textures.push_back(std::make_shared<TerrainTexture>(TerrainTexture{name, tint}));
                layer.texture = textures.back();
            } else {
                layer.texture = *same;
            }
            layers.push_back(layer);
        }
        data->SetSplatPrototypes(std::move(layers));
    }
    // Starts from the data set's own value, so an absent key leaves the resolution as it was. It
    // is set before painting because Paint sizes its loops by it.
    int alphamapResolution = data->AlphamapResolution();
    if (!d.Optional("alphamapResolution").Read(alphamapResolution)) return refuse();
    data->SetAlphamapResolution(alphamapResolution);
    if (ContentReader paint = d.Optional("paint"); paint.IsPresent() && !Paint(paint, *data)) return refuse();
    int detailResolution = data->DetailResolution();
    if (!d.Optional("detailResolution").Read(detailResolution)) return refuse();
    data->SetDetailResolution(detailResolution, data->DetailResolutionPerPatch());

    // These reads write straight into the data set; a failure may leave some fields changed, but
    // refuse() then drops the whole object.
    if (!d.Optional("thickness").Read(data->thickness)) return refuse();
    if (ContentReader g = d.Optional("grass"); g.IsPresent()) {
        if (!g.AllowOnly({"amount", "speed", "strength", "tint"}) || !g.Optional("amount").Read(data->wavingGrassAmount) ||
            !g.Optional("speed").Read(data->wavingGrassSpeed) || !g.Optional("strength").Read(data->wavingGrassStrength) ||
            !g.Optional("tint").ReadField(data->wavingGrassTint, context)) {
            return refuse();
        }
    }

    if (ContentReader list = d.Optional("trees"); list.IsPresent()) {
        if (!list.IsList()) return refuse();
        std::vector<TreePrototype> prototypes;
        std::vector<TreeInstance> instances;
        for (size_t i = 0; i < list.Size(); ++i) {
            ContentReader t = list.Item(i);
            TreePrototype proto;
            if (!t.AllowOnly({"prefab", "bendFactor", "positions"}) || !t.Optional("prefab").ReadField(proto.prefab, context) ||
                !t.Optional("bendFactor").Read(proto.bendFactor)) {
                return refuse();
            }
            if (ContentReader positions = t.Optional("positions"); positions.IsPresent()) {
                if (!positions.IsList()) return refuse();
                for (size_t k = 0; k < positions.Size(); ++k) {
                    Vec2 at;
                    if (!positions.Item(k).Read(at)) return refuse();
                    TreeInstance tree;
                    // World metres become fractions of the terrain: x 20 on a side of 200 gives
                    // 0.1.
                    const float u = at.x / size.x, v = at.y / size.z;
                    // The sampled height is divided by the height range because tree positions are
                    // normalised on all three axes.
                    tree.position = {u, data->GetInterpolatedHeight(u, v) / size.y, v};
                    // The list index serves as prototype index because each entry adds exactly one
                    // prototype or ends the build; skipping an entry would shift the later ones.
                    tree.prototypeIndex = int(i);
                    instances.push_back(tree);
                }
            }
            prototypes.push_back(proto);
        }
        data->SetTreePrototypes(std::move(prototypes));
        data->SetTreeInstances(std::move(instances));
    }
    return data;
}

}  // namespace gb
