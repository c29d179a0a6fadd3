/*
 * Makes concrete look wet where it was just poured and lets it dry over setSeconds. Update picks
 * one of two paths by whether the object has a Terrain. A plain shape blends its renderers'
 * colours whenever its local position or scale changes; a terrain shifts blend weight between a
 * dry and a wet layer under recent height edits. Both keep wetness from 1, fresh, down to 0, dry.
 */
#include "game/effects/WetConcrete.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainData.hpp"

namespace gb {
namespace {

Color Mix(const Color& dry, const Color& wet, float t) {
    return {math::Lerp(dry.r, wet.r, t), math::Lerp(dry.g, wet.g, t), math::Lerp(dry.b, wet.b, t), math::Lerp(dry.a, wet.a, t)};
}

}  // namespace

void WetConcrete::Start() {
    if (GetGameObject().GetComponent<Terrain>()) return;
    renderers = GetGameObject().GetComponentsInChildren<MeshRenderer>(true);
    // Kept in step with renderers by index, since UpdateShape pairs the two lists when it blends.
    for (const MeshRenderer* r : renderers) dryColors.push_back(r->color);
    // Recorded now so that the placement in the scene does not count as a pour on the first
    // update.
    lastPosition = GetTransform().LocalPosition();
    lastScale = GetTransform().LocalScale();
}

void WetConcrete::Update() {
    const float dt = Time::DeltaTime();
    if (Terrain* terrain = GetGameObject().GetComponent<Terrain>()) UpdateTerrain(*terrain, dt);
    else UpdateShape(dt);
}

float WetConcrete::Wetness() const {
    // The grid stays empty until UpdateTerrain accepts a data set, so a plain shape reports its
    // single value and a terrain its wettest texel.
    if (wetness.IsEmpty()) return shapeWetness;
    float most = 0.0f;
    for (int y = 0; y < wetness.Rows(); ++y)
        for (int x = 0; x < wetness.Columns(); ++x) most = std::max(most, wetness.At(y, x));
    return most;
}

void WetConcrete::UpdateShape(float dt) {
    const Vec3 position = GetTransform().LocalPosition(), scale = GetTransform().LocalScale();
    const bool poured = position != lastPosition || scale != lastScale;
    lastPosition = position;
    lastScale = scale;
    // A pour resets to 1, otherwise the value falls linearly: with setSeconds 10 and dt 0.5 it
    // loses 0.05. The step that reaches 0 still paints the dry colours; later updates return early
    // and leave the renderers alone.
    if (poured) shapeWetness = 1.0f;
    else if (shapeWetness <= 0.0f) return;
    else shapeWetness = std::max(0.0f, shapeWetness - dt / std::max(setSeconds, 1e-3f));
    for (size_t i = 0; i < renderers.size(); ++i) renderers[i]->color = Mix(dryColors[i], wetColor, shapeWetness);
}

void WetConcrete::UpdateTerrain(Terrain& terrain, float dt) {
    const std::shared_ptr<TerrainData>& current = terrain.GetTerrainData();
    if (!current) return;
    const int layers = current->AlphamapLayers();
    // The two layers must differ, or w and d below would refer to the same weight.
    if (wetLayer < 0 || dryLayer < 0 || wetLayer >= layers || dryLayer >= layers || wetLayer == dryLayer) return;
    const int res = current->AlphamapResolution();
    if (current != data || wetness.Rows() != res) {
        // A new data set (a tool's own copy) or a new blend map: what was wet there is not known.
        data = current;
        // Starting at the current version keeps edits made before this point from counting as
        // fresh.
        seenVersion = data->HeightEdits().Version();
        wetness = Grid<float>(res, res, 1, 0.0f);
        wetBox = {};
    }
    sinceStep += dt;
    const uint64_t version = data->HeightEdits().Version();
    // Returning before seenVersion moves on means edits made between steps are still found by the
    // next one.
    if (sinceStep < kTerrainStep) return;
    // The whole time gathered is used for drying, so long frames do not slow it down.
    const float step = sinceStep;
    sinceStep = 0.0f;

    // Texels under the height edits since the last look become fresh.
    const int samples = std::max(data->HeightmapResolution() - 1, 1);
    const RectInt edited = data->HeightEdits().UnionSince(seenVersion);
    seenVersion = version;
    int x0 = res, y0 = res, x1 = -1, y1 = -1;  // the block that changes, inclusive
    auto include = [&](int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    const float drying = step / std::max(setSeconds, 1e-3f);
    if (!wetBox.IsEmpty()) {
        include(wetBox.x, wetBox.y);
        include(wetBox.XMax() - 1, wetBox.YMax() - 1);
    }
    RectInt fresh;
    if (!edited.IsEmpty()) {
        // Converts height samples to blend texels, rounding the start down and the end up. With
        // 512 sample intervals and 256 texels, an edit from 10 up to but excluding 15 gives start
        // 5 and end 8, so texels 5 to 7. The lower clamp on the end keeps at least one texel.
        fresh.x = std::clamp(edited.x * res / samples, 0, res - 1);
        fresh.y = std::clamp(edited.y * res / samples, 0, res - 1);
        fresh.width = std::clamp((edited.XMax() * res + samples - 1) / samples, fresh.x + 1, res) - fresh.x;
        fresh.height = std::clamp((edited.YMax() * res + samples - 1) / samples, fresh.y + 1, res) - fresh.y;
        include(fresh.x, fresh.y);
        include(fresh.XMax() - 1, fresh.YMax() - 1);
    }
    // Nothing was edited and nothing is still wet, so the blend map is not touched.
    if (x1 < 0) return;
    auto weights = data->GetAlphamaps(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    if (!weights) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float& wet = wetness.At(y, x);
            float& w = weights->At(y - y0, x - x0, wetLayer);
            float& d = weights->At(y - y0, x - x0, dryLayer);
            // The sum is preserved, leaving the other layers' shares alone. Weights 0.2 wet and
            // 0.6 dry make 0.8: freshly poured they become 0.8 and 0, at wetness 0.5 they become
            // 0.4 each.
            const float concrete = w + d;
            const bool pouredHere = !edited.IsEmpty() && x >= fresh.x && x < fresh.XMax() && y >= fresh.y && y < fresh.YMax();
            // Only the concrete takes the wet look, in its share of each texel.
            if (pouredHere && concrete > 0.0f) wet = 1.0f;
            else if (wet > 0.0f) wet = std::max(0.0f, wet - drying);
            else continue;
            w = concrete * wet;
            d = concrete - w;
        }
    data->SetAlphamaps(x0, y0, *weights);
    // What is still wet, for the next step.
    int bx0 = res, by0 = res, bx1 = -1, by1 = -1;
    // Scanning this block is enough because it contains the previous wet box and the fresh area;
    // no texel outside it is wet. The box shrinks as edges dry and becomes empty when all is dry.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (wetness.At(y, x) > 0.0f) bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x), by1 = std::max(by1, y);
    wetBox = bx1 < 0 ? RectInt{} : RectInt{bx0, by0, bx1 - bx0 + 1, by1 - by0 + 1};
}

GB_REGISTER(WetConcrete)
    .Field(GB_MEMBER(setSeconds))
    .Field(GB_MEMBER(wetColor))
    .Field(GB_MEMBER(wetLayer))
    .Field(GB_MEMBER(dryLayer));

}  // namespace gb
