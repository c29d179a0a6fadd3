#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class MeshRenderer;

/// The mesh renderers that draw: those enabled on active objects, in creation order. Renderers
/// join when they are enabled and leave when they are disabled or destroyed, so the drawing side
/// walks this short, packed list each frame instead of every component of the type, and finds
/// each renderer's object and transform without going through the renderer.
class RenderList final : public EngineSystem {
public:
    struct Entry {
        MeshRenderer* renderer;
        const GameObject* object;
        const Transform* transform;
        uint64_t order;  ///< the renderer's creation order
    };

    /// The engine's list, created on first use.
    static RenderList& Of(Engine& engine);

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    /// The listed renderers in creation order.
    const std::vector<Entry>& Entries();
    size_t Size() const { return entries.size(); }

private:
    std::vector<Entry> entries;
    bool sorted = true;
};

}  // namespace gb
