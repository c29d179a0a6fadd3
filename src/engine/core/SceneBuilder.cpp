/*
 * Builds game objects from scene, part and template JSON in two passes. The first creates objects
 * and components entry by entry; the second reads component fields, once the whole file's objects
 * exist, so a reference may name an object further down. A template copy is built by a nested
 * SceneBuilder, which hands its errors and objects to the outer one. Faults are collected with a
 * JSON pointer to their place, and building goes on past many of them. Release must follow a
 * successful Build, because a builder destroyed without it discards what it made.
 */
#include "engine/core/SceneBuilder.hpp"

#include "engine/media/CoplanarFaces.hpp"
#include "engine/media/MeshRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/ContentFile.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/TemplateCache.hpp"

namespace gb {
namespace fs = std::filesystem;
// Keys looked up as views: the object maps compare them without measuring a C string each time.
using namespace std::string_view_literals;

namespace {
// Works one character at a time, so the '~' of an inserted escape is not escaped again: "a/b~c"
// becomes "a~1b~0c".
std::string Escape(std::string_view key) {
    // JSON pointer escaping of a key.
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Writes through the address of the first component, relying on the vector's three floats lying
// side by side. On a fault `v` may be partly written.
bool ReadVec3(const Json& j, Vec3& v, std::string& err) { return detail::ReadFloats(j, &v[0], 3, err); }

// The type test stands first because get<double> throws on anything but a number. `v` is left
// alone on failure.
bool ReadPositive(const Json& j, float& v, std::string& err) {
    // Positive as a float too: 1e-50 is a positive double but a float of 0.
    if (!j.is_number() || !(j.get<double>() > 0.0) || !std::isfinite(j.get<double>()) || !(j.get<float>() > 0.0f)) {
        err = "expected a positive number";
        return false;
    }
    v = j.get<float>();
    return true;
}

/// A value in [-1, 1] that depends only on the seed, the copy and the axis, so adding copies
/// to a repeat leaves the jitter of the earlier ones as it was.
float Jitter(uint64_t seed, uint64_t copy, uint64_t axis) {
    // Each input has its own odd multiplier, so copy 1 on axis 0 and copy 0 on axis 1 start from
    // different values. Unsigned overflow simply wraps.
    uint64_t z = seed * 0x9E3779B97F4A7C15ull + copy * 0xBF58476D1CE4E5B9ull + axis * 0x94D049BB133111EBull;
    // The same mixing steps as Random's generator, but on a local value, so building a file uses
    // up no gameplay draws.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps 53 bits, as many as a double holds exactly, and scales them to [0, 1) before
    // stretching to -1..1: a kept value of 2^52 gives 0.5 and so a jitter of 0.
    return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 53)) * 2.0f - 1.0f;
}

// Views, so that checking every key of every entry against them measures no strings.
constexpr std::string_view kObjectKeys[] = {"name",  "tag",        "layer",    "active",   "position",  "rotation",
                                            "scale", "components", "children", "template", "overrides", "variants"};
// Being listed only keeps a key from being reported as unknown; a new key must also be read by one
// of the repeat functions and named in BuildRepeat's message.
constexpr std::string_view kRepeatKeys[] = {"template", "name",  "along",    "closed", "spacing", "start",
                                            "grid",     "align", "rotation", "scale",  "jitter",  "overrides"};

// N is deduced from the array, so a key list can grow without a count to keep in step.
template <size_t N>
bool IsOneOf(const std::string& key, const std::string_view (&keys)[N]) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

/// One line per object entry that shares its written name with an earlier sibling: a path
/// reaches only the first of them. Siblings that start inactive are alternatives shown one at a
/// time (a slot's regular and pro machine) and may share a name with each other and with one
/// active sibling.
void FindDuplicateSiblings(const Json& file, const std::string& shown, std::vector<std::string>& out) {
    // A work list replaces recursion. It points into `file`, which must stay unchanged during the
    // walk.
    std::vector<std::pair<const Json*, std::string>> lists;  // arrays of entries, with their pointers
    const auto listsOf = [&](const Json& entry, const std::string& pointer) {
        if (!entry.is_object()) return;
        for (const char* key : {"objects", "children"}) {
            const auto it = entry.find(key);
            if (it != entry.end() && it->is_array()) lists.emplace_back(&*it, pointer + "/" + key);
        }
    };
    // A template keeps its tree under "root", while a scene or part is itself treated as the entry
    // that holds "objects".
    const auto root = file.is_object() ? file.find("root") : file.end();
    if (root != file.end()) {
        listsOf(*root, "/root");
    } else {
        listsOf(file, "");
    }
    while (!lists.empty()) {
        // The element is moved out before the pop because listsOf adds to `lists` inside the loop
        // and may reallocate it.
        const auto [list, pointer] = std::move(lists.back());
        lists.pop_back();
        std::map<std::string, size_t> activeNamed;  // name -> index of its first active entry
        std::map<std::string, size_t> named;        // name -> entries so far, active or not
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            const std::string here = pointer + "/" + std::to_string(i);
            // Queued before the checks below, so the children of an entry without a name are still
            // examined.
            listsOf(entry, here);
            if (!entry.is_object()) continue;
            const auto name = entry.find("name");
            const auto active = entry.find("active");
            if (name == entry.end() || !name->is_string()) continue;
            // Inactive siblings count too, since the "#k" form numbers them all. With Lamp, an
            // inactive Lamp and a third active Lamp, the third is reported as "Lamp#3" and index 0
            // as the earlier one.
            const size_t nth = ++named[name->get<std::string>()];
            // Only an explicit false makes an entry inactive; a missing or malformed "active" is
            // treated as active here.
            if (active != entry.end() && active->is_boolean() && !active->get<bool>()) continue;
            const auto [first, added] = activeNamed.emplace(name->get<std::string>(), i);
            if (added) continue;
            out.push_back(shown + ": " + here + ": warning: the name \"" + first->first + "\" is taken by an earlier sibling (" +
                          pointer + "/" + std::to_string(first->second) + "); a path reaches this one only as \"" +
                          first->first + "#" + std::to_string(nth) + "\"");
        }
    }
}
}  // namespace

// The outermost builder has depth 0 and each nested template adds one; BuildCopy checks this
// against its limit.
SceneBuilder::SceneBuilder(Engine& e, std::string name, TemplateCache& t, SceneBuilder* o)
    : engine(e), displayName(std::move(name)), templates(t), outer(o), depth(o ? o->depth + 1 : 0) {}

// Lets any early return drop a half-built tree without cleaning up by hand.
SceneBuilder::~SceneBuilder() {
    if (!released) Discard();
}

