#include "render/UiTextCache.hpp"

#include <iterator>

namespace gb {

bool UiTextCache::Same(const Entry& e, const Key& key) {
    const Key& k = e.key;
    return k.pixelSize == key.pixelSize && k.bold == key.bold && k.alignment == key.alignment && k.window == key.window &&
           k.color == key.color && k.clip == key.clip && k.atlasGeneration == key.atlasGeneration && e.text == key.text;
}

const std::vector<UiQuad>* UiTextCache::Find(const Text* label, const Key& key) {
    const auto it = entries.find(label);
    if (it == entries.end() || !Same(it->second, key)) return nullptr;
    it->second.frame = frame;
    return &it->second.quads;
}

void UiTextCache::Store(const Text* label, const Key& key, const UiQuad* first, size_t count) {
    Entry& e = entries[label];
    e.text.assign(key.text);
    e.key = key;
    e.key.text = {};
    e.quads.assign(first, first + count);
    e.frame = frame;
}

void UiTextCache::NextFrame() {
    ++frame;
    // A sweep now and then: a label not drawn for a second is gone or hidden, and is laid out
    // again should it come back.
    constexpr uint64_t kSweepFrames = 60;
    if (frame % kSweepFrames != 0) return;
    for (auto it = entries.begin(); it != entries.end();) {
        it = frame - it->second.frame > kSweepFrames ? entries.erase(it) : std::next(it);
    }
}

}  // namespace gb
