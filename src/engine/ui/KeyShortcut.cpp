#include "engine/ui/KeyShortcut.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiInput.hpp"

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

/// Every shown object in draw order.
void Walk(const GameObject& o, std::vector<const GameObject*>& out) {
    if (!o.IsActiveInHierarchy()) return;
    out.push_back(&o);
    for (const Transform* child : o.GetTransform().Children()) Walk(child->GetGameObject(), out);
}

}  // namespace

GB_REGISTER(KeyShortcut).Field(GB_MEMBER(key)).Field(GB_MEMBER(onKey));

void KeyShortcut::OnEnable() {
    Engine& engine = Engine::Current();
    // Checked first because a second system would dispatch every key twice.
    if (!engine.GetSystem<KeyShortcutSystem>()) engine.AddSystem(std::make_unique<KeyShortcutSystem>());
}

bool KeyShortcut::IsCovered(const GameObject& o) { return UiInput::Get().CoveringObject(o) != nullptr; }

bool KeyShortcut::Dispatch(Key pressed) {
    std::vector<const GameObject*> drawn;
    for (Canvas* canvas : Canvas::RootCanvases()) Walk(canvas->GetGameObject(), drawn);
    // From the topmost down: the first shortcut of the key that may act, acts.
    for (size_t i = drawn.size(); i-- > 0;) {
        const GameObject& o = *drawn[i];
        KeyShortcut* shortcut = nullptr;
        for (KeyShortcut* s : o.GetComponents<KeyShortcut>()) {
            if (s->IsActiveAndEnabled() && Input::KeyFromName(s->key) == pressed) shortcut = s;
        }
        if (!shortcut) continue;
        Button* button = o.GetComponent<Button>();
        if (button && !button->IsUsable()) continue;
        if (IsCovered(o)) return false;  // a panel lies over the topmost shortcut: the key is for it
        if (button) return button->Press();
        for (const MethodBinding& b : shortcut->onKey) {
            if (auto err = CallBinding(b)) Debug::Warning("key " + shortcut->key + ": " + *err);
        }
        return true;
    }
    return false;
}

}  // namespace gb
