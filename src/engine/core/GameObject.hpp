#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace gb {

class Scene;

/// A node of a scene: name, tag, layer, active flag, a transform and components.
class GameObject final : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  ///< index into the named layers (Layers::Find)

    Transform& GetTransform() { return *transform; }
    const Transform& GetTransform() const { return *transform; }
    Scene& GetScene() const { return *scene; }

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    /// Shows or hides the object and its subtree; components get their enable or disable steps
    /// and the sequences of a hidden object stop.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool IsDestroyPending() const { return destroyPending; }
    /// Sets the active flag of an object still being built from content (no steps run).
    void SetActiveWhileBuilding(bool value) { activeSelf = value; }

    /// Adds a component of a registered type; its creation step runs now if the object is active.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponentOfType(TypeOf<T>()));
    }
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending) out.push_back(t);
        }
        return out;
    }
    /// The first component of type T on this object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* c : transform->Children()) {
            if (auto* t = c->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform; t; t = t->Parent()) {
            if (auto* c = t->GetGameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// A path from the scene root: "/Canvas/HUD/TimeText".
    std::string Path() const;

    /// Calls `fn(GameObject&)` for this object and every object below it, each parent before
    /// its children and children in order. When `fn` returns bool, false skips that object's
    /// children. The tree must not change during the walk.
    template <class F>
    void ForEachInTree(F&& fn) {
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if constexpr (std::is_same_v<decltype(fn(*o)), bool>) {
                if (!fn(*o)) continue;
            } else {
                fn(*o);
            }
            const auto& kids = o->transform->Children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
        }
    }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    GameObject() = default;
    template <class T>
    static const TypeInfo& TypeOf();
    Component* AddComponentOfType(const TypeInfo& type);
    std::vector<Transform*>& SceneRoots();
    void RefreshActiveInHierarchy();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform->Children()) c->GetGameObject().CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;  // components[0] is the transform
    Scene* scene = nullptr;
    bool activeSelf = true;
    bool activeInHierarchy = false;  // set when the object is attached to the world
    bool destroyPending = false;
    bool building = false;  // inside a load or copy: creation steps wait for the whole tree
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace gb

#include "engine/core/Reflection.hpp"

namespace gb {
template <class T>
const TypeInfo& GameObject::TypeOf() {
    return TypeRegistry::Get().Of<T>();
}
}  // namespace gb
