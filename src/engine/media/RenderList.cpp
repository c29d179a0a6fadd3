/*
 * Keeps renderers in a packed vector, with each renderer storing its own slot so it can leave
 * without a search. Add and Remove just clear `sorted` when they break the order. Entries sorts on
 * the next read, so many changes cost one sort.
 */
#include "engine/media/RenderList.hpp"

#include <algorithm>

#include "engine/media/MeshRenderer.hpp"

namespace gb {

RenderList& RenderList::Of(Engine& engine) {
    if (auto* list = engine.GetSystem<RenderList>()) return *list;
    return static_cast<RenderList&>(engine.AddSystem(std::make_unique<RenderList>()));
}

void RenderList::Add(MeshRenderer& renderer) {
    if (renderer.listIndex != MeshRenderer::kNotListed) return;
    const uint64_t order = renderer.CreationOrder();
    // Appending in creation order keeps the list sorted; order 3 added after 7 does not.
    if (!entries.empty() && entries.back().order > order) sorted = false;
    renderer.listIndex = entries.size();
    entries.push_back({&renderer, &renderer.GetGameObject(), &renderer.GetTransform(), order});
}

void RenderList::Remove(MeshRenderer& renderer) {
    const size_t i = renderer.listIndex;
    if (i == MeshRenderer::kNotListed || i >= entries.size() || entries[i].renderer != &renderer) return;
    renderer.listIndex = MeshRenderer::kNotListed;
    // The last entry takes the freed place; the order is restored when the list is next read.
    if (i + 1 < entries.size()) {
        entries[i] = entries.back();
        entries[i].renderer->listIndex = i;
        sorted = false;
    }
    entries.pop_back();
}

const std::vector<RenderList::Entry>& RenderList::Entries() {
    if (!sorted) {
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
        // Sorting moves entries, so the slots are rewritten; with a stale one Remove would return
        // without removing.
        for (size_t i = 0; i < entries.size(); ++i) entries[i].renderer->listIndex = i;
        sorted = true;
    }
    return entries;
}

}  // namespace gb
