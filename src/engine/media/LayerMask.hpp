#pragma once

#include <cstdint>

#include "engine/core/Layers.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// A set of layers as a bit mask (bit n = layer n). In content files a list of layer names
/// (["Default", "Radar"]), a single name, or an int.
struct LayerMask {
    uint32_t bits = Layers::kAll;

    bool Contains(int layer) const { return (bits & Layers::Mask(layer)) != 0; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldTraits<LayerMask> {
    static std::string Name() { return "layer mask"; }
    static bool Read(const Json& j, LayerMask& v, LoadContext& ctx, std::string& err);
    static Json Write(const LayerMask& v);
    static void Remap(LayerMask&, const CopyMap&) {}
};

}  // namespace gb
