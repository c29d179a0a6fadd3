#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// Builds detached object trees from content files (scenes and templates) and checks them.
/// Two passes: every object and component is created first, then fields are applied, so a
/// reference may point anywhere in the file. A file with any fault builds nothing.
class SceneBuilder final : public LoadContext {
public:
    SceneBuilder(Engine& engine, std::string displayName, int depth = 0);
    ~SceneBuilder() override;

    /// Builds the objects of a parsed file. `sceneFile`: {"objects": [...]}; otherwise a
    /// template {"root": {...}}. Returns false with `Errors()` set on any fault.
    bool Build(const Json& file, bool sceneFile);
    const std::vector<GameObject*>& Roots() const { return roots; }
    const std::vector<std::string>& Errors() const { return errors; }
    /// Hands the built objects to the caller; without this they are discarded.
    void Release() { released = true; }

    GameObject* ResolvePath(std::string_view path, std::string& error) override;
    bool HasPrefab(std::string_view name) const override;

    /// Reads and parses a file; on failure the error is "name: /: reason".
    static bool ReadJson(const std::string& path, const std::string& displayName, Json& out, std::string& error);
    /// Checks every content file below `root`; returns one line per fault.
    static std::vector<std::string> ValidateContent(const std::string& root, const std::string& displayRoot);

private:
    struct PendingFields {
        Component* component;
        const Json* json;
        std::string pointer;
    };

    GameObject* BuildObject(const Json& j, const std::string& pointer, Transform* parent);
    void Fail(const std::string& pointer, const std::string& reason);
    void Discard();

    Engine& engine;
    std::string displayName;
    int depth;
    std::vector<GameObject*> roots;
    std::vector<GameObject*> created;
    std::vector<PendingFields> pending;
    std::vector<std::string> errors;
    bool released = false;
};

}  // namespace gb