// `shownFile` follows the file being read, so a fault inside an included part carries the part's
// name. An empty pointer means the whole file and is shown as "/".
void SceneBuilder::Fail(const std::string& pointer, const std::string& reason) {
    AddError(*shownFile + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason);
}

// The set drops repeated lines while the vector keeps the order in which faults were met. A fault
// shared by many copies is therefore told once.
void SceneBuilder::AddError(const std::string& line) {
    if (errorSet.insert(line).second) errors.push_back(line);
}

// `created` also holds the objects of finished template copies, so they go with the rest. The
// lists are cleared because their pointers no longer mean anything.
void SceneBuilder::Discard() {
    engine.DiscardBuilt(created);
    created.clear();
    roots.clear();
}

// The count lives in the top builder, so nested templates share one budget. The flag makes the
// fault appear once and stops the building loops, which test it before each entry.
void SceneBuilder::AddCreated(GameObject& object) {
    created.push_back(&object);
    SceneBuilder& top = Top();
    if (++top.objectCount > kMaxObjectsPerLoad && !top.overBudget) {
        top.overBudget = true;
        Fail("", "the load makes more than " + std::to_string(kMaxObjectsPerLoad) + " objects");
    }
}

bool SceneBuilder::ReadJson(const std::string& path, const std::string& name, Json& out, std::string& error) {
    return ContentFile::Read(path, name, out, error);
}

bool SceneBuilder::HasPrefab(std::string_view name) const { return templates.Exists(engine.Content(), name); }

// Returns true only when no fault at all was recorded. `file` must stay in place until this
// returns, because the pending entries point into it.
bool SceneBuilder::Build(const Json& file, bool sceneFile) {
    if (!file.is_object()) {
        Fail("", "expected an object at the top of the file");
        return false;
    }
    // Kept as a member because BuildEntry allows "include" only in scene files.
    this->sceneFile = sceneFile;
    const char* listKey = sceneFile ? "objects" : "root";
    for (auto it = file.begin(); it != file.end(); ++it) {
        // A level template also holds its objective, which the game reads on its own.
        if (it.key() == "objective" && !sceneFile) {
            if (!it.value().is_string()) Fail("/objective", "expected the objective, a sentence");
        } else if (it.key() != listKey && it.key() != "description") {
            // Recorded without stopping, so the rest of the file is still checked; the build fails
            // at the end all the same.
            Fail("/" + Escape(it.key()), "unknown key");
        }
    }
    if (!file.contains(listKey)) {
        Fail("", std::string("missing \"") + listKey + "\"");
        return false;
    }
    if (sceneFile) {
        const Json& list = file[listKey];
        if (!list.is_array()) {
            Fail("/objects", "expected a list of objects");
            return false;
        }
        // A fault in one entry does not stop the next, but an exhausted object budget does.
        for (size_t i = 0; i < list.size() && !Top().overBudget; ++i) {
            BuildEntry(list[i], "/objects/" + std::to_string(i), nullptr, 0);
        }
    } else if (file["root"sv].is_object() && file["root"sv].contains("repeat"sv)) {
        Fail("/root/repeat", "a template's root is one object; put the repeat among its children");
    } else if (file["root"sv].is_object() && file["root"sv].contains("variants"sv)) {
        Fail("/root/variants", "a template's root is one object; put the variants among its children");
    } else {
        // Without a fault this leaves exactly one root, since the ways through BuildEntry that add
        // none report one. BuildCopy and Instantiate rely on that when they take the first root.
        BuildEntry(file["root"sv], "/root", nullptr, 0);
    }
    // Second pass: fields, now that every object of the file exists. It runs even after faults
    // in the first pass so that one check reports every fault it can.
    ApplyPendingFields();
    return errors.empty();
}

// Entries are read in the order they were queued, so an override comes after the part it changes
// and wins. A nested template has finished its own pass before its copy is returned, so the outer
// file's values land on top of the template's.
void SceneBuilder::ApplyPendingFields() {
    for (const PendingFields& p : pending) {
        // Faults are told under the file the entry came from, which may be a part rather than the
        // main file.
        shownFile = p.file;
        // ResolvePath starts "./" references from this object while the fields are read.
        fieldOwner = &p.component->GetGameObject();
        const TypeInfo& type = p.component->Type();
        for (auto it = p.json->begin(); it != p.json->end(); ++it) {
            const std::string ptr = p.pointer + "/" + Escape(it.key());
            // Already applied in the first pass, when the component was created or overridden.
            if (it.key() == "enabled") continue;
            if (it.key() == "type") {
                if (p.isOverride) Fail(ptr, "an override names its component by its key; \"type\" is not a field");
                continue;
            }
            const FieldInfo* field = type.FindField(it.key());
            if (!field) {
                Fail(ptr, type.name + " has no field \"" + it.key() + "\"");
                continue;
            }
            std::string err;
            // The builder passes itself as the LoadContext, so references in the value are
            // resolved by ResolvePath below.
            if (!field->read(*p.component, it.value(), *this, err)) {
                // List readers prefix the failing index ("/3: reason").
                std::string at = ptr;
                // Moves leading indices from the message to the pointer: "/3: /1: reason" adds
                // "/3/1" to `at` and leaves "reason". A message that starts with a slash but has
                // no ": " is kept whole.
                while (!err.empty() && err[0] == '/') {
                    const size_t colon = err.find(": ");
                    if (colon == std::string::npos) break;
                    at += err.substr(0, colon);
                    err = err.substr(colon + 2);
                }
                Fail(at, err);
            }
        }
        // Runs even if a field failed, and once more for a component that is overridden, so the
        // rule is tested on the values after the override too.
        if (type.check) {
            if (const std::string fault = type.check(*p.component); !fault.empty()) Fail(p.pointer, fault);
        }
    }
    // The entries point into JSON that may be gone after the build, so none may be left behind.
    pending.clear();
    shownFile = &displayName;
    fieldOwner = nullptr;
}

// Picks the kind of entry by its key, testing "repeat", then "variants", then "include"; anything
// else is a plain object or a single template copy. Objects without a parent are added to `roots`,
// where ResolvePath looks for them.
void SceneBuilder::BuildEntry(const Json& j, const std::string& pointer, Transform* parent, int level) {
    if (j.is_object() && j.contains("repeat"sv)) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The repeat is still built after this, so that its own faults are reported in the
            // same run.
            if (it.key() != "repeat") Fail(pointer + "/" + Escape(it.key()), "a repeat entry holds only \"repeat\"");
        }
        BuildRepeat(j["repeat"sv], pointer + "/repeat", parent);
        return;
    }
    if (j.is_object() && j.contains("variants"sv)) {
        BuildVariants(j, pointer, parent, level);
        return;
    }
    if (j.is_object() && j.contains("include"sv)) {
        // A part's entries become roots of this builder, so an include has no meaning below a
        // parent or inside a template.
        if (parent || !sceneFile) Fail(pointer + "/include", "a scene part is included only among a scene's objects");
        else BuildInclude(j, pointer);
        return;
    }
    if (GameObject* o = BuildObject(j, pointer, parent, level); o && !parent) roots.push_back(o);
}

