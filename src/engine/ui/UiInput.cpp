/*
 * Routes touches, identified by pointer id, and wheel steps to interface objects. PointerDown
 * finds a target and remembers it, and later moves and the release go to that target whatever lies
 * under the pointer by then. A hit test walks the root canvases for the topmost object that
 * catches the point, then climbs to the nearest object that can handle it. Inside a scroll view, a
 * press that travels far enough becomes a scroll and no longer counts as a click.
 */
#include "engine/ui/UiInput.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"

namespace gb {
namespace {

// Asks whether a component is enabled, not whether it is usable, so a non-interactable button
// still takes the touch instead of letting it climb to a parent.
bool Handles(const GameObject& o) {
    for (const auto& c : o.Components()) {
        if (c->IsDestroyPending() || !c->IsEnabled()) continue;
        if (dynamic_cast<const Selectable*>(c.get()) || dynamic_cast<const PointerHoldTarget*>(c.get()) ||
            dynamic_cast<const ScrollRect*>(c.get())) {
            return true;
        }
    }
    return false;
}

// A graphic with raycastTarget catches the point even when nothing on its object handles it, which
// is how a plain panel blocks the controls drawn beneath it.
bool CatchesPointer(const GameObject& o) {
    for (const auto& c : o.Components()) {
        if (c->IsDestroyPending() || !c->IsEnabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    }
    return Handles(o);
}

// Walks a tree in draw order; the last object under the point that catches it wins.
void Walk(const GameObject& o, const Vec2& p, const GameObject*& top) {
    if (!o.IsActiveInHierarchy()) return;
    const bool inside = RectTransform::ComputeRect(o).Contains(p);
    // A scroll view clips its content: nothing of it outside the viewport can be touched.
    if (!inside && o.GetComponent<ScrollRect>()) return;
    if (inside && CatchesPointer(o)) top = &o;
    // Children may stick out of their parent's rectangle, so they are tested even when the point
    // misses the parent.
    for (const Transform* child : o.GetTransform().Children()) Walk(child->GetGameObject(), p, top);
}

}  // namespace

UiInput& UiInput::Get() {
    Engine& engine = Engine::Current();
    if (UiInput* existing = engine.GetSystem<UiInput>()) return *existing;
    return static_cast<UiInput&>(engine.AddSystem(std::make_unique<UiInput>()));
}

GameObject* UiInput::HitTest(const Vec2& windowPosition) const {
    return HitTestReference(layout.ToReference(windowPosition));
}

GameObject* UiInput::HitTestReference(const Vec2& p) const {
    const GameObject* top = nullptr;
    // All canvases share one `top`, so a hit in a later canvas replaces one in an earlier canvas.
    for (Canvas* canvas : Canvas::RootCanvases()) Walk(canvas->GetGameObject(), p, top);
    // The touch goes to the nearest handler at or above the topmost object that caught it.
    for (const Transform* t = top ? &top->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& o = t->GetGameObject();
        if (Handles(o)) return &o;
        // The climb ends at the outermost canvas; a canvas nested in another lets it continue.
        if (o.GetComponent<Canvas>() && !(t->Parent() && t->Parent()->GetGameObject().GetComponentInParent<Canvas>())) break;
    }
    return nullptr;
}

// Tests only the middle of the target, so a panel over just its edge does not count. Null also
// results when nothing catches the pointer there.
const GameObject* UiInput::CoveringObject(const GameObject& target) const {
    const Vec2 centre = RectTransform::ComputeRect(target).Center();
    const GameObject* top = nullptr;
    for (Canvas* canvas : Canvas::RootCanvases()) Walk(canvas->GetGameObject(), centre, top);
    if (!top) return nullptr;
    // The target's own parts (its caption, its icon) and the panels it lies on do not cover it.
    for (const Transform* t = &top->GetTransform(); t; t = t->Parent()) {
        if (&t->GetGameObject() == &target) return nullptr;
    }
    // An ancestor can be on top when the target itself catches nothing, as with a plain label on a
    // panel.
    for (const Transform* t = &target.GetTransform(); t; t = t->Parent()) {
        if (&t->GetGameObject() == top) return nullptr;
    }
    return top;
}

void UiInput::PointerDown(int pointerId, const Vec2& windowPosition) {
    // A repeated down for the same id first completes the earlier press, so its target gets the
    // matching release before the entry is reused.
    if (pointers.count(pointerId)) PointerUp(pointerId, windowPosition);
    const Vec2 p = layout.ToReference(windowPosition);
    Pointer& ptr = pointers[pointerId];
    ptr.start = ptr.last = p;
    GameObject* target = HitTestReference(p);
    ptr.target = target;
    if (!target) return;
    // Remembered from the start so that a press on a button in a list can still turn into a
    // scroll.
    ptr.scroll = target->GetComponentInParent<ScrollRect>();
    const PointerEvent event{pointerId, p};
    for (Component* c : detail::ComponentsOf(*target)) {
        if (!c->IsEnabled()) continue;
        // Slider derives from Selectable, so it must be tested first. The immediate Drag moves the
        // value to the touched point without waiting for a move.
        if (auto* slider = dynamic_cast<Slider*>(c)) {
            slider->BeginDrag();
            slider->Drag(slider->NormalizedAt(RectTransform::ComputeRect(*target), p));
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            if (s->IsUsable()) s->SetPressedLook(true);
        } else if (auto* hold = dynamic_cast<PointerHoldTarget*>(c)) {
            hold->OnPointerDown(event);
        }
    }
}

void UiInput::PointerMove(int pointerId, const Vec2& windowPosition) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    Pointer& ptr = it->second;
    const Vec2 p = layout.ToReference(windowPosition);
    const Vec2 delta = p - ptr.last;
    // Updated before the early returns, since ReleaseAll uses the last position for its release.
    ptr.last = p;
    GameObject* target = ptr.target.Get();
    if (!target) return;
    const PointerEvent event{pointerId, p};
    for (Component* c : detail::ComponentsOf(*target)) {
        if (auto* hold = dynamic_cast<PointerHoldTarget*>(c); hold && c->IsEnabled()) hold->OnPointerMove(event);
    }
    Slider* slider = target->GetComponent<Slider>();
    if (slider && slider->IsDragging()) {
        slider->Drag(slider->NormalizedAt(RectTransform::ComputeRect(*target), p));
        // Returning here keeps the surrounding scroll view still while a slider is dragged. A
        // slider that refused the drag falls through and can scroll the view.
        return;
    }
    if (ScrollRect* scroll = ptr.scroll.Get()) {
        // Distance is taken from the starting point, so a slow drag made of tiny moves also
        // reaches the threshold. The first scroll covers that whole distance to bring the content
        // level with the finger; later moves add only their own delta.
        if (!ptr.scrolling && glm::length(p - ptr.start) >= kScrollThreshold) {
            ptr.scrolling = true;
            scroll->ScrollBy(p - ptr.start);
            for (Selectable* s : target->GetComponents<Selectable>()) s->SetPressedLook(false);
            return;
        }
        if (ptr.scrolling) {
            scroll->ScrollBy(delta);
            return;
        }
    }
    // Sliding off the target drops its pressed look and sliding back restores it. Only the look
    // changes here; PointerUp decides whether it was a click.
    const bool over = HitTestReference(p) == target;
    for (Selectable* s : target->GetComponents<Selectable>()) {
        if (!dynamic_cast<Slider*>(s)) s->SetPressedLook(over && s->IsUsable());
    }
}

void UiInput::PointerUp(int pointerId, const Vec2& windowPosition) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) return;
    // Copied and erased before any handler runs, so a handler that calls back into this class no
    // longer finds this pointer and cannot release it twice.
    const Pointer ptr = it->second;
    pointers.erase(it);
    GameObject* target = ptr.target.Get();
    if (!target) return;
    const Vec2 p = layout.ToReference(windowPosition);
    // Decided before the handlers run, because they may hide or move objects and change the hit
    // test. A press that became a scroll does not count, even if it ends over its target.
    const bool releasedOver = !ptr.scrolling && HitTestReference(p) == target;
    const PointerEvent event{pointerId, p};
    // Collect first: a press handler may add or remove components of the target.
    const std::vector<Component*> components = detail::ComponentsOf(*target);
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    // Unlike PointerDown, this does not skip disabled components: one disabled during the press
    // must still drop its pressed look, drag or hold.
    for (const Ref<Component>& ref : refs) {
        Component* c = ref.Get();
        if (!c) continue;
        if (auto* slider = dynamic_cast<Slider*>(c)) {
            slider->EndDrag();
        } else if (auto* button = dynamic_cast<Button*>(c)) {
            button->SetPressedLook(false);
            if (releasedOver) button->Press();
        } else if (auto* toggle = dynamic_cast<Toggle*>(c)) {
            toggle->SetPressedLook(false);
            if (releasedOver) toggle->Press();
        } else if (auto* hold = dynamic_cast<PointerHoldTarget*>(c)) {
            hold->OnPointerUp(event);  // also when hidden meanwhile: a held button must let go
        }
    }
}

void UiInput::Wheel(const Vec2& windowPosition, float steps) {
    GameObject* target = HitTest(windowPosition);
    ScrollRect* scroll = target ? target->GetComponentInParent<ScrollRect>() : nullptr;
    if (!scroll) return;
    const float d = steps * kWheelStep;
    // The wheel moves a view sideways only if it scrolls horizontally and not vertically; a view
    // with both axes moves vertically.
    scroll->ScrollBy(scroll->horizontal && !scroll->vertical ? Vec2(d, 0.0f) : Vec2(0.0f, d));
}

// Ends each press through PointerUp, so drags and holds finish as they would on a normal release.
// The ids are copied first because PointerUp erases from the map, and positions are converted back
// because it expects window coordinates.
void UiInput::ReleaseAll() {
    std::vector<std::pair<int, Vec2>> held;
    for (const auto& [id, ptr] : pointers) held.emplace_back(id, layout.ToWindow(ptr.last));
    for (const auto& [id, window] : held) PointerUp(id, window);
}

}  // namespace gb
