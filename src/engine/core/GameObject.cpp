/*
 * Attaches components to a scene object, spreads active-flag changes through its subtree and
 * builds its path. SetActive flips the object's own flag; the refresh then finds which objects
 * really changed and hands them to the current Engine for their steps.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"

namespace gb {

GameObject::~GameObject() = default;

Component* GameObject::AddComponent(const TypeInfo& type) { return AddComponentOfType(type); }

Component* GameObject::AddComponentOfType(const TypeInfo& type) {
    if (!type.create) return nullptr;
    std::unique_ptr<Component> c = type.create();
    // The links are filled in before OnComponentAdded, so the engine receives a component that
    // already knows its owner and type.
    c->owner = this;
    c->ownTransform = transform;
    c->type = &type;
    Component* raw = c.get();
    components.push_back(std::move(c));
    Engine::Current().OnComponentAdded(*raw);
    return raw;
}

std::vector<Transform*>& GameObject::SceneRoots() { return scene->roots; }

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    if (building || !scene) return;
    // Recompute the flag over the subtree; then run enable steps (top down) or disable steps.
    std::vector<GameObject*> became, lost;
    ForEachInTree([&](GameObject& o) {
        const Transform* p = o.transform->Parent();
        // Parents are visited first, so the parent's flag is already up to date: switching off a
        // parent also switches off a child whose activeSelf is true.
        const bool now = o.activeSelf && (!p || p->GetGameObject().activeInHierarchy);
        if (now != o.activeInHierarchy) {
            o.activeInHierarchy = now;
            (now ? became : lost).push_back(&o);
        }
    });
    Engine& engine = Engine::Current();
    // Steps wait until the walk is over, because the tree must not change during it.
    for (GameObject* o : lost) engine.RunDisableSteps(*o);
    std::vector<Component*> woken;
    for (GameObject* o : became) {
        for (auto& c : o->components) woken.push_back(c.get());
    }
    if (!woken.empty()) engine.RunCreationSteps(std::move(woken));
}

std::string GameObject::Path() const {
    std::string path;
    const Transform* t = transform;
    for (; t->Parent(); t = t->Parent()) path = "/" + t->PathStep(t->Parent()->Children()) + path;
    const std::string root = Engine::HasCurrent() ? t->PathStep(Engine::Current().Roots()) : t->GetGameObject().name;
    return "/" + root + path;
}

}  // namespace gb