// Makes one copy for each listed template from the same entry, so the variants share its position,
// overrides, components and children.
void SceneBuilder::BuildVariants(const Json& j, const std::string& pointer, Transform* parent, int level) {
    const Json& list = j["variants"sv];
    const bool names = list.is_array() && list.size() >= 2 &&
                       std::all_of(list.begin(), list.end(), [](const Json& n) { return n.is_string(); });
    if (!names) {
        Fail(pointer + "/variants", "expected a list of two or more template names (the regular machine first)");
        return;
    }
    if (j.contains("template"sv)) {
        Fail(pointer + "/template", "an entry names \"template\" or \"variants\", not both");
        return;
    }
    for (size_t k = 0; k < list.size() && !Top().overBudget; ++k) {
        const std::string at = pointer + "/variants/" + std::to_string(k);
        // Faults in the shared keys use the entry's pointer and are therefore told once for all
        // variants; a bad template name is told at its own index.
        if (GameObject* o = BuildObject(j, pointer, parent, level, &list[k], at); o && !parent) roots.push_back(o);
    }
}

// Builds the named template with a nested builder and returns its root, not yet attached to a
// parent. Returns nullptr after recording the reason. `entry` stays in use while nested copies ask
// the cache for more templates, so the cache must keep its entries in place as it grows.
GameObject* SceneBuilder::BuildCopy(const Json& t, const std::string& pointer) {
    if (!t.is_string()) {
        Fail(pointer, "expected a template name");
        return nullptr;
    }
    const std::string name = t.get<std::string>();
    const TemplateCache::Entry& entry = templates.Get(engine.Content(), name);
    if (!entry.exists) {
        Fail(pointer, "no template named \"" + name + "\"");
        return nullptr;
    }
    // Stops a template that contains itself, directly or through others, which would otherwise
    // recurse without end.
    if (depth >= kMaxTemplateDepth) {
        Fail(pointer, "templates nest too deeply (a template includes itself?)");
        return nullptr;
    }
    if (!entry.error.empty()) {
        // Added as it stands, without a pointer into this file, because the fault lies in the
        // template's file.
        AddError(entry.error);
        return nullptr;
    }
    // References inside the template are resolved against this builder's roots, so a path starting
    // with "/" begins at the template's root and not at the outer scene's.
    SceneBuilder inner(engine, entry.shown, templates, this);
    const bool ok = inner.Build(entry.json, false);
    for (const auto& e : inner.Errors()) AddError(e);
    // Leaving here destroys `inner` unreleased, which discards the partly built copy.
    if (!ok) return nullptr;
    // Ownership passes outwards: after the release `inner` no longer discards the objects, and
    // listing them in `created` lets this builder do so if a later entry fails.
    inner.Release();
    created.insert(created.end(), inner.created.begin(), inner.created.end());
    return inner.Roots().front();
}

// Builds a part's entries with this same builder, so they share its roots and second pass with the
// including scene. Only the file name shown in faults changes meanwhile.
void SceneBuilder::BuildInclude(const Json& j, const std::string& pointer) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "include" && it.key() != "overrides") {
            Fail(pointer + "/" + Escape(it.key()), "an include entry holds \"include\" and \"overrides\"");
        }
    }
    const Json& n = j["include"sv];
    // A value that is not a string becomes an empty name, which the next check refuses.
    const std::string name = n.is_string() ? n.get<std::string>() : "";
    // A part name is a file name inside the content folder, never a way out of it.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' || name.find('\\') != std::string::npos) {
        Fail(pointer + "/include", "expected the name of a scene part (a file under parts/)");
        return;
    }
    // The stack holds only the parts being built now, so a part may be included twice side by side
    // but not within itself.
    if (std::find(includeStack.begin(), includeStack.end(), name) != includeStack.end()) {
        Fail(pointer + "/include", "the scene part \"" + name + "\" includes itself");
        return;
    }
    if (includeStack.size() >= static_cast<size_t>(kMaxTemplateDepth)) {
        Fail(pointer + "/include", "scene parts nest too deeply");
        return;
    }
    const std::string path = engine.Content().PartPath(name);
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined is reported as missing.
    if (!fs::exists(path, ec)) {
        Fail(pointer + "/include", "no scene part named \"" + name + "\" (parts/" + name + ".json)");
        return;
    }
    // The name and the JSON are kept in members because pending entries point to both until the
    // second pass. The references taken here must also survive nested includes that add more
    // elements.
    const std::string& shown = partNames.emplace_back("parts/" + name + ".json");
    Json& part = partFiles.emplace_back();
    std::string err;
    if (!ReadJson(path, shown, part, err)) {
        AddError(err);
        return;
    }
    // The early returns lie above this switch, so each path that changes `shownFile` also reaches
    // the lines that restore it.
    const std::string* outerFile = shownFile;
    shownFile = &shown;
    includeStack.push_back(name);
    if (!part.is_object() || !part.contains("objects"sv) || !part["objects"sv].is_array()) {
        Fail("", "a scene part is {\"objects\": [entry, ...]}");
    } else {
        for (auto it = part.begin(); it != part.end(); ++it) {
            if (it.key() != "objects" && it.key() != "description") Fail("/" + Escape(it.key()), "unknown key");
        }
        const Json& list = part["objects"sv];
        for (size_t i = 0; i < list.size() && !Top().overBudget; ++i) {
            BuildEntry(list[i], "/objects/" + std::to_string(i), nullptr, 0);
        }
    }
    includeStack.pop_back();
    shownFile = outerFile;
    // Runs after the part's objects exist and with the including file's name restored, so faults
    // point at the include entry. The paths start at any root built so far, not only at those of
    // the part.
    if (j.contains("overrides"sv)) ApplyOverrides(nullptr, j["overrides"sv], pointer + "/overrides");
}

