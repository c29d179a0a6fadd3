#pragma once

#include <deque>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class TemplateCache;

/// Builds detached object trees from content files (scenes and templates) and checks them.
/// Two passes: every object and component is created first, then fields are applied, so a
/// reference may point anywhere in the file. A file with any fault builds nothing.
///
/// An object entry may be a template copy ({"template": "Fence", "overrides": {...}}) whose
/// overrides set fields of the copy's objects and components, or a repeat ({"repeat": {...}})
/// that places copies of a template along a path or on a grid, or a set of variants
/// ({"variants": ["HukCrane", "HukCranePro"], ...}): one copy of each template with the same
/// components, overrides and children, as a machine slot holds its regular and pro machine. Among a scene's objects, an
/// entry {"include": "GameHub"} places the objects of the scene part parts/GameHub.json as if
/// they were written there, so references between the part and the scene resolve both ways.
/// docs/content.md has the format.
class SceneBuilder final : public LoadContext {
public:
    /// A builder for one file. `outer` is the builder of the file that copies this template
    /// (null for the file being loaded); nested builders share its cache and object budget.
    SceneBuilder(Engine& engine, std::string displayName, TemplateCache& templates, SceneBuilder* outer = nullptr);
    ~SceneBuilder() override;

    /// Builds the objects of a parsed file. `sceneFile`: {"objects": [...]}; otherwise a
    /// template {"root": {...}}. Returns false with `Errors()` set on any fault.
    bool Build(const Json& file, bool sceneFile);
    const std::vector<GameObject*>& Roots() const { return roots; }
    const std::vector<std::string>& Errors() const { return errors; }
    /// Hands the built objects to the caller; without this they are discarded.
    void Release() { released = true; }

    /// The JSON pointer of the entry in this builder's file that made `object`: its own entry,
    /// or that of the nearest ancestor this file wrote (a template copy's entry for what the
    /// template holds). Null for objects from elsewhere.
    const std::string* OriginOf(const GameObject& object) const;

    GameObject* ResolvePath(std::string_view path, std::string& error) override;
    bool HasPrefab(std::string_view name) const override;

    /// Reads and parses a file; on failure the error is "name: /: reason".
    static bool ReadJson(const std::string& path, const std::string& displayName, Json& out, std::string& error);
    /// Checks every content file below `root`; returns one line per fault. Lines about what is
    /// allowed but likely a slip (two siblings of one name) go to `warnings` when given.
    static std::vector<std::string> ValidateContent(const std::string& root, const std::string& displayRoot,
                                                    std::vector<std::string>* warnings = nullptr);

    /// Templates copied inside templates deeper than this are refused (a template that
    /// includes itself).
    static constexpr int kMaxTemplateDepth = 16;
    /// Children nested deeper than this within one file are refused.
    static constexpr int kMaxObjectDepth = 64;
    /// Copies one repeat entry may make.
    static constexpr size_t kMaxRepeatCopies = 10000;
    /// Objects one load may create, template copies included.
    static constexpr size_t kMaxObjectsPerLoad = 50000;

private:
    struct PendingFields {
        Component* component;
        const Json* json;
        std::string pointer;
        bool isOverride;
        const std::string* file;  ///< the file the fields are written in, for fault lines
    };
    /// Where one copy of a repeat goes, in the parent's space.
    struct Placement {
        Vec3 position;
        Vec3 rotation;  ///< Euler degrees
        Vec3 scale;
    };
    /// A spot on a repeat's path or grid, with the path's direction there.
    struct Spot {
        Vec3 position;
        float yaw;  ///< degrees that turn the local X axis along the path
    };
    /// Per-copy random offsets of a repeat: within ± these, from the seed.
    struct JitterRange {
        uint64_t seed = 0;
        Vec3 position{0.0f};  ///< metres
        Vec3 rotation{0.0f};  ///< degrees
        float scale = 0.0f;   ///< fraction of the size
    };

    /// Builds an object entry or a repeat entry under `parent` (at the top of the file when
    /// null, where the objects become roots).
    void BuildEntry(const Json& j, const std::string& pointer, Transform* parent, int level);
    /// `variant`: the template to copy instead of the entry's own "template" (one name of its
    /// "variants", found at `variantPointer`).
    GameObject* BuildObject(const Json& j, const std::string& pointer, Transform* parent, int level,
                            const Json* variant = nullptr, const std::string& variantPointer = {});
    /// An entry with "variants": ["HukCrane", "HukCranePro"] builds one copy of each template,
    /// in that order, as siblings that share the entry's keys, components, overrides and
    /// children. A copy is named after its template's root unless the entry gives a name.
    void BuildVariants(const Json& j, const std::string& pointer, Transform* parent, int level);
    /// Places the objects of a scene part at the top of the file, then applies the entry's
    /// overrides (paths from the top of the file: "Hub", "Canvas/HUD").
    void BuildInclude(const Json& j, const std::string& pointer);
    void BuildRepeat(const Json& j, const std::string& pointer, Transform* parent);
    bool ReadPlacements(const Json& r, const std::string& pointer, std::vector<Placement>& out);
    bool ReadPathSpots(const Json& r, const std::string& pointer, std::vector<Spot>& spots);
    bool ReadGridSpots(const Json& grid, const std::string& pointer, std::vector<Spot>& spots);
    bool ReadJitter(const Json& jitter, const std::string& pointer, JitterRange& out);
    /// Builds a copy of the template named by `name` (a JSON value at `pointer`); null on a fault.
    GameObject* BuildCopy(const Json& name, const std::string& pointer);
    /// Overrides of a template copy (paths below `copy`), or of an include (null `copy`: paths
    /// from the top of the file).
    void ApplyOverrides(GameObject* copy, const Json& overrides, const std::string& pointer);
    /// Applies one of the object keys (name, tag, layer, active, position, rotation, scale);
    /// false when `key` is not one of them.
    bool ApplyObjectKey(GameObject& object, const std::string& key, const Json& value, const std::string& pointer);
    void AddCreated(GameObject& object);
    void ApplyPendingFields();
    void Fail(const std::string& pointer, const std::string& reason);
    void AddError(const std::string& line);
    void Discard();
    SceneBuilder& Top() { return outer ? outer->Top() : *this; }

    Engine& engine;
    std::string displayName;
    TemplateCache& templates;
    SceneBuilder* outer;
    int depth;
    size_t objectCount = 0;  // objects of the whole load, kept by the top builder
    bool overBudget = false;
    std::vector<GameObject*> roots;
    std::unordered_map<const GameObject*, std::string> origins;  // object -> pointer of its entry
    std::vector<GameObject*> created;
    std::vector<PendingFields> pending;
    std::vector<std::string> errors;
    std::set<std::string> errorSet;  // a fault inside a template copied many times is told once
    bool released = false;
    bool sceneFile = false;
    /// The file whose entries are being read: displayName, or a scene part it includes.
    const std::string* shownFile = &displayName;
    /// The object whose fields are being read, which a "./Child" reference starts from.
    const GameObject* fieldOwner = nullptr;
    std::deque<std::string> partNames;  // stable, as pending fields point at them
    std::deque<Json> partFiles;         // the parsed parts, which pending fields read
    std::vector<std::string> includeStack;
};

}  // namespace gb
