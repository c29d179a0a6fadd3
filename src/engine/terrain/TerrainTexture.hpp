#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace gb {

/// A texture used by terrain layers and detail records. Sites are drawn from colours, so a
/// texture is a named tint; records point at it through a shared handle, and copies of a data
/// set share the same texture object.
struct TerrainTexture {
    std::string name;
    Color tint;
};

using TerrainTextureRef = std::shared_ptr<const TerrainTexture>;

}  // namespace gb