// Makes or copies the object, attaches it, applies its keys and overrides, then adds components
// and children, which for a copy come on top of the template's own. `variant` takes the place of
// the entry's "template" value when given. Returns nullptr only after a fault has been recorded.
GameObject* SceneBuilder::BuildObject(const Json& j, const std::string& pointer, Transform* parent, int level,
                                      const Json* variant, const std::string& variantPointer) {
    if (!j.is_object()) {
        Fail(pointer, "expected an object");
        return nullptr;
    }
    if (level > kMaxObjectDepth) {
        Fail(pointer, "objects nest more than " + std::to_string(kMaxObjectDepth) + " deep");
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!IsOneOf(it.key(), kObjectKeys)) {
            Fail(pointer + "/" + Escape(it.key()), "unknown key (an object has name, tag, layer, active, position, "
                                                   "rotation, scale, components, children, template, variants, "
                                                   "overrides)");
        }
    }

    GameObject* object = nullptr;
    const bool copy = variant || j.contains("template"sv);
    if (copy) {
        object = variant ? BuildCopy(*variant, variantPointer) : BuildCopy(j["template"sv], pointer + "/template");
        if (!object) return nullptr;
    } else {
        if (!j.contains("name"sv) || !j["name"sv].is_string()) {
            Fail(pointer + "/name", "every object needs a \"name\" string");
            return nullptr;
        }
        // Recorded as a fault, but the object is still made so that its components and children
        // get checked.
        if (j.contains("overrides"sv)) Fail(pointer + "/overrides", "overrides belong to a template copy");
        object = &engine.NewBuildingObject(j["name"sv].get<std::string>());
        // Only a new object is counted here; the objects of a copy were counted by the nested
        // builder that made them.
        AddCreated(*object);
    }
    if (parent) engine.AttachBuilt(*object, *parent);
    // Records the entry's top object only. Objects inside a template copy get no pointer of their
    // own, which is why OriginOf climbs.
    origins.emplace(object, pointer);

    // The result is ignored: keys such as "components" are handled below, and unknown ones were
    // reported above.
    for (auto it = j.begin(); it != j.end(); ++it) ApplyObjectKey(*object, it.key(), it.value(), pointer);
    // Comes after the entry's own keys, so an override of the copy itself under "" wins over them.
    if (j.contains("overrides"sv) && copy) ApplyOverrides(object, j["overrides"sv], pointer + "/overrides");

    if (j.contains("components"sv)) {
        const Json& list = j["components"sv];
        if (!list.is_array()) {
            Fail(pointer + "/components", "expected a list of components");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string cptr = pointer + "/components/" + std::to_string(i);
                const Json& cj = list[i];
                if (!cj.is_object() || !cj.contains("type"sv) || !cj["type"sv].is_string()) {
                    Fail(cptr, "a component needs a \"type\" name");
                    continue;
                }
                const std::string typeName = cj["type"sv].get<std::string>();
                const TypeInfo* type = TypeRegistry::Get().Find(typeName);
                if (!type) {
                    Fail(cptr + "/type", "unknown component type \"" + typeName + "\"");
                    continue;
                }
                // `create` is empty for types that cannot be made this way, such as abstract ones.
                // Transform is refused because the object already has its own.
                if (!type->create || typeName == "Transform") {
                    Fail(cptr + "/type", "\"" + typeName + "\" cannot be added from a file");
                    continue;
                }
                Component* c = object->AddComponent(*type);
                if (cj.contains("enabled"sv)) {
                    if (cj["enabled"sv].is_boolean()) c->SetEnabled(cj["enabled"sv].get<bool>());
                    else Fail(cptr + "/enabled", detail::Expected("true or false", cj["enabled"sv]));
                }
                // The fields wait for the second pass, since a reference among them may name an
                // object not built yet. `cj` lies inside the file's JSON, so its address holds
                // until then.
                pending.push_back({c, &cj, cptr, false, shownFile});
            }
        }
    }
    if (j.contains("children"sv)) {
        const Json& list = j["children"sv];
        if (!list.is_array()) {
            Fail(pointer + "/children", "expected a list of objects");
        } else {
            for (size_t i = 0; i < list.size() && !Top().overBudget; ++i) {
                // The level grows with each step down and is checked in BuildObject, which bounds
                // the recursion. A nested template starts again at 0.
                BuildEntry(list[i], pointer + "/children/" + std::to_string(i), &object->GetTransform(), level + 1);
            }
        }
    }
    return object;
}

// Returns whether `key` is an object key, not whether its value was good. A bad value is reported
// and still gives true, so ApplyOverrides does not go on to look for a component type of that
// name.
bool SceneBuilder::ApplyObjectKey(GameObject& object, const std::string& key, const Json& v, const std::string& pointer) {
    const std::string ptr = pointer + "/" + key;
    Transform& tr = object.GetTransform();
    std::string err;
    Vec3 xyz;
    if (key == "name") {
        if (v.is_string()) object.name = v.get<std::string>();
        else Fail(ptr, detail::Expected("a string", v));
    } else if (key == "tag") {
        if (v.is_string()) object.tag = v.get<std::string>();
        else Fail(ptr, detail::Expected("a string", v));
    } else if (key == "layer") {
        // A number beyond the layers is no layer, however many bits it has.
        const bool inRange = v.is_number_integer() && v.get<double>() >= 0.0 && v.get<double>() < Layers::kCount;
        // The range test is made on a double before narrowing, since 4294967296 would become 0 in
        // a 32-bit int. Any other kind of value gives -1 and is refused below.
        const int layer = v.is_string() ? Layers::NameToLayer(v.get<std::string>()) : inRange ? v.get<int>() : -1;
        if (layer < 0 || layer >= Layers::kCount) Fail(ptr, "unknown layer " + v.dump());
        else object.layer = layer;
    } else if (key == "active") {
        if (v.is_boolean()) object.SetActiveWhileBuilding(v.get<bool>());
        else Fail(ptr, detail::Expected("true or false", v));
    } else if (key == "position" || key == "rotation" || key == "scale") {
        // The vector is read into a local first, so a fault leaves the transform unchanged.
        if (!ReadVec3(v, xyz, err)) Fail(ptr, err);
        else if (key == "scale" && !(xyz.x > 0.0f && xyz.y > 0.0f && xyz.z > 0.0f)) Fail(ptr, "a scale is above 0 on every axis");
        else if (key == "position") tr.SetLocalPosition(xyz);
        else if (key == "rotation") tr.SetLocalEulerAngles(xyz);
        else tr.SetLocalScale(xyz);
    } else {
        return false;
    }
    return true;
}

