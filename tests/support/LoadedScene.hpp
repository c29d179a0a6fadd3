#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/TemplateCache.hpp"
#include "engine/core/Transform.hpp"

namespace gb::test {

/// An object tree as it was built: names, keys, poses and every reflected field of every
/// component, so two loads can be compared as values.
inline Json DumpObject(const GameObject& o) {
    const Transform& t = o.GetTransform();
    Json j = {{"name", o.name},
              {"tag", o.tag},
              {"layer", o.layer},
              {"active", o.IsActiveSelf()},
              {"position", FieldTraits<Vec3>::Write(t.LocalPosition())},
              {"rotation", FieldTraits<Quat>::Write(t.LocalRotation())},
              {"scale", FieldTraits<Vec3>::Write(t.LocalScale())}};
    Json& components = j["components"] = Json::array();
    for (const auto& c : o.Components()) {
        Json fields = {{"type", c->Type().name}, {"enabled", c->IsEnabled()}};
        for (const FieldInfo& f : c->Type().fields) fields[f.name] = f.write(*c);
        components.push_back(std::move(fields));
    }
    Json& children = j["children"] = Json::array();
    for (size_t i = 0; i < t.ChildCount(); ++i) children.push_back(DumpObject(t.GetChild(i)->GetGameObject()));
    return j;
}

/// Builds `relative` ("scenes/GamePlay.json", "levels/Level01.json") from the content folder
/// `root` and dumps what it made; {"error": line} when it does not build.
inline Json DumpLoadedFile(const std::string& root, const std::string& relative) {
    Engine engine(ContentPaths{root});
    Json file;
    std::string error;
    if (!SceneBuilder::ReadJson((std::filesystem::path(root) / relative).string(), relative, file, error)) {
        return {{"error", error}};
    }
    TemplateCache templates;
    SceneBuilder builder(engine, relative, templates);
    if (!builder.Build(file, relative.starts_with("scenes/") || relative.starts_with("parts/"))) {
        return {{"error", builder.Errors().front()}};
    }
    Json objects = Json::array();
    for (const GameObject* o : builder.Roots()) objects.push_back(DumpObject(*o));
    return objects;
}

}  // namespace gb::test
