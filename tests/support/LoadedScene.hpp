#pragma once

#include <cmath>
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

/// Every object below `o` by its path from the top ("/Depot/Office"): keys, world pose (rounded
/// to a millimetre and a thousandth of a degree, so that a kit placed at an offset matches the
/// copy written at absolute positions) and every reflected field.
inline void DumpWorld(const GameObject& o, const std::string& parentPath, Json& out) {
    const std::string path = parentPath + "/" + o.name;
    const Transform& t = o.GetTransform();
    const auto rounded = [](const Vec3& v) {
        Json a = Json::array();
        for (int i = 0; i < 3; ++i) a.push_back(std::round(v[i] * 1000.0f) / 1000.0f + 0.0f);
        return a;
    };
    Json j = {{"tag", o.tag}, {"layer", o.layer}, {"active", o.IsActiveSelf()}, {"position", rounded(t.Position())},
              {"rotation", rounded(t.EulerAngles())}, {"scale", rounded(t.LossyScale())}};
    for (const auto& c : o.Components()) {
        Json fields = {{"type", c->Type().name}, {"enabled", c->IsEnabled()}};
        for (const FieldInfo& f : c->Type().fields) fields[f.name] = f.write(*c);
        j["components"].push_back(std::move(fields));
    }
    out[path] = std::move(j);
    for (size_t i = 0; i < t.ChildCount(); ++i) DumpWorld(t.GetChild(i)->GetGameObject(), path, out);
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