// With a copy, paths start at that copy; with nullptr, as for an include, they start at the roots
// built so far. Object keys take effect at once, while component fields are queued for the second
// pass. A fault skips only the path or key it concerns.
void SceneBuilder::ApplyOverrides(GameObject* copy, const Json& overrides, const std::string& pointer) {
    if (!overrides.is_object()) {
        Fail(pointer, copy ? "expected an object of child paths (\"\" for the copy itself)"
                           : "expected an object of object paths (\"Hub\", \"Canvas/HUD\")");
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string at = pointer + "/" + Escape(it.key());
        std::string err;
        Transform* t = copy ? copy->GetTransform().Find(it.key()) : nullptr;
        // An include has no single object that "" could mean, so an empty key leaves `t` null and
        // is reported below.
        if (!copy && !it.key().empty()) {
            if (GameObject* o = ResolvePath("/" + it.key(), err)) t = &o->GetTransform();
        }
        if (!t) {
            Fail(at, copy ? "the template has no object at \"" + it.key() + "\""
                          : "the scene has no object at \"" + it.key() + "\"");
            continue;
        }
        GameObject& target = t->GetGameObject();
        if (!it.value().is_object()) {
            Fail(at, "expected an object of object keys and component types");
            continue;
        }
        for (auto kt = it.value().begin(); kt != it.value().end(); ++kt) {
            const std::string& key = kt.key();
            if (key == "components" || key == "children" || key == "template" || key == "overrides") {
                Fail(at + "/" + Escape(key), "an override sets fields; add components or children on the copy itself");
                continue;
            }
            if (ApplyObjectKey(target, key, kt.value(), at)) continue;
            // "MeshRenderer" is the first component of that type, "MeshRenderer#1" the second.
            const std::string cptr = at + "/" + Escape(key);
            // For "MeshRenderer#1" the hash is at 12, giving the type "MeshRenderer" and index 1.
            // Without a hash, substr takes the whole key and the index stays 0.
            const size_t hash = key.find('#');
            const std::string typeName = key.substr(0, hash);
            size_t index = 0;
            if (hash != std::string::npos) {
                const std::string n = key.substr(hash + 1);
                // At most four digits keeps the number within 9999, so std::stoul cannot throw.
                if (n.empty() || n.size() > 4 || !std::all_of(n.begin(), n.end(), ::isdigit)) {
                    Fail(cptr, "expected a component type, or a type and an index (\"MeshRenderer#1\")");
                    continue;
                }
                index = std::stoul(n);
            }
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            if (!type) {
                Fail(cptr, "unknown object key or component type \"" + typeName + "\"");
                continue;
            }
            Component* found = nullptr;
            size_t seen = 0;
            for (const auto& c : target.Components()) {
                // Compares exact types, so a component of a derived type is not counted. `seen`
                // grows only on a match: for index 1 the first match raises it to 1 and the second
                // is taken. If nothing is found it holds the number of matches, which the message
                // uses.
                if (&c->Type() == type && seen++ == index) {
                    found = c.get();
                    break;
                }
            }
            if (!found) {
                Fail(cptr, "\"" + target.name + "\" has " + (seen ? "only " + std::to_string(seen) : "no") + " " +
                               typeName + (seen ? "" : " component"));
                continue;
            }
            if (!kt.value().is_object()) {
                Fail(cptr, "expected an object of fields");
                continue;
            }
            if (kt.value().contains("enabled"sv)) {
                if (kt.value()["enabled"sv].is_boolean()) found->SetEnabled(kt.value()["enabled"sv].get<bool>());
                else Fail(cptr + "/enabled", detail::Expected("true or false", kt.value()["enabled"sv]));
            }
            // Marked as an override so that a "type" key among the fields is refused in the second
            // pass.
            pending.push_back({found, &kt.value(), cptr, true, shownFile});
        }
    }
}

// Places spots at equal distances measured along a line through the given points, corners
// included. Returns false after recording the first fault, before any spot is added.
bool SceneBuilder::ReadPathSpots(const Json& r, const std::string& pointer, std::vector<Spot>& spots) {
    std::string err;
    const Json& along = r["along"sv];
    if (!along.is_array() || along.size() < 2) return Fail(pointer + "/along", "expected a list of 2 or more points"), false;
    std::vector<Vec3> points(along.size());
    for (size_t i = 0; i < along.size(); ++i) {
        if (!ReadVec3(along[i], points[i], err)) return Fail(pointer + "/along/" + std::to_string(i), err), false;
    }
    bool closed = false;
    if (r.contains("closed"sv)) {
        if (!r["closed"sv].is_boolean()) return Fail(pointer + "/closed", detail::Expected("true or false", r["closed"sv])), false;
        closed = r["closed"sv].get<bool>();
    }
    // Repeating the first point at the end turns the closing stretch into an ordinary segment.
    if (closed) points.push_back(points.front());
    if (!r.contains("spacing"sv)) return Fail(pointer, "a repeat along a path needs \"spacing\" (metres)"), false;
    float spacing = 0.0f, start = 0.0f;
    if (!ReadPositive(r["spacing"sv], spacing, err)) return Fail(pointer + "/spacing", err), false;
    if (r.contains("start"sv)) {
        if (!r["start"sv].is_number() || !(r["start"sv].get<double>() >= 0.0)) {
            return Fail(pointer + "/start", "expected a distance of 0 or more (metres)"), false;
        }
        start = r["start"sv].get<float>();
    }
    double total = 0.0;
    for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
    // Points that all coincide give a length of 0, and huge coordinates can overflow to infinity;
    // neither can be divided into spots.
    if (!(total > 0.0) || !std::isfinite(total)) return Fail(pointer + "/along", "the path has no length"), false;
    // Copies at start, start + spacing, ... up to the end (a closed path does not repeat its
    // first spot at the end).
    const double eps = 1e-4 * spacing;
    // The small margin absorbs rounding. On a 10 m open path with a spacing of 2, `last` is
    // 10.0002 and 6 copies fit, at 0 to 10; closed, it is 9.9998 and 5 fit, at 0 to 8.
    const double last = closed ? total - eps : total + eps;
    if (start > last) return Fail(pointer + "/start", "the first copy lies past the end of the path"), false;
    const double count = std::floor((last - start) / spacing) + 1.0;
    // Tested before the count is cast to size_t below, where a value too large for the type would
    // be undefined.
    if (!(count <= static_cast<double>(kMaxRepeatCopies))) {
        // Told as a double: a tiny spacing makes more copies than any integer holds.
        return Fail(pointer, fmt::format("the repeat makes {} copies, more than {}",
                                         count < 1e15 ? fmt::format("{:.0f}", count) : fmt::format("{:.3g}", count), kMaxRepeatCopies)),
               false;
    }
    // `segment` is the index of the segment's end point and `segmentStart` the distance at which
    // it begins. Distances only grow, so one forward walk serves the whole set of spots.
    size_t segment = 1;
    double segmentStart = 0.0;
    for (size_t n = 0; n < static_cast<size_t>(count); ++n) {
        const double d = start + static_cast<double>(n) * spacing;
        // A spot exactly on a corner stays with the segment that ends there and takes its yaw. The
        // last segment is never left, so a distance just past the end is handled by the clamp
        // below.
        while (segment + 1 < points.size() && d > segmentStart + glm::length(points[segment] - points[segment - 1])) {
            segmentStart += glm::length(points[segment] - points[segment - 1]);
            ++segment;
        }
        // The spot is found by its share of the segment: at distance 7, on a segment that begins
        // at 4 and is 6 long, `f` is 0.5. A segment along +Z gives a yaw of atan2(-1, 0), or -90
        // degrees.
        const Vec3 a = points[segment - 1], b = points[segment];
        const float len = glm::length(b - a);
        // Two equal points in a row make a segment of length 0; the test avoids dividing by it.
        const float f = len > 0.0f ? std::clamp(static_cast<float>((d - segmentStart) / len), 0.0f, 1.0f) : 0.0f;
        // The yaw that turns the local X axis onto the segment's direction.
        spots.push_back({a + (b - a) * f, glm::degrees(std::atan2(-(b.z - a.z), b.x - a.x))});
    }
    return true;
}

