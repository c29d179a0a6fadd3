#include "engine/media/MeshRenderer.hpp"

namespace gb {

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
