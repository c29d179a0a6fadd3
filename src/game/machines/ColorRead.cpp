/*
 * Casts a ray down each frame and gives up at the first condition that fails, so the log gets a
 * line only for a complete read. The last colour and the has-read flag survive later misses.
 */
#include "game/machines/ColorRead.hpp"

#include <cstdio>

#include "engine/core/Debug.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/Physics.hpp"

namespace gb {

void ColorRead::Update() {
    if (!DigPoint) return;
    RaycastHit hit;
    if (!Physics::Raycast(DigPoint->GetTransform().Position(), Vec3(0.0f, -1.0f, 0.0f), range, ~0u, hit)) return;
    const auto* renderer = hit.collider->GetGameObject().GetComponent<MeshRenderer>();
    if (!renderer || renderer->texture == ProceduralTexture::None) return;
    if (!dynamic_cast<const MeshCollider*>(hit.collider)) return;
    const int size = MeshRenderer::kTextureSize;
    // Scales the hit's texture coordinates to whole pixels, dropping the fraction: 0.5 lands on
    // the pixel at half of kTextureSize.
    colorRead = renderer->TexturePixel(int(hit.textureCoord.x * size), int(hit.textureCoord.y * size));
    hasRead = true;
    char line[96];
    // The output is bounded by the buffer size, so an overlong line would be cut short, not
    // overrun the array.
    std::snprintf(line, sizeof line, "ColorRead: RGBA(%.3f, %.3f, %.3f, %.3f)", colorRead.r, colorRead.g, colorRead.b,
                  colorRead.a);
    Debug::Log(line);
}

GB_REGISTER(ColorRead).Field(GB_MEMBER(DigPoint)).Field(GB_MEMBER(range));

}  // namespace gb