// Lays spots out row by row with x running fastest, so copy n stands at x = n % nx, z = n / nx.
// With count [3, 2] and spacing [2, 5], copy 4 lies at origin + (2, 0, 5). That index also sets
// the copy's name and jitter.
bool SceneBuilder::ReadGridSpots(const Json& g, const std::string& pointer, std::vector<Spot>& spots) {
    std::string err;
    if (!g.is_object()) return Fail(pointer, "expected {\"origin\": [x, y, z], \"count\": [nx, nz], \"spacing\": [dx, dz]}"), false;
    for (auto it = g.begin(); it != g.end(); ++it) {
        if (it.key() != "origin" && it.key() != "count" && it.key() != "spacing") {
            return Fail(pointer + "/" + Escape(it.key()), "unknown key (a grid has origin, count, spacing)"), false;
        }
    }
    Vec3 origin{0.0f};
    if (g.contains("origin"sv) && !ReadVec3(g["origin"sv], origin, err)) return Fail(pointer + "/origin", err), false;
    const Json* count = g.contains("count"sv) ? &g["count"sv] : nullptr;
    // The unsigned test refuses negative numbers and fractions, and also 2.0, which JSON stores as
    // a floating-point number.
    if (!count || !count->is_array() || count->size() != 2 || !(*count)[0].is_number_unsigned() ||
        !(*count)[1].is_number_unsigned() || (*count)[0].get<uint64_t>() == 0 || (*count)[1].get<uint64_t>() == 0) {
        return Fail(pointer + "/count", "expected two whole numbers of 1 or more [along x, along z]"), false;
    }
    const uint64_t nx = (*count)[0].get<uint64_t>(), nz = (*count)[1].get<uint64_t>();
    // The product is taken only of counts that cannot overflow it.
    if (nx > kMaxRepeatCopies || nz > kMaxRepeatCopies || nx * nz > kMaxRepeatCopies) {
        // Multiplied as doubles, since two large 64-bit counts could wrap; the result is used only
        // in the message.
        const double copies = static_cast<double>(nx) * static_cast<double>(nz);
        return Fail(pointer + "/count", fmt::format("the grid makes {} × {} = {} copies, more than {}", nx, nz,
                                                    copies < 1e15 ? fmt::format("{:.0f}", copies) : fmt::format("{:.3g}", copies),
                                                    kMaxRepeatCopies)),
               false;
    }
    Vec2 step{0.0f};
    // Unlike the spacing along a path, a step may be negative or 0, so a grid can run in either
    // direction.
    if (!g.contains("spacing"sv) || !detail::ReadFloats(g["spacing"sv], &step[0], 2, err)) {
        return Fail(pointer + "/spacing", g.contains("spacing"sv) ? err : "expected [dx, dz] (metres)"), false;
    }
    for (uint64_t z = 0; z < nz; ++z) {
        for (uint64_t x = 0; x < nx; ++x) {
            spots.push_back({origin + Vec3(step.x * static_cast<float>(x), 0.0f, step.y * static_cast<float>(z)), 0.0f});
        }
    }
    return true;
}

// Each key may be left out and then keeps its default in `out`. Position and rotation are the
// greatest deviation to either side, as the draw they are multiplied by lies in -1..1.
bool SceneBuilder::ReadJitter(const Json& jt, const std::string& pointer, JitterRange& out) {
    std::string err;
    if (!jt.is_object()) return Fail(pointer, "expected {\"seed\": n, \"position\": [...], \"rotation\": [...], \"scale\": s}"), false;
    for (auto it = jt.begin(); it != jt.end(); ++it) {
        const std::string kptr = pointer + "/" + Escape(it.key());
        if (it.key() == "seed") {
            if (!it.value().is_number_unsigned()) return Fail(kptr, "expected a whole number of 0 or more"), false;
            out.seed = it.value().get<uint64_t>();
        } else if (it.key() == "position" || it.key() == "rotation") {
            if (!ReadVec3(it.value(), it.key() == "position" ? out.position : out.rotation, err)) return Fail(kptr, err), false;
        } else if (it.key() == "scale") {
            // Staying below 1 keeps the size factor above 0: a fraction of 0.2 gives factors from
            // 0.8 to 1.2.
            if (!it.value().is_number() || !(it.value().get<double>() >= 0.0) || it.value().get<double>() >= 1.0) {
                return Fail(kptr, "expected a fraction from 0 to below 1"), false;
            }
            out.scale = it.value().get<float>();
        } else {
            return Fail(kptr, "unknown key (a jitter has seed, position, rotation, scale)"), false;
        }
    }
    return true;
}

