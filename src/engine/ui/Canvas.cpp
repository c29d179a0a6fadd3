/*
 * Collects the outermost canvases in the order they are drawn, which key dispatch also walks to
 * find what lies on top.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace gb {

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Engine::Current().FindObjectsOfType<Canvas>()) {
        const Transform* parent = c->GetTransform().Parent();
        // The search starts at the parent, so a canvas does not count as being inside itself.
        if (parent && parent->GetGameObject().GetComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    // Stable: equal orders keep creation order.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

GB_REGISTER(Canvas)
    .Field(GB_MEMBER(renderMode))
    .Field(GB_MEMBER(worldCamera))
    .Field(GB_MEMBER(sortingOrder));

}  // namespace gb
