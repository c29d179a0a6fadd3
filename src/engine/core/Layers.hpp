#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gb {

/// The named rendering and physics layers (32 of them). Built in: "Default" 0, "TransparentFX" 1,
/// "Ignore Raycast" 2, "Water" 4, "UI" 5, "Radar" 8, "Invisible" 9, "Terrain" 10, "Vehicle" 11.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAll = 0xffffffffu;

    /// Layer index of a name, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
    static uint32_t Mask(std::string_view name) { return Mask(NameToLayer(name)); }
};

}  // namespace gb