// Joins the spots with the shared rotation, scale and jitter into one placement for each copy.
// `out` is filled only after the settings have been read without a fault.
bool SceneBuilder::ReadPlacements(const Json& r, const std::string& pointer, std::vector<Placement>& out) {
    std::string err;
    Vec3 baseRotation{0.0f}, baseScale{1.0f};
    if (r.contains("rotation"sv) && !ReadVec3(r["rotation"sv], baseRotation, err)) return Fail(pointer + "/rotation", err), false;
    if (r.contains("scale"sv) && !ReadVec3(r["scale"sv], baseScale, err)) return Fail(pointer + "/scale", err), false;
    bool align = false;
    if (r.contains("align"sv)) {
        if (!r["align"sv].is_boolean()) return Fail(pointer + "/align", detail::Expected("true or false", r["align"sv])), false;
        align = r["align"sv].get<bool>();
    }
    std::vector<Spot> spots;
    // The two tests are equal when both keys are present or both are missing, so this refuses
    // either case.
    if (r.contains("along"sv) == r.contains("grid"sv)) return Fail(pointer, "a repeat needs either \"along\" (a path) or \"grid\""), false;
    if (r.contains("along"sv) ? !ReadPathSpots(r, pointer, spots) : !ReadGridSpots(r["grid"sv], pointer + "/grid", spots)) return false;
    JitterRange jitter;
    if (r.contains("jitter"sv) && !ReadJitter(r["jitter"sv], pointer + "/jitter", jitter)) return false;

    for (size_t n = 0; n < spots.size(); ++n) {
        Placement p;
        p.position = spots[n].position;
        // The path's yaw is added to the Y angle only when "align" is set; grid spots have a yaw
        // of 0, so it changes nothing there.
        p.rotation = baseRotation + Vec3(0.0f, align ? spots[n].yaw : 0.0f, 0.0f);
        for (int a = 0; a < 3; ++a) {
            // Axis numbers 0 to 2 serve position, 3 to 5 rotation and 6 scale, so the draws of one
            // copy do not move together.
            p.position[a] += jitter.position[a] * Jitter(jitter.seed, n, a);
            p.rotation[a] += jitter.rotation[a] * Jitter(jitter.seed, n, 3 + a);
        }
        // One draw for the three axes keeps the copy's proportions.
        p.scale = baseScale * (1.0f + jitter.scale * Jitter(jitter.seed, n, 6));
        out.push_back(p);
    }
    return true;
}

// Reads the settings in full before making the first copy, so a faulty repeat builds nothing.
void SceneBuilder::BuildRepeat(const Json& r, const std::string& pointer, Transform* parent) {
    if (!r.is_object()) {
        Fail(pointer, "expected an object with \"template\" and \"along\" or \"grid\"");
        return;
    }
    // Remembers an unknown key without stopping, so the placements are still read and their faults
    // told too.
    bool ok = true;
    for (auto it = r.begin(); it != r.end(); ++it) {
        if (!IsOneOf(it.key(), kRepeatKeys)) {
            Fail(pointer + "/" + Escape(it.key()), "unknown key (a repeat has template, name, along, closed, spacing, "
                                                   "start, grid, align, rotation, scale, jitter, overrides)");
            ok = false;
        }
    }
    if (!r.contains("template"sv)) {
        Fail(pointer, "a repeat needs a \"template\"");
        return;
    }
    std::string name;
    if (r.contains("name"sv)) {
        if (!r["name"sv].is_string()) {
            Fail(pointer + "/name", detail::Expected("a string", r["name"sv]));
            return;
        }
        name = r["name"sv].get<std::string>();
    } else if (r["template"sv].is_string()) {
        // Without a "name" the copies take the template's: "Lamp" gives Lamp0, Lamp1 and so on.
        name = r["template"sv].get<std::string>();
    }
    std::vector<Placement> placements;
    if (!ReadPlacements(r, pointer, placements) || !ok) return;
    for (size_t n = 0; n < placements.size() && !Top().overBudget; ++n) {
        GameObject* copy = BuildCopy(r["template"sv], pointer + "/template");
        if (!copy) return;  // the template's faults are the same for every copy
        if (parent) engine.AttachBuilt(*copy, *parent);
        else roots.push_back(copy);
        copy->name = name + std::to_string(n);
        // The copy stands on its spot; its template's own turn and size are kept beneath the
        // repeat's.
        Transform& tr = copy->GetTransform();
        tr.SetLocalPosition(placements[n].position);
        // The repeat's rotation stands on the left, so it acts on the copy after the template's
        // own turn. Scales multiply: a template scale of 2 under a repeat scale of 1.5 gives 3.
        tr.SetLocalRotation(math::FromEuler(placements[n].rotation) * tr.LocalRotation());
        tr.SetLocalScale(tr.LocalScale() * placements[n].scale);
        // The same overrides go to each copy, after its placement, so an override of the copy's
        // own position replaces its spot.
        if (r.contains("overrides"sv)) ApplyOverrides(copy, r["overrides"sv], pointer + "/overrides");
    }
}

// Resolves a reference to an object, or returns nullptr with the reason in `error`. "./" starts at
// the owner of the field being read and "/" at this builder's roots, so other files' objects
// cannot be reached.
GameObject* SceneBuilder::ResolvePath(std::string_view path, std::string& error) {
    if (path == "." || path.starts_with("./")) {
        if (!fieldOwner) {
            error = "a path starting with \"./\" names an object below the one whose field holds it: \"" + std::string(path) + "\"";
            return nullptr;
        }
        // Both "." and "./" give an empty rest, which stands for the owner itself; "./A/B" looks
        // for "A/B" below it.
        if (Transform* t = fieldOwner->GetTransform().Find(path.size() > 2 ? path.substr(2) : std::string_view{})) {
            return &t->GetGameObject();
        }
        error = "no object at " + std::string(path) + " below \"" + fieldOwner->name + "\"";
        return nullptr;
    }
    if (path.empty() || path.front() != '/') {
        error = "a reference is a path from the top of the file, starting with \"/\" (or below the object that holds "
                "it, starting with \"./\"): \"" + std::string(path) + "\"";
        return nullptr;
    }
    std::string_view rest = path.substr(1);
    const size_t slash = rest.find('/');
    // "/Canvas/HUD/TimeText" splits into the root "Canvas" and the rest "HUD/TimeText". A path
    // without a second slash leaves the rest empty and means the root itself.
    const std::string_view rootName = rest.substr(0, slash);
    const std::string_view below = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    // Roots may share a name, so the search goes on to the next one when the rest of the path is
    // not found below the first.
    for (GameObject* r : roots) {
        if (r->name != rootName) continue;
        if (Transform* t = r->GetTransform().Find(below)) return &t->GetGameObject();
    }
    // Tried only after the plain names, so a root whose real name contains '#' is found by that
    // name first.
    if (rootName.find('#') != std::string_view::npos) {  // "Name#k": the k-th root of that name
        std::vector<Transform*> rootTransforms;
        for (GameObject* r : roots) rootTransforms.push_back(&r->GetTransform());
        Transform* root = Transform::FindStep(rootTransforms, rootName);
        if (Transform* t = root ? root->Find(below) : nullptr) return &t->GetGameObject();
    }
    error = "no object at " + std::string(path);
    return nullptr;
}

// Climbs from the object to the nearest ancestor that an entry of this file made, so an object
// deep in a template copy is told at the entry that placed it. Returns nullptr if there is none,
// as for a copy made by a repeat among the roots.
const std::string* SceneBuilder::OriginOf(const GameObject& object) const {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const auto it = origins.find(&t->GetGameObject());
        if (it != origins.end()) return &it->second;
    }
    return nullptr;
}

