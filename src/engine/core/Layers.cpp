/*
 * Translates between layer indices and names through one fixed table, where an empty string marks
 * an index without a name.
 */
#include "engine/core/Layers.hpp"

#include <array>

namespace gb {
namespace {
constexpr std::array<const char*, Layers::kCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Radar", "Invisible", "Terrain",
    "Vehicle", "Minimap", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
}

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer, index 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (name == kNames[i]) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < kCount ? kNames[layer] : "";
}

}  // namespace gb
