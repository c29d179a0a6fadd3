/*
 * Turns a JSON description into a filled terrain data set. The small readers check one value each
 * and, on a mismatch, write the JSON pointer and reason into a shared error string; Build stops at
 * the first failure and drops the half-filled data set. The order of the steps matters: resolution
 * and size fix the sample spacing, heights are computed from that, layers and the blend map
 * resolution must be in place before painting, and trees come last because they are set down on
 * the finished ground.
 */
#include "engine/terrain/TerrainGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace gb {

namespace {

// Returns false so that a check can report and leave in a single return statement.
bool Fail(std::string& error, const std::string& pointer, const std::string& reason) {
    error = pointer + ": " + reason;
    return false;
}

// Whole numbers pass too, so 1 is as good as 1.0. On failure `out` keeps its value, which is how
// callers hold their defaults in the variable they pass.
bool ReadFloat(const Json& j, const std::string& pointer, float& out, std::string& error) {
    if (!j.is_number()) return Fail(error, pointer, "expected float, found " + detail::JsonTypeName(j));
    out = j.get<float>();
    return true;
}

// Stricter than ReadFloat: a number written with a fraction, such as 129.0, is parsed as a float
// and refused.
bool ReadInt(const Json& j, const std::string& pointer, int& out, std::string& error) {
    if (!j.is_number_integer()) return Fail(error, pointer, "expected int, found " + detail::JsonTypeName(j));
    out = j.get<int>();
    return true;
}

// Writes `n` floats in a row starting at `out`, so callers pass the address of a vector's first
// component together with its exact size. The inner message has no location, hence the separate
// string and the pointer added here.
bool ReadVec(const Json& j, const std::string& pointer, float* out, size_t n, std::string& error) {
    std::string err;
    if (!detail::ReadFloats(j, out, n, err)) return Fail(error, pointer, err);
    return true;
}

// Refusing unknown keys turns a misspelt optional key into an error instead of a silently used
// default. An empty pointer means the root, shown as "/" when the root itself has the wrong type.
// Each new key must also be added to the list its caller passes.
bool CheckKeys(const Json& j, const std::string& pointer, std::initializer_list<const char*> keys, std::string& error) {
    if (!j.is_object()) return Fail(error, pointer.empty() ? "/" : pointer, "expected an object, found " + detail::JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) return Fail(error, pointer + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
    return true;
}

bool ReadList(const Json& j, const std::string& pointer, std::string& error) {
    if (!j.is_array()) return Fail(error, pointer, "expected a list, found " + detail::JsonTypeName(j));
    return true;
}

/// Smooth value noise in -1..1 from an integer lattice hashed with the seed.
float LatticeValue(int x, int z, uint32_t seed) {
    // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
    // way, so the same point and seed give the same value on every run.
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(z) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits span 0..65535, so 0 maps to -1 and 65535 to 65535 / 32767.5 - 1 = 1.
    return float(h & 0xffffu) / 32767.5f - 1.0f;
}

// Blends the values of the four lattice points around (x, z), first along x, then along z. As a
// weighted mean it stays within -1..1.
float ValueNoise(float x, float z, uint32_t seed) {
    // Floor, unlike a plain cast, rounds down below zero as well: x = -0.25 gives cell -1 and
    // fraction 0.75, which keeps the fraction in 0..1.
    const int x0 = int(std::floor(x)), z0 = int(std::floor(z));
    float tx = x - float(x0), tz = z - float(z0);
    // The curve 3t² - 2t³ is level at both ends, so the slope doesn't jump from one cell to the
    // next. A fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
    tx = tx * tx * (3 - 2 * tx);
    tz = tz * tz * (3 - 2 * tz);
    const float a = LatticeValue(x0, z0, seed), b = LatticeValue(x0 + 1, z0, seed);
    const float c = LatticeValue(x0, z0 + 1, seed), d = LatticeValue(x0 + 1, z0 + 1, seed);
    return (a * (1 - tx) + b * tx) * (1 - tz) + (c * (1 - tx) + d * tx) * tz;
}

// Centre and radius are in metres, height is normalised. The values here apply to keys that an
// entry leaves out.
struct Hill {
    Vec2 center{0.0f};
    float radius = 10.0f;
    float height = 0.1f;
};

// A rectangle in metres with a normalised height. With neither corner given it covers only the
// sample at the terrain's own corner, as the bounds are inclusive.
struct Flat {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    float height = 0.0f;
};

// Blends texture layers over areas: each entry moves the weights inside a circle (center,
// radius) or a rectangle (min, max) toward its layer, fading over `edge` metres at the border.
bool Paint(const Json& list, TerrainData& data, std::string& error) {
    if (!list.is_array()) return Fail(error, "/paint", "expected a list, found " + detail::JsonTypeName(list));
    const int res = data.AlphamapResolution();
    const int layers = data.AlphamapLayers();
    // All entries work on this one block, which is stored once after the last of them, so a bad
    // entry leaves the data set's weights as they were.
    auto weights = data.GetAlphamaps(0, 0, res, res);
    if (!weights) return true;
    const Vec3 size = data.Size();
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        const std::string p = "/paint/" + std::to_string(i);
        if (!CheckKeys(e, p, {"layer", "center", "radius", "min", "max", "edge"}, error)) return false;
        int layer = 0;
        // A missing key skips ReadInt and leaves `error` empty, while a wrong type has already
        // filled it; that tells the two cases apart. It relies on `error` being empty when Build
        // is called.
        if (!e.contains("layer") || !ReadInt(e["layer"], p + "/layer", layer, error)) {
            return error.empty() ? Fail(error, p + "/layer", "required") : false;
        }
        if (layer < 0 || layer >= layers) return Fail(error, p + "/layer", "no texture layer " + std::to_string(layer));
        Vec2 center{0.0f}, min{0.0f}, max{0.0f};
        float radius = 0.0f, edge = 2.0f;
        // The presence of `center` alone decides the shape; `min` and `max` are then accepted but
        // not read.
        const bool circle = e.contains("center");
        if (circle) {
            if (!ReadVec(e["center"], p + "/center", &center[0], 2, error)) return false;
            if (!e.contains("radius") || !ReadFloat(e["radius"], p + "/radius", radius, error)) {
                return error.empty() ? Fail(error, p + "/radius", "required with center") : false;
            }
        } else {
            if (!e.contains("min") || !e.contains("max")) return Fail(error, p, "expected center and radius, or min and max");
            if (!ReadVec(e["min"], p + "/min", &min[0], 2, error) || !ReadVec(e["max"], p + "/max", &max[0], 2, error)) return false;
        }
        if (e.contains("edge") && !ReadFloat(e["edge"], p + "/edge", edge, error)) return false;
        // Keeps the division below away from zero and from negative widths; an edge of 0 gives a
        // practically hard border.
        edge = std::max(edge, 0.01f);
        for (int row = 0; row < res; ++row) {
            for (int col = 0; col < res; ++col) {
                // Weights belong to cell centres, hence the half: with 64 cells over 200 m, column
                // 0 lies at 0.5 / 64 * 200 = 1.56 m. The y component of `w` holds world z.
                const Vec2 w{(float(col) + 0.5f) / float(res) * size.x, (float(row) + 0.5f) / float(res) * size.z};
                // Distance inside the area (positive) or outside it (negative), metres.
                float inside = 0.0f;
                if (circle) {
                    inside = radius - glm::length(w - center);
                } else {
                    // The nearest side decides. The result turns negative as soon as the point is
                    // past one of the four sides.
                    inside = std::min(std::min(w.x - min.x, max.x - w.x), std::min(w.y - min.y, max.y - w.y));
                }
                // The fade is centred on the border, where the strength is 0.5. With an edge of 6
                // it reaches 1 at 3 m inside and 0 at 3 m outside.
                const float a = std::clamp(inside / edge + 0.5f, 0.0f, 1.0f);
                if (a <= 0.0f) continue;
                for (int l = 0; l < layers; ++l) {
                    float& v = weights->At(row, col, l);
                    // Scaling every layer down by the share given to the painted one keeps a sum
                    // of 1 at 1: weights 1, 0 painted with layer 1 at 0.75 become 0.25, 0.75.
                    // Later entries thus cover earlier ones.
                    v = v * (1.0f - a) + (l == layer ? a : 0.0f);
                }
            }
        }
    }
    data.SetAlphamaps(0, 0, *weights);
    return true;
}

}  // namespace

