#include "engine/ui/KeyShortcut.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace gb {
namespace {

/// Once per frame, after the input edges: hands each key that went down to its shortcuts.
class KeyShortcutSystem final : public EngineSystem {
public:
    void BeginFrame() override {
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            if (Input::GetKeyDown(static_cast<Key>(k))) KeyShortcut::Dispatch(static_cast<Key>(k));
        }
    }
};

struct Drawn {
    const GameObject* object;
    bool catches;  // a raycast-target graphic
};

void Walk(const GameObject& o, std::vector<Drawn>& out) {
    if (!o.IsActiveInHierarchy()) return;
    bool catches = false;
    for (const auto& c : o.Components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsEnabled() && g->raycastTarget) catches = true;
    }
    out.push_back({&o, catches});
    for (const Transform* child : o.GetTransform().Children()) Walk(child->GetGameObject(), out);
}

bool IsAncestor(const GameObject& maybeAncestor, const GameObject& o) {
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        if (&t->GetGameObject() == &maybeAncestor) return true;
    }
    return false;
}

}  // namespace

GB_REGISTER(KeyShortcut).Field(GB_MEMBER(key)).Field(GB_MEMBER(onKey));

void KeyShortcut::OnEnable() {
    Engine& engine = Engine::Current();
    if (!engine.GetSystem<KeyShortcutSystem>()) engine.AddSystem(std::make_unique<KeyShortcutSystem>());
}

bool KeyShortcut::IsCovered(const GameObject& o) {
    std::vector<Drawn> drawn;
    for (Canvas* canvas : Canvas::RootCanvases()) Walk(canvas->GetGameObject(), drawn);
    size_t i = 0;
    while (i < drawn.size() && drawn[i].object != &o) ++i;
    if (i == drawn.size()) return false;
    const UiRect rect = RectTransform::ComputeRect(o);
    const Vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    for (size_t j = i + 1; j < drawn.size(); ++j) {
        const GameObject& above = *drawn[j].object;
        if (drawn[j].catches && !IsAncestor(o, above) && RectTransform::ComputeRect(above).Contains(centre)) return true;
    }
    return false;
}

bool KeyShortcut::Dispatch(Key pressed) {
    std::vector<Drawn> drawn;
    for (Canvas* canvas : Canvas::RootCanvases()) Walk(canvas->GetGameObject(), drawn);
    // From the topmost down: the first shortcut of the key that may act, acts.
    for (size_t i = drawn.size(); i-- > 0;) {
        const GameObject& o = *drawn[i].object;
        KeyShortcut* shortcut = nullptr;
        for (KeyShortcut* s : o.GetComponents<KeyShortcut>()) {
            if (s->IsActiveAndEnabled() && Input::KeyFromName(s->key) == pressed) shortcut = s;
        }
        if (!shortcut) continue;
        Button* button = o.GetComponent<Button>();
        if (button && !button->IsUsable()) continue;
        const UiRect rect = RectTransform::ComputeRect(o);
        const Vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
        bool covered = false;
        for (size_t j = i + 1; j < drawn.size() && !covered; ++j) {
            const GameObject& above = *drawn[j].object;
            covered = drawn[j].catches && !IsAncestor(o, above) && RectTransform::ComputeRect(above).Contains(centre);
        }
        if (covered) return false;  // a panel lies over the topmost shortcut: the key is for it
        if (button) return button->Press();
        for (const MethodBinding& b : shortcut->onKey) {
            if (auto err = CallBinding(b)) Debug::Warning("key " + shortcut->key + ": " + *err);
        }
        return true;
    }
    return false;
}

}  // namespace gb
