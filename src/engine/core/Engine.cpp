/*
 * Owns the scenes, objects, component lists, sequences and delayed calls of a running game and
 * moves them forward one Frame at a time. Objects are made detached; Attach or DoLoadScene then
 * places a finished tree in a scene, Wake runs its creation steps, and FlushStarts runs Start
 * before a later phase. Destroy calls mark and queue, and FlushDestroy later runs the disable and
 * destruction steps and frees the memory. Component lists and the start queue hold raw pointers,
 * so code that frees a component must first take it out of them.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "engine/core/ContentDirectory.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/TemplateCache.hpp"

// The order of one frame, written once:
//   1. input edges, then each system's BeginFrame
//   2. physics steps while the accumulator holds a whole fixed step; each step runs
//      pending start steps, FixedUpdate, the systems' PhysicsStep (simulation and trigger and
//      collision events), sequences waiting for a physics step, then deferred destruction
//   3. pending start steps, then Update
//   4. due delayed calls (and due delayed destruction)
//   5. sequences whose wait is over
//   6. pending start steps, then LateUpdate
//   7. render
//   8. end-of-frame sequences
//   9. deferred destruction
//  10. a pending scene load
// Within a phase, components are called in creation order; components created during a phase
// wait for the next one.

namespace gb {
namespace {
// Engines can nest: the constructor remembers the engine that was current and the destructor puts
// it back, so they have to end in the reverse order of their creation.
Engine* gCurrent = nullptr;
// Scaled time is a sum of single-precision frame steps, each a little off its decimal value
// (0.02f is 0.0199999996): a wait or delayed call counts as due within this margin, so a
// 0.1 s wait at 0.02 s frames ends on the fifth frame as it reads.
constexpr double kDueMargin = 1e-5;
}

std::string ContentPaths::ScenePath(std::string_view name) const {
    return root + "/scenes/" + std::string(name) + ".json";
}

std::string ContentPaths::PrefabPath(std::string_view name) const {
    std::string p = root + "/prefabs/" + std::string(name) + ".json";
    std::error_code ec;  // a name too long for the file system is simply not found
    if (std::filesystem::exists(p, ec)) return p;
    // Returned without a check, so when neither file exists the caller gets the levels path and
    // finds out on opening it.
    return root + "/levels/" + std::string(name) + ".json";
}

std::string ContentPaths::PartPath(std::string_view name) const {
    return root + "/parts/" + std::string(name) + ".json";
}

ContentPaths Engine::DefaultContent() { return {ContentDirectory()}; }

Engine::Engine(ContentPaths contentPaths)
    : content(std::move(contentPaths)), templates(std::make_unique<TemplateCache>()) {
    previous = gCurrent;
    gCurrent = this;
    // Attach falls back on the active scene, so there has to be one before the first load.
    activeScene = &NewScene("Untitled");
}

Engine::~Engine() {
    // Tear everything down with its destruction steps, then free it.
    for (auto& s : sequences) {
        // Sequence frames go first, while the components and objects their locals may refer to
        // still exist.
        if (s->root) s->root.destroy();
    }
    sequences.clear();
    std::vector<GameObject*> roots;
    for (const auto& o : objects) {
        if (!o->transform->parent) roots.push_back(o.get());
    }
    for (GameObject* r : roots) QueueDestroy(*r);
    FlushDestroy();
    // Systems outlive the flush above, so destruction steps can still use them. Objects that such
    // a step created were not among the roots and are freed by the next line without steps of
    // their own.
    systems.clear();
    objects.clear();
    // Restored last, since the steps run above may ask for Current().
    gCurrent = previous;
}

// Ends the process when there is no engine; code that may run without one asks HasCurrent first.
Engine& Engine::Current() {
    if (!gCurrent) {
        Debug::Error("no engine is running");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

// The scene is held by pointer, so the reference returned stays valid when the list grows. Names
// are not checked for duplicates; FindScene answers with the oldest match.
Scene& Engine::NewScene(std::string name) {
    auto s = std::make_unique<Scene>();
    s->name = std::move(name);
    s->handle = nextSceneHandle++;
    scenes.push_back(std::move(s));
    return *scenes.back();
}

Scene& Engine::PersistentScene() {
    if (!persistentScene) {
        persistentScene = &NewScene("DontDestroyOnLoad");
        // The flag is what keeps this scene out of the sweep in DoLoadScene and stops
        // SetActiveScene from choosing it.
        persistentScene->persistent = true;
    }
    return *persistentScene;
}

Scene* Engine::FindScene(std::string_view name) const {
    for (const auto& s : scenes) {
        if (s->name == name) return s.get();
    }
    return nullptr;
}

bool Engine::SetActiveScene(std::string_view name) {
    Scene* s = FindScene(name);
    if (!s || s->persistent) return false;
    activeScene = s;
    // Listeners are gathered before any is told, because a handler may create components and
    // change the list being walked. Selecting the scene that is already active tells them again.
    std::vector<Component*> told;
    components.ForEach([&](Component* c) {
        if (c->owner->scene == s && c->IsActiveAndEnabled()) told.push_back(c);
    });
    for (Component* c : told) c->OnSceneActivated();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::NewObject(std::string name) {
    // The transform goes into component slot 0, and the copying code counts on that by starting at
    // slot 1. The object belongs to no scene until Attach or DoLoadScene places it.
    auto object = std::unique_ptr<GameObject>(new GameObject());
    object->name = std::move(name);
    auto transform = std::unique_ptr<Component>(new Transform());
    transform->owner = object.get();
    // Set before Track, which reads the type to choose the phase lists.
    transform->type = &TypeRegistry::Get().Of<Transform>();
    object->transform = static_cast<Transform*>(transform.get());
    transform->ownTransform = object->transform;
    object->components.push_back(std::move(transform));
    Track(*object->transform);
    objects.push_back(std::move(object));
    return *objects.back();
}

// Gives the component its place in creation order, which the phases and creation steps follow, and
// enters it in every list that should hold it. It needs the finished object, since the type lists
// go by its dynamic type.
void Engine::Track(Component& c) {
    c.order = nextComponentOrder++;
    components.Add(c, c.order);
    // A component without type information is put in all three phases, as nothing says which steps
    // it has.
    const uint8_t steps = c.type ? c.type->steps : uint8_t{kAllSteps};
    if (steps & kFixedUpdateStep) phases[kFixedPhase].Add(c, c.order);
    if (steps & kUpdateStep) phases[kUpdatePhase].Add(c, c.order);
    if (steps & kLateUpdateStep) phases[kLatePhase].Add(c, c.order);
    for (ComponentList* list : TypeListsHolding(c)) list->Add(c, c.order);
}

void Engine::Untrack(Component& c) {
    components.Remove(c.order);
    for (ComponentList& phase : phases) phase.Remove(c.order);
    for (ComponentList* list : TypeListsHolding(c)) list->Remove(c.order);
}

// The first search for a type walks all components once; after that Track and Untrack keep the
// list up to date, so later searches cost one lookup.
const ComponentList& Engine::TypeListOf(std::type_index type, IsA test) const {
    auto it = typeLists.find(type);
    if (it != typeLists.end()) return it->second.list;
    TypeList& added = typeLists[type];
    added.test = test;
    components.ForEach([&](Component* c) {
        if (test(*c)) added.list.Add(*c, c->order);
    });
    // The cached answers were worked out without the new list. Kept, they would make Track leave
    // new components of an already seen class out of it.
    typeListsByClass.clear();
    return added.list;
}

const std::vector<ComponentList*>& Engine::TypeListsHolding(const Component& c) const {
    const std::type_index type = typeid(c);
    auto it = typeListsByClass.find(type);
    if (it != typeListsByClass.end()) return it->second;
    std::vector<ComponentList*>& lists = typeListsByClass[type];
    for (auto& [searched, entry] : typeLists) {
        // A pointer into `typeLists` is kept in the cache, so entries of that map must not move
        // when others are added. A class that matches no searched type gets an empty, equally
        // cached, answer.
        if (entry.test(c)) lists.push_back(&entry.list);
    }
    return lists;
}

GameObject& Engine::NewBuildingObject(std::string name) {
    GameObject& o = NewObject(std::move(name));
    // While this is set, OnComponentAdded and SetComponentEnabled run no steps, so a half-built
    // tree stays quiet. MoveTreeToScene clears it.
    o.building = true;
    return o;
}

// Links two objects still being built. Scene and active state are left alone here; they are
// settled for the whole tree once its root is placed.
void Engine::AttachBuilt(GameObject& child, Transform& parent) {
    child.transform->parent = &parent;
    child.transform->Touch();
    parent.children.push_back(child.transform);
}

// Frees a failed build at once, without the destruction queue and without disable or destruction
// steps.
void Engine::DiscardBuilt(const std::vector<GameObject*>& built) {
    // One pass over each list, however many objects a failed load made: a runaway template can
    // make a great many before the builder's cap stops it.
    const std::unordered_set<const GameObject*> dead(built.begin(), built.end());
    std::unordered_set<const Component*> deadComponents;
    for (GameObject* object : built) {
        Transform* p = object->transform->parent;
        // Only a parent that survives has to forget the child; a parent in the same set is about
        // to go itself.
        if (p && !dead.count(&p->GetGameObject())) std::erase(p->children, object->transform);
        for (Transform* c : object->transform->children) {
            if (dead.count(&c->GetGameObject())) continue;
            // A child outside the set survives, so its link to the dying parent is cut.
            c->parent = nullptr;
            c->Touch();
        }
        for (auto& c : object->components) {
            Untrack(*c);
            deadComponents.insert(c.get());
        }
    }
    // The queue holds raw pointers, so it is cleaned before the next line frees the components.
    std::erase_if(pendingStart, [&](Component* c) { return deadComponents.count(c) > 0; });
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) > 0; });
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    GameObject& o = NewObject(std::move(name));
    Attach(o, nullptr, parent);
    return o;
}

void Engine::MoveTreeToScene(GameObject& root, Scene& scene) {
    // Runs before anything wakes: a step that adds a component to an object still marked as
    // building would not get that component woken.
    root.ForEachInTree([&](GameObject& o) {
        o.scene = &scene;
        o.building = false;
    });
}

void Engine::Attach(GameObject& root, Scene* scene, Transform* parent) {
    // The parent's scene wins over `scene`, and `scene` over the active one, so a child cannot
    // land in another scene than its parent. The root must not be listed under a parent or scene
    // yet, as nothing here unlinks it.
    Scene* target = parent ? parent->GetGameObject().scene : (scene ? scene : activeScene);
    MoveTreeToScene(root, *target);
    root.transform->parent = parent;
    root.transform->Touch();
    if (parent) {
        parent->children.push_back(root.transform);
    } else {
        target->roots.push_back(root.transform);
    }
    // Comes last because the active state depends on the parent link set above.
    root.RefreshActiveInHierarchy();
}

void Engine::ActivateTree(GameObject& root) {
    // Collected first and run afterwards, because a creation step may add components or objects to
    // the tree being walked.
    std::vector<Component*> woken;
    root.ForEachInTree([&](GameObject& o) {
        if (!o.activeInHierarchy) return false;
        for (auto& c : o.components) woken.push_back(c.get());
        return true;
    });
    RunCreationSteps(std::move(woken));
}

void Engine::RunCreationSteps(std::vector<Component*> woken) {
    // Creation and enable steps for everything that became active, in creation order; start
    // steps wait for the next phase.
    std::sort(woken.begin(), woken.end(), [](Component* a, Component* b) { return a->order < b->order; });
    for (Component* c : woken) Wake(*c);
}

// Can be called again and again: `awoken` lets Awake run once, `enableCalled` pairs each OnEnable
// with one OnDisable, and `started` keeps a started component out of the queue.
void Engine::Wake(Component& c) {
    // Awake once, OnEnable when enabled (Awake may have hidden or destroyed it), Start later.
    if (c.destroyPending || !c.owner->activeInHierarchy) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
    }
    if (c.enabled && !c.enableCalled && c.owner->activeInHierarchy && !c.destroyPending) {
        c.enableCalled = true;
        c.OnEnable();
    }
    // Queued even when disabled. FlushStarts drops such an entry and the next Wake adds it again;
    // a component queued twice is skipped the second time.
    if (!c.started) pendingStart.push_back(&c);
}

void Engine::Disable(Component& c) {
    if (!c.enableCalled) return;
    // Cleared before the call, so a disable that OnDisable itself sets off finds nothing left to
    // do.
    c.enableCalled = false;
    c.OnDisable();
}

void Engine::RunDisableSteps(GameObject& object) {
    for (auto& c : object.components) {
        // Hiding or destroying an object ends its sequences. Disabling a single component through
        // SetComponentEnabled runs Disable alone, and its sequences go on.
        StopSequences(*c);
        Disable(*c);
    }
}

void Engine::OnComponentAdded(Component& c) {
    Track(c);
    // On a live object Awake and OnEnable run inside this call; on one being built they wait until
    // the whole tree is placed.
    if (!c.owner->building) Wake(c);
}

void Engine::SetComponentEnabled(Component& c, bool value) {
    if (c.enabled == value) return;
    // Stored even when no step may run now: Wake reads the flag once the object is placed or
    // shown.
    c.enabled = value;
    if (c.owner->building || !c.owner->activeInHierarchy || c.destroyPending) return;
    if (value) {
        Wake(c);
    } else {
        Disable(c);
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Works on the topmost ancestor, so asking for a child keeps its whole tree.
    Transform* root = object.transform->Root();
    GameObject& r = root->GetGameObject();
    // This call also creates the persistent scene when needed, which is why the pointer can be
    // used directly below.
    if (r.scene == &PersistentScene()) return;
    auto& roots = r.scene->roots;
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    PersistentScene().roots.push_back(root);
    MoveTreeToScene(r, *persistentScene);
}

void Engine::Destroy(GameObject& object, float seconds) {
    if (seconds > 0.0f) {
        // Kept as a Ref, so a target that is gone by then is skipped when the entry comes due.
        // Asked at time 3 with 2 seconds, it is due at 5, in scaled time.
        delayedDestroys.push_back({Ref<Object>(&object), time.time + seconds});
        return;
    }
    QueueDestroy(object);
}

void Engine::Destroy(Component& component, float seconds) {
    // Every object relies on its transform for its place in the tree, so this one component goes
    // only with its object.
    if (&component == component.owner->transform) {
        Debug::Warning("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    if (seconds > 0.0f) {
        delayedDestroys.push_back({Ref<Object>(&component), time.time + seconds});
        return;
    }
    if (component.destroyPending) return;
    component.destroyPending = true;
    pendingComponentDestroy.push_back(&component);
}

// The mark lets an object into the queue once. Its children are not marked until TearDown, so tag
// searches still find them up to the flush.
void Engine::QueueDestroy(GameObject& object) {
    if (object.destroyPending) return;
    object.destroyPending = true;
    pendingObjectDestroy.push_back(&object);
}

void Engine::TearDown(GameObject& object) {
    // Disable steps for the whole subtree first, then destruction steps, children after parents.
    std::vector<GameObject*> subtree;
    object.ForEachInTree([&](GameObject& o) {
        subtree.push_back(&o);
        // Without the mark, a step that destroys a child would queue it for the next round, after
        // this round has freed it.
        o.destroyPending = true;
    });
    for (GameObject* o : subtree) {
        for (auto& c : o->components) CancelInvoke(*c, nullptr);
        RunDisableSteps(*o);
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            c->destroyPending = true;
            // Paired with Awake: a component on an object that was never active gets neither.
            if (c->awoken) c->OnDestroy();
        }
    }
}

void Engine::FreeObject(GameObject& object) {
    // Detach from the tree, then free the subtree's memory.
    Transform* t = object.transform;
    // A parentless object is listed in its scene, so that scene must still exist when the object
    // is freed.
    auto& siblings = t->parent ? t->parent->children : object.scene->roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->parent = nullptr;
    t->Touch();
    // Collected anew rather than taken from TearDown, whose steps may have changed the tree.
    std::vector<GameObject*> subtree;
    object.ForEachInTree([&](GameObject& o) { subtree.push_back(&o); });
    // One pass over each list, however large the subtree.
    std::unordered_set<const GameObject*> dead(subtree.begin(), subtree.end());
    std::unordered_set<const Component*> deadComponents;
    for (GameObject* o : subtree) {
        for (auto& c : o->components) {
            deadComponents.insert(c.get());
            Untrack(*c);
        }
    }
    std::erase_if(pendingStart, [&](Component* c) { return deadComponents.count(c) > 0; });
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) > 0; });
}

void Engine::FlushDestroy() {
    // A destruction step may end up here again. The inner call returns at once, and the outer loop
    // picks up whatever was queued meanwhile.
    if (flushing) return;
    flushing = true;
    // Destruction steps may destroy more; loop until nothing is queued.
    while (!pendingObjectDestroy.empty() || !pendingComponentDestroy.empty()) {
        // The queue is swapped out, so steps can add to it while this batch is walked; the
        // additions form the next round.
        auto comps = std::exchange(pendingComponentDestroy, {});
        for (Component* c : comps) {
            if (!c || c->owner->destroyPending) continue;  // goes with its object
            StopSequences(*c);
            CancelInvoke(*c, nullptr);
            Disable(*c);
            if (c->awoken) c->OnDestroy();
            Untrack(*c);
            std::erase(pendingStart, c);
            auto& list = c->owner->components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        auto objs = std::exchange(pendingObjectDestroy, {});
        // Keep only the topmost of each destroyed subtree; the rest goes with it.
        std::vector<GameObject*> tops;
        for (GameObject* o : objs) {
            bool underAnother = false;
            // With A and its child B both queued, only A is kept; otherwise B would be freed with
            // A and then once more. Each object is compared with every other, so 100 queued
            // objects cost 9,900 ancestor tests.
            for (GameObject* p : objs) {
                if (p != o && o->transform->IsChildOf(*p->transform)) underAnother = true;
            }
            if (!underAnother) tops.push_back(o);
        }
        // The whole batch is torn down before any of it is freed, so a step of one doomed object
        // can still reach another.
        for (GameObject* o : tops) TearDown(*o);
        for (GameObject* o : tops) FreeObject(*o);
    }
    // Only lists that lost a component are compacted.
    components.Compact();
    for (ComponentList& phase : phases) phase.Compact();
    for (auto& [type, entry] : typeLists) entry.list.Compact();
    flushing = false;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects.size());
    for (const auto& o : objects) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Finding

GameObject* Engine::Find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/Map/Door/Handle" splits into the root name "Map" and the rest "Door/Handle"; without a
    // slash the whole path is the root name.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& s : scenes) {
        for (Transform* r : s->roots) {
            if (r->GetGameObject().name != rootName) continue;
            // A root of the right name that lacks the rest does not end the search, as another
            // root may share the name.
            if (Transform* t = r->Find(rest)) return &t->GetGameObject();
        }
    }
    // "Name#k": the k-th root of that name.
    if (rootName.find('#') == std::string_view::npos) return nullptr;
    // Reached after the literal names failed, so a root really called "Gate#2" is preferred to a
    // counted "Gate".
    Transform* root = Transform::FindStep(Roots(), rootName);
    Transform* t = root ? root->Find(rest) : nullptr;
    return t ? &t->GetGameObject() : nullptr;
}

std::vector<Transform*> Engine::Roots() const {
    std::vector<Transform*> out;
    for (const auto& s : scenes) out.insert(out.end(), s->roots.begin(), s->roots.end());
    return out;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    // Searched in creation order, so the oldest match wins. Hidden objects are passed over, and so
    // are those queued for destruction, although they still exist.
    for (const auto& o : objects) {
        if (o->tag == tag && o->activeInHierarchy && !o->destroyPending) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects) {
        if (o->tag == tag && o->activeInHierarchy && !o->destroyPending) out.push_back(o.get());
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Copies

GameObject* Engine::CopyTree(GameObject& original, CopyMap& map) {
    // Makes the objects and components of the copy without filling in component fields. Each
    // parent is created with its components before its children, so the copy's creation order
    // follows the tree.
    GameObject& copy = NewObject(original.name);
    copy.building = true;
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    // Pairs each original with its copy, so that a reference inside the tree can later be pointed
    // at the copied object.
    map.Add(original, copy);
    map.Add(*original.transform, *copy.transform);
    copy.transform->localPosition = original.transform->localPosition;
    copy.transform->localRotation = original.transform->localRotation;
    copy.transform->localScale = original.transform->localScale;
    copy.transform->Touch();
    for (auto& c : original.components) {
        if (c.get() == original.transform || c->destroyPending) continue;
        // Components that cannot be created from their type are left out. Instantiate repeats this
        // test and the one above to pair the lists, so the two places must stay alike.
        if (!c->type || !c->type->create) continue;
        Component* added = copy.AddComponent(*c->type);
        added->enabled = c->enabled;
        map.Add(*c, *added);
    }
    for (Transform* child : original.transform->children) {
        GameObject* childCopy = CopyTree(child->GetGameObject(), map);
        childCopy->transform->parent = copy.transform;
        childCopy->transform->Touch();
        copy.transform->children.push_back(childCopy->transform);
    }
    return &copy;
}

GameObject* Engine::Instantiate(GameObject& original, Transform* parent) {
    CopyMap map;
    GameObject* copy = CopyTree(original, map);
    // Fields are copied once every copy exists, so references inside the tree can be remapped.
    std::vector<std::pair<GameObject*, GameObject*>> stack{{&original, copy}};
    while (!stack.empty()) {
        auto [from, to] = stack.back();
        stack.pop_back();
        // `i` walks the original and `j` the copy, which lacks the skipped components. With
        // Transform, A, B (being destroyed), C against Transform, A, C, the original's slot 3
        // pairs with the copy's slot 2.
        size_t j = 1;
        for (size_t i = 1; i < from->components.size(); ++i) {
            Component* src = from->components[i].get();
            if (src->destroyPending || !src->type || !src->type->create) continue;
            Component* dst = to->components[j++].get();
            for (const FieldInfo* f : src->type->AllFields()) f->copy(*dst, *src, map);
        }
        for (size_t i = 0; i < from->transform->children.size(); ++i) {
            // Children pair by position, since CopyTree copies every child in order.
            stack.push_back({&from->transform->children[i]->GetGameObject(), &to->transform->children[i]->GetGameObject()});
        }
    }
    // Placed after all fields are filled, so the creation steps see a complete copy.
    Attach(*copy, nullptr, parent);
    return copy;
}

GameObject* Engine::Instantiate(GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    // Place the copy before its creation steps run, as a template copy would be.
    const bool wasActive = original.activeSelf;
    // The copy takes over this flag and so starts hidden. It is written directly, not through
    // SetActive, so the original runs no steps of its own, and it is restored before the copy is
    // shown.
    original.activeSelf = false;
    GameObject* copy = Instantiate(original, parent);
    original.activeSelf = wasActive;
    copy->transform->SetPosition(position);
    copy->transform->SetRotation(rotation);
    // A copy of a hidden original stays hidden.
    copy->SetActive(wasActive);
    return copy;
}

// ---------------------------------------------------------------------------------------------
// Delayed calls and sequences

void Engine::Invoke(Component& owner, std::string method, float seconds) {
    // A wrong name is reported when the call is scheduled, where the mistake was made, and nothing
    // is queued.
    if (!owner.type || !owner.type->FindMethod(method)) {
        Debug::Warning("Invoke: " + (owner.type ? owner.type->name : std::string("component")) + " has no method \"" +
                       method + "\"");
        return;
    }
    // A negative delay counts as zero. The frame number is kept so that even a zero delay waits:
    // scheduled in frame 7, the call runs in frame 8.
    delayedCalls.push_back({Ref<Component>(&owner), std::move(method), time.time + std::max(0.0f, seconds),
                            time.frameCount, nextCallOrder++});
}

// A null `method` cancels everything the component has scheduled. Ids are compared, so the stored
// references need not be resolved.
void Engine::CancelInvoke(Component& owner, const std::string* method) {
    const ObjectId id = owner.Id();
    std::erase_if(delayedCalls, [&](const DelayedCall& d) { return d.owner.Id() == id && (!method || d.method == *method); });
}

bool Engine::IsInvoking(const Component& owner, const std::string& method) const {
    return std::any_of(delayedCalls.begin(), delayedCalls.end(),
                       [&](const DelayedCall& d) { return d.owner.Id() == owner.Id() && d.method == method; });
}

void Engine::RunDueInvokes() {
    // Calls come due in order of due time, then of scheduling; a call scheduled by a call runs
    // in a later frame at the earliest.
    std::vector<DelayedCall> due;
    // Due calls are moved out before any is made, because a called method may schedule more and
    // change this list.
    for (auto it = delayedCalls.begin(); it != delayedCalls.end();) {
        if (it->due <= time.time + kDueMargin && it->setOnFrame < time.frameCount) {
            due.push_back(std::move(*it));
            it = delayedCalls.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (DelayedCall& d : due) {
        // An earlier call in this batch may have destroyed the owner, so it is looked up again for
        // each call.
        Component* c = d.owner.Get();
        if (!c || c->owner->destroyPending) continue;
        if (auto err = CallMethod(*c, d.method)) Debug::Warning("Invoke: " + *err);
    }
    // Delayed destruction comes after the calls and has no frame test. It only queues; the memory
    // goes at the next flush.
    for (auto it = delayedDestroys.begin(); it != delayedDestroys.end();) {
        if (it->due <= time.time + kDueMargin) {
            if (Object* o = it->target.Get()) {
                if (auto* go = dynamic_cast<GameObject*>(o)) {
                    QueueDestroy(*go);
                } else if (auto* c = dynamic_cast<Component*>(o)) {
                    Destroy(*c);
                }
            }
            it = delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
}

// Takes over the coroutine and runs it up to its first wait before returning, so the caller gets
// the handle after that first part has run.
SequenceHandle Engine::StartSequence(Component& owner, Sequence sequence) {
    auto handle = sequence.Release();
    if (!handle) return {};
    if (!owner.owner->activeInHierarchy || owner.destroyPending) {
        // A sequence cannot start on an inactive object.
        handle.destroy();
        return {};
    }
    auto s = std::make_unique<RunningSequence>();
    s->id = nextSequenceId++;
    s->owner = &owner;
    s->root = handle;
    s->task.current = handle;
    // The sequence is held by pointer, so this reference stays valid when its body starts others
    // and the list grows.
    RunningSequence& ref = *s;
    sequences.push_back(std::move(s));
    ResumeOne(ref);
    return {ref.id};
}

void Engine::ResumeOne(RunningSequence& s) {
    if (s.stopped || !s.root || s.root.done()) return;
    // One sequence may start another from its body, so the outer task is put back once the inner
    // one waits.
    detail::SequenceTask* previousTask = detail::CurrentTask();
    detail::SetCurrentTask(&s.task);
    // Reset before resuming, so that afterwards the field shows the wait the body has just asked
    // for and not the one that ended.
    s.task.wait = detail::WaitKind::None;
    s.task.current.resume();
    detail::SetCurrentTask(previousTask);
}

void Engine::StopSequence(SequenceHandle handle) {
    for (auto& s : sequences) {
        // Only marked here: the sequence may be stopping itself, or the list may be in the middle
        // of a walk. ReapSequences frees the frame later.
        if (s->id == handle.id) s->stopped = true;
    }
}

void Engine::StopSequences(const Component& owner) {
    for (auto& s : sequences) {
        if (s->owner.Id() == owner.Id()) s->stopped = true;
    }
}

size_t Engine::RunningSequenceCount() const {
    return static_cast<size_t>(std::count_if(sequences.begin(), sequences.end(), [](const auto& s) {
        return !s->stopped && s->root && !s->root.done();
    }));
}

void Engine::ResumeSequences(detail::WaitKind kind) {
    const size_t n = sequences.size();  // sequences started now wait for the next slot
    // The second bound guards against a list that shrinks during the walk, as a scene load from
    // inside a sequence can cause.
    for (size_t i = 0; i < n && i < sequences.size(); ++i) {
        RunningSequence& s = *sequences[i];
        if (s.stopped || !s.root || s.root.done()) continue;
        Component* owner = s.owner.Get();
        // Hiding the owner's object ends the sequence for good; showing it again does not bring it
        // back.
        if (!owner || !owner->owner->activeInHierarchy) {
            s.stopped = true;
            continue;
        }
        const auto& t = s.task;
        bool due = false;
        switch (kind) {
            case detail::WaitKind::Seconds:
                // This slot serves timed waits and next-frame waits alike. The frame test keeps a
                // wait begun earlier in the same frame from ending here: one set in the Update of
                // frame 5 ends in frame 6.
                due = (t.wait == detail::WaitKind::Seconds && t.resumeAt <= time.time + kDueMargin &&
                       t.setOnFrame < time.frameCount) ||
                      (t.wait == detail::WaitKind::NextFrame && t.setOnFrame < time.frameCount);
                break;
            case detail::WaitKind::EndOfFrame:
                // No frame test, so a wait set during Update ends in the same frame. One that
                // waits again from this slot is not visited twice in the pass and resumes a frame
                // later.
                due = t.wait == detail::WaitKind::EndOfFrame;
                break;
            case detail::WaitKind::PhysicsStep:
                // Resumed once for each fixed step, so possibly several times in one frame.
                due = t.wait == detail::WaitKind::PhysicsStep;
                break;
            default:
                break;
        }
        if (due) ResumeOne(s);
    }
    ReapSequences();
}

void Engine::ReapSequences() {
    // Frames are destroyed only here, never while one of them is running.
    if (detail::CurrentTask()) return;
    std::erase_if(sequences, [](const std::unique_ptr<RunningSequence>& s) {
        if (s->stopped || !s->root || s->root.done()) {
            if (s->root) s->root.destroy();
            return true;
        }
        return false;
    });
}

// ---------------------------------------------------------------------------------------------
// Systems

EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    // The engine owns the system from here on; the reference returned survives growth of the list,
    // since only the pointer moves.
    systems.push_back(std::move(system));
    return *systems.back();
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::FlushStarts() {
    // Start steps may create components that need starting too.
    while (!pendingStart.empty()) {
        // Swapped out, so components that wake during these starts collect in a fresh queue for
        // the next round.
        auto batch = std::exchange(pendingStart, {});
        for (Component* c : batch) {
            if (!c || c->started || c->destroyPending) continue;
            // One that is disabled or inactive leaves the queue: its enable step (Wake) queues
            // it again, so parked machines and hidden panels are not looked at every step.
            if (!c->enabled || !c->owner->activeInHierarchy) continue;
            // Set before the call, so a Wake that Start brings about does not queue the component
            // again.
            c->started = true;
            c->Start();
        }
    }
}

void Engine::RunPhase(Phase phase, void (Component::*step)()) {
    const ComponentList& list = phases[phase];
    // The size is fixed up front, which makes components added during the phase wait for the next
    // one.
    const size_t n = list.Size();
    for (size_t i = 0; i < n && i < list.Size(); ++i) {
        Component* c = list.At(i);
        // A slot can be empty after a removal. The `started` test keeps a frame step from running
        // ahead of Start, and `enableCalled` leaves out disabled components.
        if (!c || !c->started || !c->enableCalled || c->destroyPending) continue;
        if (!c->owner->activeInHierarchy) continue;
        (c->*step)();
    }
}

void Engine::Frame(float unscaledDeltaTime) {
    unscaledDeltaTime = std::max(0.0f, unscaledDeltaTime);
    // A long pause is cut short for scaled time, and so for physics, while unscaled time keeps its
    // full length.
    const float capped = std::min(unscaledDeltaTime, TimeState::kMaxDeltaTime);
    time.unscaledDeltaTime = unscaledDeltaTime;
    time.deltaTime = capped * time.timeScale;
    // Four parts old to one part new: after 0.02, a frame of 0.03 gives 0.016 + 0.006 = 0.022. The
    // first frame has nothing to blend with and is taken as it is.
    time.smoothDeltaTime = time.frameCount == 0 ? time.deltaTime : time.smoothDeltaTime * 0.8f + time.deltaTime * 0.2f;
    time.frameCount += 1;
    time.time += time.deltaTime;
    time.unscaledTime += unscaledDeltaTime;

    // 1. input edges
    Input::BeginFrame();
    // By index: a step may add a system (the first tween started from a trigger event), which
    // can move the list.
    for (size_t i = 0; i < systems.size(); ++i) systems[i]->BeginFrame();

    // 2. physics steps
    accumulator += static_cast<double>(time.deltaTime);
    // Steps read `time.deltaTime`, which holds the fixed step during physics, so the frame's own
    // value is kept to be put back.
    const float frameDelta = time.deltaTime;
    // With a 0.02 step, a 0.05 frame runs two steps and carries 0.01 over to the next frame. The
    // small tolerance keeps rounding from delaying a step, and a fixed step of zero is shut out
    // because the loop would not end.
    while (time.fixedDeltaTime > 0.0f && accumulator + 1e-9 >= time.fixedDeltaTime) {
        accumulator -= time.fixedDeltaTime;
        time.inFixedStep = true;
        time.deltaTime = time.fixedDeltaTime;
        FlushStarts();
        RunPhase(kFixedPhase, &Component::FixedUpdate);
        for (size_t i = 0; i < systems.size(); ++i) systems[i]->PhysicsStep(time.fixedDeltaTime);
        ResumeSequences(detail::WaitKind::PhysicsStep);
        time.inFixedStep = false;
        time.deltaTime = frameDelta;
        // Flushed inside the loop, so an object destroyed in one step is gone before the next.
        FlushDestroy();
    }

    // 3. frame steps
    FlushStarts();
    RunPhase(kUpdatePhase, &Component::Update);
    // 4. delayed calls
    RunDueInvokes();
    // 5. sequences
    ResumeSequences(detail::WaitKind::Seconds);
    // 6. late frame steps
    FlushStarts();
    // A component created on an active object during Update is started just above, so it gets
    // LateUpdate in this frame although its first Update comes in the next.
    RunPhase(kLatePhase, &Component::LateUpdate);
    // 7. render
    if (renderHook) renderHook();
    // 8. end of frame
    ResumeSequences(detail::WaitKind::EndOfFrame);
    // 9. deferred destruction
    FlushDestroy();
    // 10. scene load
    DoPendingSceneLoad();
}

void Engine::RunFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) Frame(deltaTime);
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::LoadScene(std::string name) { pendingLoad = {std::move(name), false}; }
// Both kinds of request share one slot, so the last one made before the end of the frame wins.
void Engine::LoadSceneAdditive(std::string name) { pendingLoad = {std::move(name), true}; }

void Engine::ReportLoadError(const std::string& error) {
    // The owner of the callback reports the error itself; without one it goes to the log.
    if (onLoadError) {
        onLoadError(error);
    } else {
        Debug::Error(error);
    }
}

void Engine::DoPendingSceneLoad() {
    if (!pendingLoad) return;
    // The slot is emptied before loading, so a request made by the new scene's creation steps is
    // kept for the next frame.
    auto [name, additive] = *std::exchange(pendingLoad, std::nullopt);
    if (auto err = DoLoadScene(name, additive)) {
        ReportLoadError(*err);
    }
}

// Does not wait for the end of the frame: destruction and creation steps run before it returns.
// The error goes to the caller and not to ReportLoadError, and a pending request is left in place.
std::optional<std::string> Engine::LoadSceneNow(const std::string& name, bool additive) {
    return DoLoadScene(name, additive);
}

std::optional<std::string> Engine::DoLoadScene(const std::string& name, bool additive) {
    // A scene is named, never reached by a path: no folder part and no way out of scenes/.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
        // "Level.2" passes, while "Levels/2" and "Level..2" are refused.
        return "\"" + name + "\" is not a scene name (a name has no \"/\" and no \"..\")";
    }
    const std::string path = content.ScenePath(name);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return "no scene named \"" + name + "\" (" + path + (ec ? " cannot be read: " + ec.message() : " is missing") + ")";
    }
    // Build first: a broken file leaves the current scene as it is. Templates are read afresh
    // for each load, once however many copies it makes.
    templates->Clear();
    std::vector<GameObject*> roots;
    BuildResult built = BuildFromFile(path, "scenes/" + name + ".json", true, &roots);
    // A result that is false without an error text is no failure: the load goes on with whatever
    // roots were gathered, possibly none.
    if (!built && !built.error.empty()) return built.error;

    if (!additive) {
        // Goes by the scenes' root lists, so the roots just built, which are in no scene yet, are
        // spared along with the persistent ones.
        std::vector<GameObject*> doomed;
        for (const auto& s : scenes) {
            if (s->persistent) continue;
            for (Transform* r : s->roots) doomed.push_back(&r->GetGameObject());
        }
        for (GameObject* o : doomed) QueueDestroy(*o);
        // Has to precede the removal of the scenes, because FreeObject edits the root list of the
        // object's scene.
        FlushDestroy();
        // From here until the new scene is assigned, `activeScene` may refer to a scene that is
        // gone, so nothing in between may attach an object.
        std::erase_if(scenes, [](const std::unique_ptr<Scene>& s) { return !s->persistent; });
        sequences.erase(std::remove_if(sequences.begin(), sequences.end(),
                                       [](const std::unique_ptr<RunningSequence>& s) {
                                           if (s->stopped || !s->owner) {
                                               if (s->root) s->root.destroy();
                                               return true;
                                           }
                                           return false;
                                       }),
                        sequences.end());
        // Calls whose owner went with the old scene are dropped now; delayed destructions stay and
        // find no target when they come due.
        delayedCalls.erase(std::remove_if(delayedCalls.begin(), delayedCalls.end(),
                                          [](const DelayedCall& d) { return !d.owner; }),
                           delayedCalls.end());
    }
    Scene& scene = NewScene(name);
    if (!additive) activeScene = &scene;
    // Attach every root first, then run creation steps over the whole load in file order.
    for (GameObject* r : roots) {
        r->transform->parent = nullptr;
        r->transform->Touch();
        scene.roots.push_back(r->transform);
        MoveTreeToScene(*r, scene);
    }
    for (GameObject* r : roots) {
        r->ForEachInTree([](GameObject& o) {
            const Transform* p = o.transform->parent;
            // Worked out directly, so no steps run yet. The parent's value must be settled first:
            // a child that is on under a hidden parent comes out hidden.
            o.activeInHierarchy = o.activeSelf && (!p || p->GetGameObject().activeInHierarchy);
        });
    }
    // Gathered once every root has its scene and active state, so an Awake can already look up
    // objects from anywhere in the file.
    std::vector<Component*> woken;
    components.ForEach([&](Component* c) {
        if (c->owner->scene == &scene && c->owner->activeInHierarchy) woken.push_back(c);
    });
    RunCreationSteps(std::move(woken));
    // Called after Awake and OnEnable, while the Start steps are still queued.
    if (onSceneLoaded) onSceneLoaded(scene);
    return std::nullopt;
}

}  // namespace gb
