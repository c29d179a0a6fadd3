#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// A highlight drawn around the meshes of its object and its children while enabled.
class Outline final : public Component {
public:
    Color color{1.0f, 0.8f, 0.1f, 1.0f};
    float width = 4.0f;  ///< pixels at the reference resolution
};

}  // namespace gb
