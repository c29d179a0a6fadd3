/*
 * Computes procedural texture colours on the CPU, one texel at a time, and keeps an enabled
 * renderer on the RenderList of the current engine. TexturePixel depends only on its arguments and
 * the texture fields, so it needs no list membership.
 */
#include "engine/media/MeshRenderer.hpp"

#include <cmath>

#include "engine/media/RenderList.hpp"

namespace gb {

namespace {
// Floor keeps negative coordinates in range: -0.25 gives 0.75.
float Fract(float v) { return v - std::floor(v); }
float Hash(Vec2 p) { return Fract(std::sin(glm::dot(p, Vec2(12.9898f, 78.233f))) * 43758.5453f); }
// Blends the hashes of the four surrounding lattice points; the eased weight flattens the slope at
// cell borders, hiding creases.
float Noise(Vec2 p) {
    const Vec2 i = glm::floor(p);
    Vec2 f = p - i;
    f = f * f * (3.0f - 2.0f * f);
    return glm::mix(glm::mix(Hash(i), Hash(i + Vec2(1, 0)), f.x), glm::mix(Hash(i + Vec2(0, 1)), Hash(i + Vec2(1, 1)), f.x), f.y);
}
}  // namespace

Color MeshRenderer::TexturePixel(int x, int y) const {
    // Adding 0.5 samples the texel's centre, so x = 0 reads 0.5/256 before scale and offset.
    const Vec2 uv = (Vec2(float(x), float(y)) + 0.5f) / float(kTextureSize) * textureScale + textureOffset;
    Vec3 c(1.0f);
    switch (texture) {
        case ProceduralTexture::None: break;
        case ProceduralTexture::Checker: {
            const Vec2 cell = glm::floor(uv * 2.0f);
            // An odd cell sum is dark: uv (0.6, 0.1) is cell (1, 0), giving 0.7. fmod keeps the
            // sign, hence the abs for negative cells.
            c *= std::fmod(std::abs(cell.x + cell.y), 2.0f) < 0.5f ? 1.0f : 0.7f;
            break;
        }
        case ProceduralTexture::Stripes: c *= Fract(uv.x * 4.0f) < 0.5f ? 1.0f : 0.25f; break;
        case ProceduralTexture::Road: {
            c *= 0.9f + 0.1f * Noise(uv * 40.0f);
            const bool line = std::abs(uv.x - 0.5f) <= 0.015f && Fract(uv.y * 4.0f) >= 0.5f;
            if (line) c = Vec3(0.95f, 0.9f, 0.7f);
            break;
        }
        case ProceduralTexture::Concrete:
            c *= (0.85f + 0.15f * Noise(uv * 30.0f)) * (0.95f + 0.05f * Noise(uv * 3.0f));
            break;
        case ProceduralTexture::Sand:
        case ProceduralTexture::Soil:
        case ProceduralTexture::Grass:
        case ProceduralTexture::Gravel:
        case ProceduralTexture::Asphalt: c *= 0.95f; break;
        case ProceduralTexture::Water: c = Vec3(0.45f, 0.6f, 0.7f); break;
        case ProceduralTexture::Windows: {
            // The pane is centred at (0.5, 0.58), so it covers 0.2 to 0.8 across and 0.32 to 0.84
            // up each cell.
            const Vec2 f = glm::abs(glm::fract(uv) - Vec2(0.5f, 0.58f));
            if (f.x <= 0.3f && f.y <= 0.26f) c = Vec3(0.3f, 0.41f, 0.51f);
            break;
        }
    }
    return {c.r, c.g, c.b, 1.0f};
}

void MeshRenderer::OnEnable() {
    // Remembered so that removal uses the list joined here, even if the current engine has changed
    // since.
    list = &RenderList::Of(Engine::Current());
    list->Add(*this);
}

void MeshRenderer::OnDisable() {
    if (list) list->Remove(*this);
}

void MeshRenderer::OnDestroy() {
    // The pointer outlives OnDisable, so Remove can be called again here; it is null if the
    // renderer was never enabled.
    if (list) list->Remove(*this);
    list = nullptr;
}

GB_REGISTER(MeshRenderer)
    .Field(GB_MEMBER(mesh))
    .Field(GB_MEMBER(color))
    .Field(GB_MEMBER(emission))
    .Field(GB_MEMBER(castShadows))
    .Field(GB_MEMBER(receiveShadows))
    .Field(GB_MEMBER(texture))
    .Field(GB_MEMBER(textureScale))
    .Field(GB_MEMBER(textureOffset));

}  // namespace gb
