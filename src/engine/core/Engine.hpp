#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"

namespace gb {

class TemplateCache;

/// A loaded scene: a name and its root objects in order.
class Scene {
public:
    const std::string& Name() const { return name; }
    int Handle() const { return handle; }
    const std::vector<Transform*>& Roots() const { return roots; }
    bool IsPersistent() const { return persistent; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name;
    int handle = 0;
    bool persistent = false;
    std::vector<Transform*> roots;
};

/// A part of the engine that lives beside the object model: the physics world, the UI input,
/// the audio mixer. Systems are stepped in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Simulates one physics step and delivers its events.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    /// Called once per frame before the frame steps, after input edges.
    virtual void BeginFrame() {}
};

/// Where content files live.
struct ContentPaths {
    std::string root;  ///< the content folder
    std::string ScenePath(std::string_view name) const;
    /// Templates are found under prefabs/ first, then levels/.
    std::string PrefabPath(std::string_view name) const;
    /// Scene parts (lists of objects that scenes include) are under parts/.
    std::string PartPath(std::string_view name) const;
};

/// The result of building objects from content: the root, or what was wrong.
struct BuildResult {
    GameObject* object = nullptr;
    std::string error;  ///< "file: /json/pointer: reason"
    explicit operator bool() const { return object != nullptr; }
};

/// The object model and the frame loop. One engine is current at a time; the static accessors
/// of Time and the find functions use it.
class Engine {
public:
    explicit Engine(ContentPaths content = DefaultContent());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();
    static ContentPaths DefaultContent();
    const ContentPaths& Content() const { return content; }

