#include "engine/media/MeshRenderer.hpp"

namespace gb {

GB_REGISTER(MeshRenderer)
    .Field("mesh", &MeshRenderer::mesh)
    .Field("color", &MeshRenderer::color)
    .Field("emission", &MeshRenderer::emission)
    .Field("castShadows", &MeshRenderer::castShadows)
    .Field("receiveShadows", &MeshRenderer::receiveShadows)
    .Field("texture", &MeshRenderer::texture)
    .Field("textureScale", &MeshRenderer::textureScale)
    .Field("textureOffset", &MeshRenderer::textureOffset);

}  // namespace gb
