/*
 * Converts layer masks to and from JSON, as a number or as layer names. Read reports failure by
 * filling err and returning false, and changes the mask only on success.
 */
#include "engine/media/LayerMask.hpp"

namespace gb {

bool FieldTraits<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext&, std::string& err) {
    if (j.is_number_integer()) {
        const auto x = j.get<int64_t>();
        // The range covers both signed and unsigned spellings of 32 bits, so -1 and 4294967295
        // give the same mask.
        if (x < INT32_MIN || x > int64_t(UINT32_MAX)) return err = "layer mask out of 32-bit range", false;
        v.bits = static_cast<uint32_t>(x);  // -1 reads as every layer
        return true;
    }
    auto addName = [&](const Json& n, uint32_t& bits) {
        if (!n.is_string()) return err = "expected a layer name, found " + detail::JsonTypeName(n), false;
        const int layer = Layers::NameToLayer(n.get<std::string>());
        if (layer < 0) return err = "no layer named \"" + n.get<std::string>() + "\"", false;
        bits |= Layers::Mask(layer);
        return true;
    };
    // Names gather in a local first, so an unknown name halfway through a list leaves v as it was.
    // An empty list yields a mask with no layers.
    uint32_t bits = 0;
    if (j.is_string()) {
        if (!addName(j, bits)) return false;
    } else if (j.is_array()) {
        for (const Json& n : j) {
            if (!addName(n, bits)) return false;
        }
    } else {
        return err = "expected a list of layer names or an int, found " + detail::JsonTypeName(j), false;
    }
    v.bits = bits;
    return true;
}

// Prefers names, but one unnamed layer in the set turns the whole result into a number, which Read
// also accepts.
Json FieldTraits<LayerMask>::Write(const LayerMask& v) {
    Json names = Json::array();
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (!v.Contains(layer)) continue;
        const std::string name = Layers::LayerToName(layer);
        if (name.empty()) return static_cast<int64_t>(v.bits);  // an unnamed layer: only the number says it
        names.push_back(name);
    }
    return names;
}

}  // namespace gb
