#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/ui/UiRect.hpp"
#include "render/UiBatch.hpp"

namespace gb {

class Text;

/// The shapes each text label was drawn with lately, kept while nothing that decides them
/// changed: a label that reads the same at the same place, size, colour and clip, against the
/// same atlas, is copied into the batch instead of being laid out glyph by glyph again. Labels
/// are told apart by their component; a label freed and another made at its address is only
/// answered when everything that decides its shapes is equal too, so the answer still holds.
class UiTextCache {
public:
    /// Everything a label's shapes are made from.
    struct Key {
        std::string_view text;
        int pixelSize = 0;
        bool bold = false;
        int alignment = 0;
        UiRect window;       ///< the label's rectangle, window pixels
        Vec4 color{0.0f};    ///< after the look of its selectable
        Vec4 clip{0.0f};
        int atlasGeneration = 0;
    };

    /// The shapes kept for `label` when they were made from `key`, else null. The answer holds
    /// until the next Store or NextFrame.
    const std::vector<UiQuad>* Find(const Text* label, const Key& key);
    /// Keeps the shapes made for `label` from `key`.
    void Store(const Text* label, const Key& key, const UiQuad* first, size_t count);
    /// Starts a new frame: labels not drawn for a while are forgotten.
    void NextFrame();
    /// Labels kept.
    size_t Size() const { return entries.size(); }

private:
    struct Entry {
        std::string text;
        Key key;  // with an empty text: `text` holds it
        std::vector<UiQuad> quads;
        uint64_t frame = 0;  // the last frame it was drawn in
    };
    static bool Same(const Entry& e, const Key& key);

    std::unordered_map<const Text*, Entry> entries;
    uint64_t frame = 0;
};

}  // namespace gb
