#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Sequence.hpp"

namespace gb {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct TypeInfo;

/// Something attached to a game object. Engine components (colliders, images, cameras) and the
/// game's behaviours share this base; the engine calls the lifecycle steps below in the order
/// written down in Engine.cpp.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const { return *ownTransform; }
    /// The registered type of this component (set when it is created through the registry or
    /// added to an object).
    const TypeInfo& Type() const { return *type; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, on an object that is active in the hierarchy, and not yet destroyed.
    bool IsActiveAndEnabled() const;
    bool CompareTag(std::string_view tag) const;
    /// Destroyed in this phase; it still reads and answers until the phase ends.
    bool IsDestroyPending() const { return destroyPending; }
    /// Where this component stands in creation order: a later component has a larger number.
    uint64_t CreationOrder() const { return order; }

    template <class T>
    T* GetComponent() const;

    // Lifecycle steps. Each is empty unless a component needs it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    /// The scene holding this component has just been made the active scene.
    virtual void OnSceneActivated() {}
    /// A field was written from outside the component's own code while it lives (the
    /// automation driver's field command): whatever was built from the fields catches up.
    virtual void FieldsWritten() {}

    /// Runs the named method of this component once, `seconds` of scaled time from now. It runs
    /// even if the component is disabled or its object inactive; it is dropped when the object is
    /// destroyed. An unknown name is reported to the log and ignored.
    void Invoke(const std::string& method, float seconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    /// Starts a timed sequence owned by this component. It runs at once up to its first wait.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner = nullptr;
    Transform* ownTransform = nullptr;  // the owner's transform, kept here: read on every step
    const TypeInfo* type = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable has run without a matching OnDisable
    bool destroyPending = false;
    uint64_t order = 0;  // creation order
};

/// Base of the game's behaviour classes.
class Behaviour : public Component {};

}  // namespace gb