std::shared_ptr<TerrainData> TerrainGenerator::Build(const Json& d, LoadContext& context, std::string& error) {
    if (!CheckKeys(d, "", {"heightmapResolution", "size", "height", "noise", "hills", "flats", "layers",
                           "alphamapResolution", "paint", "detailResolution", "thickness", "grass", "trees"},
                   error)) {
        return nullptr;
    }
    auto data = std::make_shared<TerrainData>();

    int resolution = 129;
    if (d.contains("heightmapResolution")) {
        if (!ReadInt(d["heightmapResolution"], "/heightmapResolution", resolution, error)) return nullptr;
        // A power of two shares no bits with the number below it: 129 gives 128 & 127 = 0 and
        // passes, 130 gives 129 & 128 = 128 and fails. The test for 2 comes first because 1 would
        // give 0 & -1 = 0.
        const bool powerOfTwoPlusOne = resolution >= 2 && ((resolution - 1) & (resolution - 2)) == 0;
        if (!powerOfTwoPlusOne || resolution < TerrainData::kMinHeightmapResolution ||
            resolution > TerrainData::kMaxHeightmapResolution) {
            Fail(error, "/heightmapResolution", "must be 2^n + 1 between 33 and 4097, found " + std::to_string(resolution));
            return nullptr;
        }
    }
    Vec3 size{100.0f, 30.0f, 100.0f};
    if (d.contains("size")) {
        if (!ReadVec(d["size"], "/size", &size[0], 3, error)) return nullptr;
        // Tree placement divides by all three sides.
        if (size.x <= 0 || size.y <= 0 || size.z <= 0) {
            Fail(error, "/size", "every side must be greater than 0");
            return nullptr;
        }
    }
    // Both are set before HeightmapScale is read below, since the sample spacing depends on them.
    data->SetHeightmapResolution(resolution);
    data->SetSize(size);

    float base = 0.0f;
    if (d.contains("height") && !ReadFloat(d["height"], "/height", base, error)) return nullptr;

    uint32_t seed = 0;
    // An amplitude of 0 switches the noise off, so a `noise` object without an amplitude changes
    // nothing. The scale is the width of a lattice cell in metres.
    float noiseAmplitude = 0.0f, noiseScale = 20.0f;
    if (d.contains("noise")) {
        const Json& n = d["noise"];
        if (!CheckKeys(n, "/noise", {"seed", "amplitude", "scale"}, error)) return nullptr;
        int s = 0;
        if (n.contains("seed") && !ReadInt(n["seed"], "/noise/seed", s, error)) return nullptr;
        // A negative seed wraps to a large unsigned value and is as usable as any other.
        seed = uint32_t(s);
        if (n.contains("amplitude") && !ReadFloat(n["amplitude"], "/noise/amplitude", noiseAmplitude, error)) return nullptr;
        if (n.contains("scale") && !ReadFloat(n["scale"], "/noise/scale", noiseScale, error)) return nullptr;
        // Fail returns a bool, so the comma drops that and returns a null pointer instead.
        if (noiseScale <= 0) return Fail(error, "/noise/scale", "must be greater than 0"), nullptr;
    }

    std::vector<Hill> hills;
    if (d.contains("hills")) {
        if (!ReadList(d["hills"], "/hills", error)) return nullptr;
        for (size_t i = 0; i < d["hills"].size(); ++i) {
            const Json& h = d["hills"][i];
            const std::string p = "/hills/" + std::to_string(i);
            // Made anew for each entry, so a missing key falls back to the default and not to the
            // previous hill's value.
            Hill hill;
            if (!CheckKeys(h, p, {"center", "radius", "height"}, error)) return nullptr;
            if (h.contains("center") && !ReadVec(h["center"], p + "/center", &hill.center[0], 2, error)) return nullptr;
            if (h.contains("radius") && !ReadFloat(h["radius"], p + "/radius", hill.radius, error)) return nullptr;
            if (h.contains("height") && !ReadFloat(h["height"], p + "/height", hill.height, error)) return nullptr;
            // The radius is a divisor in the height loop.
            if (hill.radius <= 0) return Fail(error, p + "/radius", "must be greater than 0"), nullptr;
            hills.push_back(hill);
        }
    }
    std::vector<Flat> flats;
    if (d.contains("flats")) {
        if (!ReadList(d["flats"], "/flats", error)) return nullptr;
        for (size_t i = 0; i < d["flats"].size(); ++i) {
            const Json& f = d["flats"][i];
            const std::string p = "/flats/" + std::to_string(i);
            Flat flat;
            if (!CheckKeys(f, p, {"min", "max", "height"}, error)) return nullptr;
            if (f.contains("min") && !ReadVec(f["min"], p + "/min", &flat.min[0], 2, error)) return nullptr;
            if (f.contains("max") && !ReadVec(f["max"], p + "/max", &flat.max[0], 2, error)) return nullptr;
            if (f.contains("height") && !ReadFloat(f["height"], p + "/height", flat.height, error)) return nullptr;
            flats.push_back(flat);
        }
    }

    // Heights: base, noise, hills (a smooth cosine bump), then the flats in order.
    const Vec3 scale = data->HeightmapScale();
    Grid<float> heights(resolution, resolution);
    for (int row = 0; row < resolution; ++row) {
        for (int col = 0; col < resolution; ++col) {
            // Columns run along x and rows along z, so `world.y` is a z coordinate, as in the hill
            // and flat records.
            const Vec2 world{float(col) * scale.x, float(row) * scale.z};
            float h = base;
            if (noiseAmplitude != 0.0f) h += noiseAmplitude * ValueNoise(world.x / noiseScale, world.y / noiseScale, seed);
            for (const Hill& hill : hills) {
                // `r` runs from 0 at the centre to 1 at the rim. A hill of height 0.15 adds 0.15
                // at the centre, 0.075 halfway and 0 at the rim, where it meets the ground without
                // a crease. Overlapping hills add up.
                const float r = glm::length(world - hill.center) / hill.radius;
                if (r < 1.0f) h += hill.height * 0.5f * (1.0f + std::cos(r * 3.14159265f));
            }
            for (const Flat& flat : flats) {
                if (world.x >= flat.min.x && world.x <= flat.max.x && world.y >= flat.min.y && world.y <= flat.max.y) {
                    // Replaces the sum instead of adding to it, so where flats overlap the last
                    // one listed wins.
                    h = flat.height;
                }
            }
            heights.At(row, col) = h;
        }
    }
    data->SetHeights(0, 0, heights);

    // Texture layers: one shared texture object per name.
    std::map<std::string, TerrainTextureRef> textures;
    if (d.contains("layers")) {
        if (!ReadList(d["layers"], "/layers", error)) return nullptr;
        std::vector<SplatPrototype> layers;
        for (size_t i = 0; i < d["layers"].size(); ++i) {
            const Json& l = d["layers"][i];
            const std::string p = "/layers/" + std::to_string(i);
            if (!CheckKeys(l, p, {"texture", "tint", "tileSize"}, error)) return nullptr;
            SplatPrototype layer;
            std::string name = "Layer" + std::to_string(i);
            if (l.contains("texture")) {
                if (!l["texture"].is_string()) return Fail(error, p + "/texture", "expected string"), nullptr;
                name = l["texture"].get<std::string>();
            }
            Color tint;
            if (l.contains("tint")) {
                std::string err;
                if (!FieldTraits<Color>::Read(l["tint"], tint, context, err)) return Fail(error, p + "/tint", err), nullptr;
            }
            if (l.contains("tileSize") && !ReadVec(l["tileSize"], p + "/tileSize", &layer.tileSize[0], 2, error)) return nullptr;
            // The lookup creates an empty handle for a new name. Layers that repeat a name share
            // the first one's texture, and with it the first one's tint.
            auto& texture = textures[name];
            if (!texture) texture = std::make_shared<TerrainTexture>(TerrainTexture{name, tint});
            layer.texture = texture;
            layers.push_back(layer);
        }
        // Has to come before Paint, which checks layer numbers against the data set's layer count.
        data->SetSplatPrototypes(std::move(layers));
    }
    int alphamapResolution = data->AlphamapResolution();
    if (d.contains("alphamapResolution") &&
        !ReadInt(d["alphamapResolution"], "/alphamapResolution", alphamapResolution, error)) {
        return nullptr;
    }
    // Set before Paint too, as Paint takes its grid size from the data set. Areas are given in
    // metres, so they keep their place at any resolution.
    data->SetAlphamapResolution(alphamapResolution);
    if (d.contains("paint") && !Paint(d["paint"], *data, error)) return nullptr;
    int detailResolution = data->DetailResolution();
    if (d.contains("detailResolution") && !ReadInt(d["detailResolution"], "/detailResolution", detailResolution, error)) {
        return nullptr;
    }
    data->SetDetailResolution(detailResolution, data->DetailResolutionPerPatch());

    // Read straight into the data set, which is safe to leave half written because a failure
    // discards it.
    if (d.contains("thickness") && !ReadFloat(d["thickness"], "/thickness", data->thickness, error)) return nullptr;
    if (d.contains("grass")) {
        const Json& g = d["grass"];
        if (!CheckKeys(g, "/grass", {"amount", "speed", "strength", "tint"}, error)) return nullptr;
        if (g.contains("amount") && !ReadFloat(g["amount"], "/grass/amount", data->wavingGrassAmount, error)) return nullptr;
        if (g.contains("speed") && !ReadFloat(g["speed"], "/grass/speed", data->wavingGrassSpeed, error)) return nullptr;
        if (g.contains("strength") && !ReadFloat(g["strength"], "/grass/strength", data->wavingGrassStrength, error)) return nullptr;
        if (g.contains("tint")) {
            std::string err;
            if (!FieldTraits<Color>::Read(g["tint"], data->wavingGrassTint, context, err)) return Fail(error, "/grass/tint", err), nullptr;
        }
    }

    if (d.contains("trees")) {
        if (!ReadList(d["trees"], "/trees", error)) return nullptr;
        std::vector<TreePrototype> prototypes;
        std::vector<TreeInstance> instances;
        for (size_t i = 0; i < d["trees"].size(); ++i) {
            const Json& t = d["trees"][i];
            const std::string p = "/trees/" + std::to_string(i);
            if (!CheckKeys(t, p, {"prefab", "bendFactor", "positions"}, error)) return nullptr;
            TreePrototype proto;
            if (t.contains("prefab")) {
                std::string err;
                if (!FieldTraits<Prefab>::Read(t["prefab"], proto.prefab, context, err)) return Fail(error, p + "/prefab", err), nullptr;
            }
            if (t.contains("bendFactor") && !ReadFloat(t["bendFactor"], p + "/bendFactor", proto.bendFactor, error)) return nullptr;
            if (t.contains("positions")) {
                if (!ReadList(t["positions"], p + "/positions", error)) return nullptr;
                for (size_t k = 0; k < t["positions"].size(); ++k) {
                    Vec2 at;
                    if (!ReadVec(t["positions"][k], p + "/positions/" + std::to_string(k), &at[0], 2, error)) return nullptr;
                    TreeInstance tree;
                    const float u = at.x / size.x, v = at.y / size.z;
                    // The stored position is normalised on all axes. On a 200 x 30 x 200 terrain,
                    // [20, 30] gives u = 0.1 and v = 0.15, and a ground height of 3 m is stored as
                    // 3 / 30 = 0.1.
                    tree.position = {u, data->GetInterpolatedHeight(u, v) / size.y, v};
                    tree.prototypeIndex = int(i);
                    instances.push_back(tree);
                }
            }
            // Added even when the entry has no prefab or positions, so that a prototype's index
            // stays equal to its place in the list, which the instances use.
            prototypes.push_back(proto);
        }
        data->SetTreePrototypes(std::move(prototypes));
        data->SetTreeInstances(std::move(instances));
    }
    return data;
}

}  // namespace gb
