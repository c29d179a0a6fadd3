#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/tween/Tween.hpp"

namespace gb {

/// Drives the running tweens of one engine, at the start of each frame (BeginFrame). Added to
/// the current engine on first use of Tween.
class TweenRunner final : public EngineSystem {
public:
    /// The runner of the current engine, added on first use.
    static TweenRunner& Get();

    /// One running tween.
    struct Entry {
        uint64_t id = 0;
        Ref<Component> owner;    // callbacks and lifetime
        bool hasOwner = false;   // an ownerless scale tween lives as long as its target
        Ref<GameObject> target;  // scale tweens
        bool isScale = false;
        float from = 0.0f, to = 0.0f;
        Vec3 fromScale{1.0f}, toScale{1.0f};
        float seconds = 1.0f;
        double elapsed = 0.0;
        Ease ease = Ease::Linear;
        std::string updateMethod, completeMethod;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        bool cancelled = false;
    };

    TweenHandle Add(Entry entry);
    void Cancel(uint64_t id);
    void CancelOwner(const Component& owner);
    void CancelTarget(const GameObject& target);
    bool IsRunning(uint64_t id) const;
    int CountFor(const Component& owner) const;
    size_t Count() const;

    /// Advances every tween by `seconds` of scaled time (BeginFrame does this each frame).
    void Advance(float seconds);
    void BeginFrame() override;

private:
    void Step(size_t index, float seconds);

    std::vector<Entry> entries;
    uint64_t nextId = 1;
};

}  // namespace gb