namespace {

// Renderers of one file whose faces lie in one plane and overlap, named by the pointer of the
// entry that made the first and the paths of both.
std::vector<std::string> CoplanarFaults(const SceneBuilder& b, const std::string& shown) {
    std::vector<const MeshRenderer*> renderers;
    for (GameObject* root : b.Roots()) {
        // The built objects are not live yet; what the file marks hidden is left out, and so are
        // the radar's marks, which only the radar's camera draws, flat from above.
        const uint32_t radarOnly = Layers::Mask("Radar") | Layers::Mask("Invisible");
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
            // This flag hides the parameter of the same name inside the loop; the file name is
            // used again only after it.
            bool shown = r->IsEnabled() && r->color.a > 0.0f && !(Layers::Mask(r->GetGameObject().layer) & radarOnly);
            // Asks each ancestor for its own flag, because one inactive parent hides everything
            // below it.
            for (const Transform* t = &r->GetGameObject().GetTransform(); t && shown; t = t->Parent())
                shown = t->GetGameObject().IsActiveSelf();
            if (shown) renderers.push_back(r);
        }
    }
    std::vector<std::string> faults;
    for (const auto& [first, second] : CoplanarFaces::Find(renderers)) {
        const std::string* at = b.OriginOf(first->GetGameObject());
        faults.push_back(shown + ": " + (at && !at->empty() ? *at : "/") + ": " + first->GetGameObject().Path() + " and " +
                         second->GetGameObject().Path() +
                         " draw faces in one plane that overlap (they flicker): lift one by a few millimetres");
    }
    return faults;
}

}  // namespace

// Builds each content file in turn and returns the faults, an empty list meaning none. A file that
// cannot be read is reported and the others are still checked. Duplicate names go to `warnings`,
// if given, and do not count as faults.
std::vector<std::string> SceneBuilder::ValidateContent(const std::string& root, const std::string& displayRoot,
                                                       std::vector<std::string>* warnings) {
    std::vector<std::string> faults;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        faults.push_back(displayRoot + ": /: not a folder" + (ec ? " (" + ec.message() + ")" : ""));
        return faults;
    }
    // A separate engine takes the trial builds, so they do not touch a running game's objects.
    Engine scratch(ContentPaths{root});
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "parts", "prefabs", "levels"}) {
        const fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir, ec)) continue;
        // The error_code forms end the listing on a failure instead of throwing; files found
        // before it are still checked.
        fs::directory_iterator it(dir, ec);
        for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
            if (it->path().extension() == ".json") files.push_back(it->path());
        }
        if (ec) faults.push_back(displayRoot + "/" + folder + ": /: the folder cannot be read (" + ec.message() + ")");
    }
    // Directory order is unspecified, so sorting makes the report come out in the same order each
    // time.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        const std::string shown = displayRoot + "/" + f.parent_path().filename().string() + "/" + f.filename().string();
        Json j;
        std::string err;
        if (!ReadJson(f.string(), shown, j, err)) {
            faults.push_back(err);
            continue;
        }
        if (warnings) FindDuplicateSiblings(j, shown, *warnings);
        // Never released, so its objects are discarded at the end of each round. The template
        // cache is shared by the whole run.
        SceneBuilder b(scratch, shown, scratch.Templates());
        const fs::path folder = f.parent_path().filename();
        // Parts hold an "objects" list as scenes do, so both are built as scene files; prefabs and
        // levels are built from their "root".
        if (!b.Build(j, folder == "scenes" || folder == "parts")) {
            for (const auto& e : b.Errors()) faults.push_back(e);
        } else {
            for (const auto& f : CoplanarFaults(b, shown)) faults.push_back(f);
        }
    }
    // A fault inside a template is met once for the template's own file and again for every
    // file that copies it; it is told once, under the template's name.
    std::vector<std::string> told;
    std::set<std::string> seen;
    for (std::string& fault : faults) {
        // Faults from templates and parts can carry a name without the display root. Adding it
        // makes them equal to the line from the file's own check, so the set below drops the
        // second: with root "content", "parts/Hub.json: ..." becomes "content/parts/Hub.json:
        // ...".
        if (!fault.starts_with(displayRoot + "/")) fault = displayRoot + "/" + fault;
        // The set stores its own copy of the text, so moving the string afterwards is fine.
        if (seen.insert(fault).second) told.push_back(std::move(fault));
    }
    return told;
}

// ---------------------------------------------------------------------------------------------
// Engine entry points that build from files

BuildResult Engine::BuildFromFile(const std::string& path, const std::string& displayName, bool sceneFile,
                                  std::vector<GameObject*>* outRoots) {
    Json j;
    BuildResult result;
    if (!SceneBuilder::ReadJson(path, displayName, j, result.error)) return result;
    SceneBuilder builder(*this, displayName, Templates());
    if (!builder.Build(j, sceneFile)) {
        // A failed build has at least one error, so front() exists. The lines are joined with
        // newlines in the order they were found.
        result.error = builder.Errors().front();
        for (size_t i = 1; i < builder.Errors().size(); ++i) result.error += "\n" + builder.Errors()[i];
        return result;
    }
    // Needed before returning, or the builder's destructor would discard the finished objects.
    builder.Release();
    if (outRoots) *outRoots = builder.Roots();
    // A scene may have no objects at all: the result is then a null object with an empty error,
    // which callers must not take for a failure.
    result.object = builder.Roots().empty() ? nullptr : builder.Roots().front();
    if (!result.object && sceneFile) result.error.clear();
    return result;
}

// Builds a new copy of the named template on each call and attaches it under `parent`. On a fault
// `object` is not set and `error` holds the reasons.
BuildResult Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    BuildResult r;
    const TemplateCache::Entry& entry = Templates().Get(content, prefab.name);
    if (!entry.exists) {
        r.error = "no template named \"" + prefab.name + "\"";
        return r;
    }
    SceneBuilder builder(*this, entry.shown, Templates());
    if (!entry.error.empty()) {
        r.error = entry.error;
        return r;
    }
    if (!builder.Build(entry.json, false)) {
        r.error = builder.Errors().front();
        for (size_t i = 1; i < builder.Errors().size(); ++i) r.error += "\n" + builder.Errors()[i];
        return r;
    }
    builder.Release();
    r.object = builder.Roots().front();
    // Attached only after the whole build has succeeded, so a faulty template leaves nothing under
    // `parent`.
    Attach(*r.object, nullptr, parent);
    return r;
}

}  // namespace gb