    // Objects.
    /// A new active object at the root of the active scene (or under `parent`).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    /// Destroys the object with its subtree at the end of the current phase, or after `seconds`
    /// of scaled time. Until then it still reads and answers.
    void Destroy(GameObject& object, float seconds = 0.0f);
    void Destroy(Component& component, float seconds = 0.0f);
    /// Keeps the object (a root) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);
    /// Copies a live object and its subtree, remapping references inside it.
    GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
    GameObject* Instantiate(GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    /// Copies a template file; on a broken file nothing is created and the error says why.
    BuildResult Instantiate(const Prefab& prefab, Transform* parent = nullptr);

    // Finding.
    /// An object by path from a scene root ("/Canvas/HUD/TimeText" or "Canvas/HUD"), active or not.
    GameObject* Find(std::string_view path) const;
    /// The first active object with the tag, in load order.
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// The first component of type T in load order (by default only active and enabled ones).
    /// Each type's components are listed as they are created and freed, so a search walks only
    /// the components of that type.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const ComponentList& list = ListOfType<T>();
        for (size_t i = 0; i < list.Size(); ++i) {
            Component* c = list.At(i);
            if (c && !c->destroyPending && (includeInactive || c->IsActiveAndEnabled())) return Cast<T>(c);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ListOfType<T>().ForEach([&](Component* c) {
            if (!c->destroyPending && (includeInactive || c->IsActiveAndEnabled())) out.push_back(Cast<T>(c));
        });
        return out;
    }
    /// Calls `fn(T&)` for the components of type T in load order (by default only active and
    /// enabled ones) until it returns false. FindObjectsOfType without the list: for searches
    /// made every frame.
    template <class T, class F>
    void ForEachObjectOfType(F&& fn, bool includeInactive = false) const {
        const ComponentList& list = ListOfType<T>();
        for (size_t i = 0; i < list.Size(); ++i) {
            Component* c = list.At(i);
            if (c && !c->destroyPending && (includeInactive || c->IsActiveAndEnabled()) && !fn(*Cast<T>(c))) return;
        }
    }
    /// Every live object, in creation order.
    std::vector<GameObject*> AllObjects() const;

    // Scenes.
    /// Replaces every object not marked persistent with the named scene, at the end of the frame.
    void LoadScene(std::string name);
    /// Adds the named scene beside the loaded ones, at the end of the frame.
    void LoadSceneAdditive(std::string name);
    /// Loads a scene now (outside a frame): for start-up, tests and the automation driver.
    std::optional<std::string> LoadSceneNow(const std::string& name, bool additive = false);
    bool SetActiveScene(std::string_view name);
    Scene& ActiveScene() { return *activeScene; }
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
    /// The root objects of every loaded scene, scene by scene: the first steps of paths.
    std::vector<Transform*> Roots() const;
    /// Called when a scene cannot be loaded (a broken file): the message names file, pointer, reason.
    std::function<void(const std::string&)> onLoadError;
    /// Reports content that could not be built: to onLoadError when set, else to the log as an
    /// error. For content a running scene builds itself (a level template), so that a broken
    /// file is never played as an empty world.
    void ReportLoadError(const std::string& error);
    /// Called after a scene has been loaded and its creation steps have run.
    std::function<void(Scene&)> onSceneLoaded;

    // The frame.
    /// One frame of `unscaledDeltaTime` seconds, in the order written in Engine.cpp.
    void Frame(float unscaledDeltaTime);
    /// Steps `frames` frames of `deltaTime` each: the headless loop.
    void RunFrames(int frames, float deltaTime);
    TimeState& GetTime() { return time; }
    /// Drawing happens here in the frame; the window sets it.
    std::function<void()> renderHook;

    // Systems.
    EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // Delayed calls and sequences (through Component).
    void Invoke(Component& owner, std::string method, float seconds);
    void CancelInvoke(Component& owner, const std::string* method);
    bool IsInvoking(const Component& owner, const std::string& method) const;
    SequenceHandle StartSequence(Component& owner, Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopSequences(const Component& owner);
    size_t RunningSequenceCount() const;

    // Used by the object model.
    /// Creation and enable steps for the active part of a subtree.
    void ActivateTree(GameObject& root);
    /// Creation and enable steps for the given components, in creation order.
    void RunCreationSteps(std::vector<Component*> components);
    /// Stops the sequences of an object's components and runs their disable steps.
    void RunDisableSteps(GameObject& object);
    void OnComponentAdded(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);
    Scene& PersistentScene();
    /// Attaches a built tree at the root of a scene (or under a parent) and runs creation steps.
    void Attach(GameObject& root, Scene* scene, Transform* parent);
    /// Makes a subtree part of `scene` (and no longer under construction); the caller links its
    /// root into the scene's roots or under a parent.
    void MoveTreeToScene(GameObject& root, Scene& scene);

private:
    friend class GameObject;
    friend class SceneBuilder;

    // The content builder's side of the engine.
    /// Builds a tree from the content file of a template or scene object list, detached and
    /// without creation steps. On failure nothing is left behind.
    BuildResult BuildFromFile(const std::string& path, const std::string& displayName, bool sceneFile,
                              std::vector<GameObject*>* roots);
    /// An object being built from content: detached, without creation steps.
    GameObject& NewBuildingObject(std::string name);
    void AttachBuilt(GameObject& child, Transform& parent);
    /// Frees the objects of an unfinished build, without any steps.
    void DiscardBuilt(const std::vector<GameObject*>& built);
    /// The template files read since the last scene load.
    TemplateCache& Templates() { return *templates; }

    struct DelayedCall {
        Ref<Component> owner;
        std::string method;
        double due;
        uint64_t setOnFrame;
        uint64_t order;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    struct RunningSequence {
        uint64_t id;
        Ref<Component> owner;
        std::coroutine_handle<> root;
        detail::SequenceTask task;
        bool stopped = false;
    };

    using IsA = bool (*)(const Component&);
    struct TypeList {
        IsA test;
        ComponentList list;
    };
    enum Phase { kFixedPhase, kUpdatePhase, kLatePhase, kPhaseCount };

    template <class T>
    const ComponentList& ListOfType() const {
        return TypeListOf(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }
    const ComponentList& TypeListOf(std::type_index type, IsA test) const;
    template <class T>
    static T* Cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    const std::vector<ComponentList*>& TypeListsHolding(const Component& component) const;
    /// Lists a new component everywhere it belongs: all, its phases, the type lists.
    void Track(Component& component);
    /// Takes a component about to be freed off every list but the start queue.
    void Untrack(Component& component);
    /// The one wake path: Awake once, OnEnable if enabled, then queued for Start.
    void Wake(Component& component);
    /// The one disable path: OnDisable if OnEnable ran without one since.
    void Disable(Component& component);

    GameObject& NewObject(std::string name);
    void FlushStarts();
    void RunPhase(Phase phase, void (Component::*step)());
    void RunDueInvokes();
    void ResumeSequences(detail::WaitKind kind);
    void ResumeOne(RunningSequence& s);
    void ReapSequences();
    void QueueDestroy(GameObject& object);
    void FlushDestroy();
    void TearDown(GameObject& object);
    void FreeObject(GameObject& object);
    void DoPendingSceneLoad();
    std::optional<std::string> DoLoadScene(const std::string& name, bool additive);
    GameObject* CopyTree(GameObject& original, CopyMap& map);
    Scene& NewScene(std::string name);

    ContentPaths content;
    std::unique_ptr<TemplateCache> templates;
    TimeState time;
    double accumulator = 0.0;
    std::vector<std::unique_ptr<GameObject>> objects;
    ComponentList components;  // every component, in creation order
    ComponentList phases[kPhaseCount];  // those whose type overrides the phase's step
    // Filled on the first search for a type; keyed by the searched type.
    mutable std::unordered_map<std::type_index, TypeList> typeLists;
    // The type lists each concrete component type belongs to; cleared when a type list is added.
    mutable std::unordered_map<std::type_index, std::vector<ComponentList*>> typeListsByClass;
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> pendingObjectDestroy;
    std::vector<Component*> pendingComponentDestroy;
    std::vector<DelayedCall> delayedCalls;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::unique_ptr<RunningSequence>> sequences;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    std::optional<std::pair<std::string, bool>> pendingLoad;
    uint64_t nextSequenceId = 1;
    uint64_t nextCallOrder = 0;
    uint64_t nextComponentOrder = 0;
    int nextSceneHandle = 1;
    bool flushing = false;
    Engine* previous = nullptr;
};

}  // namespace gb
