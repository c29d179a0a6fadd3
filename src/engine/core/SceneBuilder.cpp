#include "engine/core/SceneBuilder.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Layers.hpp"

namespace gb {
namespace fs = std::filesystem;

namespace {
constexpr int kMaxTemplateDepth = 16;

std::string Escape(const std::string& key) {
    // JSON pointer escaping of a key.
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

bool ReadVec3(const Json& j, Vec3& v, std::string& err) { return detail::ReadFloats(j, &v[0], 3, err); }
}  // namespace

SceneBuilder::SceneBuilder(Engine& e, std::string name, int d) : engine(e), displayName(std::move(name)), depth(d) {}

SceneBuilder::~SceneBuilder() {
    if (!released) Discard();
}

void SceneBuilder::Fail(const std::string& pointer, const std::string& reason) {
    errors.push_back(displayName + ": " + (pointer.empty() ? "/" : pointer) + ": " + reason);
}

void SceneBuilder::Discard() {
    for (auto it = created.rbegin(); it != created.rend(); ++it) engine.DiscardBuilt(**it);
    created.clear();
    roots.clear();
}

bool SceneBuilder::ReadJson(const std::string& path, const std::string& name, Json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = name + ": /: cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        out = Json::parse(ss.str());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        error = name + ": /: " + what;
        return false;
    }
    return true;
}

bool SceneBuilder::HasPrefab(std::string_view name) const {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    return fs::exists(engine.Content().PrefabPath(name));
}

bool SceneBuilder::Build(const Json& file, bool sceneFile) {
    if (!file.is_object()) {
        Fail("", "expected an object at the top of the file");
        return false;
    }
    const char* listKey = sceneFile ? "objects" : "root";
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (it.key() != listKey && it.key() != "description") Fail(std::string("/").append(Escape(it.key())), "unknown key");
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
        for (size_t i = 0; i < list.size(); ++i) {
            if (GameObject* o = BuildObject(list[i], "/objects/" + std::to_string(i), nullptr)) roots.push_back(o);
        }
    } else {
        if (GameObject* o = BuildObject(file["root"], "/root", nullptr)) roots.push_back(o);
    }
    // Second pass: fields, now that every object of the file exists. It runs even after faults
    // in the first pass so that one check reports every fault it can.
    for (const PendingFields& p : pending) {
        const TypeInfo& type = p.component->Type();
        for (auto it = p.json->begin(); it != p.json->end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled") continue;
            const std::string ptr = p.pointer + "/" + Escape(it.key());
            const FieldInfo* field = type.FindField(it.key());
            if (!field) {
                Fail(ptr, type.name + " has no field \"" + it.key() + "\"");
                continue;
            }
            std::string err;
            if (!field->read(*p.component, it.value(), *this, err)) {
                // List readers prefix the failing index ("/3: reason").
                std::string at = ptr;
                while (!err.empty() && err[0] == '/') {
                    const size_t colon = err.find(": ");
                    if (colon == std::string::npos) break;
                    at += err.substr(0, colon);
                    err = err.substr(colon + 2);
                }
                Fail(at, err);
            }
        }
    }
    return errors.empty();
}

GameObject* SceneBuilder::BuildObject(const Json& j, const std::string& pointer, Transform* parent) {
    if (!j.is_object()) {
        Fail(pointer, "expected an object");
        return nullptr;
    }
    static const char* kKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                  "components", "children", "template"};
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) ==
            std::end(kKeys)) {
            Fail(pointer + "/" + Escape(it.key()), "unknown key (an object has name, tag, layer, active, position, "
                                                   "rotation, scale, components, children, template)");
        }
    }

    GameObject* object = nullptr;
    if (j.contains("template")) {
        const Json& t = j["template"];
        if (!t.is_string() || !HasPrefab(t.get<std::string>())) {
            Fail(pointer + "/template", t.is_string() ? "no template named \"" + t.get<std::string>() + "\""
                                                      : "expected a template name");
            return nullptr;
        }
        if (depth >= kMaxTemplateDepth) {
            Fail(pointer + "/template", "templates nest too deeply (a template includes itself?)");
            return nullptr;
        }
        const std::string name = t.get<std::string>();
        Json file;
        std::string err;
        const std::string path = engine.Content().PrefabPath(name);
        const std::string shown = fs::path(path).parent_path().filename().string() + "/" + name + ".json";
        if (!ReadJson(path, shown, file, err)) {
            errors.push_back(err);
            return nullptr;
        }
        SceneBuilder inner(engine, shown, depth + 1);
        if (!inner.Build(file, false)) {
            for (const auto& e : inner.Errors()) errors.push_back(e);
            return nullptr;
        }
        inner.Release();
        object = inner.Roots().front();
        std::vector<GameObject*> stack{object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            created.push_back(o);
            for (Transform* c : o->GetTransform().Children()) stack.push_back(&c->GetGameObject());
        }
    } else {
        if (!j.contains("name") || !j["name"].is_string()) {
            Fail(pointer + "/name", "every object needs a \"name\" string");
            return nullptr;
        }
        object = &engine.NewBuildingObject(j["name"].get<std::string>());
        created.push_back(object);
    }
    if (parent) engine.AttachBuilt(*object, *parent);

    std::string err;
    if (j.contains("name")) {
        if (j["name"].is_string()) object->name = j["name"].get<std::string>();
        else Fail(pointer + "/name", "expected a string");
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string()) object->tag = j["tag"].get<std::string>();
        else Fail(pointer + "/tag", "expected a string");
    }
    if (j.contains("layer")) {
        const Json& l = j["layer"];
        const int layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>())
                          : l.is_number_integer() ? l.get<int>() : -1;
        if (layer < 0 || layer >= Layers::kCount) Fail(pointer + "/layer", "unknown layer " + l.dump());
        else object->layer = layer;
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean()) object->SetActiveWhileBuilding(j["active"].get<bool>());
        else Fail(pointer + "/active", "expected a bool");
    }
    Transform& tr = object->GetTransform();
    if (j.contains("position")) {
        Vec3 p;
        if (ReadVec3(j["position"], p, err)) tr.SetLocalPosition(p);
        else Fail(pointer + "/position", err);
    }
    if (j.contains("rotation")) {
        Vec3 e;
        if (ReadVec3(j["rotation"], e, err)) tr.SetLocalEulerAngles(e);
        else Fail(pointer + "/rotation", err);
    }
    if (j.contains("scale")) {
        Vec3 s;
        if (ReadVec3(j["scale"], s, err)) tr.SetLocalScale(s);
        else Fail(pointer + "/scale", err);
    }
    if (j.contains("components")) {
        const Json& list = j["components"];
        if (!list.is_array()) {
            Fail(pointer + "/components", "expected a list of components");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string cptr = pointer + "/components/" + std::to_string(i);
                const Json& cj = list[i];
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    Fail(cptr, "a component needs a \"type\" name");
                    continue;
                }
                const std::string typeName = cj["type"].get<std::string>();
                const TypeInfo* type = TypeRegistry::Get().Find(typeName);
                if (!type) {
                    Fail(cptr + "/type", "unknown component type \"" + typeName + "\"");
                    continue;
                }
                if (!type->create || typeName == "Transform") {
                    Fail(cptr + "/type", "\"" + typeName + "\" cannot be added from a file");
                    continue;
                }
                Component* c = object->AddComponent(*type);
                if (cj.contains("enabled")) {
                    if (cj["enabled"].is_boolean()) c->SetEnabled(cj["enabled"].get<bool>());
                    else Fail(cptr + "/enabled", "expected a bool");
                }
                pending.push_back({c, &cj, cptr});
            }
        }
    }
    if (j.contains("children")) {
        const Json& list = j["children"];
        if (!list.is_array()) {
            Fail(pointer + "/children", "expected a list of objects");
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                BuildObject(list[i], pointer + "/children/" + std::to_string(i), &tr);
            }
        }
    }
    return object;
}

GameObject* SceneBuilder::ResolvePath(std::string_view path, std::string& error) {
    if (path.empty() || path.front() != '/') {
        error = "a reference is a path from the top of the file, starting with \"/\": \"" + std::string(path) + "\"";
        return nullptr;
    }
    std::string_view rest = path.substr(1);
    const size_t slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    const std::string_view below = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    for (GameObject* r : roots) {
        if (r->name != rootName) continue;
        if (Transform* t = r->GetTransform().Find(below)) return &t->GetGameObject();
    }
    error = "no object at " + std::string(path);
    return nullptr;
}

std::vector<std::string> SceneBuilder::ValidateContent(const std::string& root, const std::string& displayRoot) {
    std::vector<std::string> faults;
    if (!fs::is_directory(root)) {
        faults.push_back(displayRoot + ": /: not a folder");
        return faults;
    }
    Engine scratch(ContentPaths{root});
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "prefabs", "levels"}) {
        const fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        const std::string shown = displayRoot + "/" + f.parent_path().filename().string() + "/" + f.filename().string();
        Json j;
        std::string err;
        if (!ReadJson(f.string(), shown, j, err)) {
            faults.push_back(err);
            continue;
        }
        SceneBuilder b(scratch, shown);
        if (!b.Build(j, f.parent_path().filename() == "scenes")) {
            for (const auto& e : b.Errors()) faults.push_back(e);
        }
    }
    return faults;
}

// ---------------------------------------------------------------------------------------------
// Engine entry points that build from files

BuildResult Engine::BuildFromFile(const std::string& path, const std::string& displayName, bool sceneFile,
                                  std::vector<GameObject*>* outRoots) {
    Json j;
    BuildResult result;
    if (!SceneBuilder::ReadJson(path, displayName, j, result.error)) return result;
    SceneBuilder builder(*this, displayName);
    if (!builder.Build(j, sceneFile)) {
        result.error = builder.Errors().front();
        for (size_t i = 1; i < builder.Errors().size(); ++i) result.error += "\n" + builder.Errors()[i];
        return result;
    }
    builder.Release();
    if (outRoots) *outRoots = builder.Roots();
    result.object = builder.Roots().empty() ? nullptr : builder.Roots().front();
    if (!result.object && sceneFile) result.error.clear();
    return result;
}

BuildResult Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    BuildResult r;
    if (prefab.name.empty() || prefab.name.find("..") != std::string::npos) {
        r.error = "no template named \"" + prefab.name + "\"";
        return r;
    }
    const std::string path = content.PrefabPath(prefab.name);
    if (!fs::exists(path)) {
        r.error = "no template named \"" + prefab.name + "\"";
        return r;
    }
    r = BuildFromFile(path, fs::path(path).parent_path().filename().string() + "/" + prefab.name + ".json", false,
                      nullptr);
    if (r.object) Attach(*r.object, nullptr, parent);
    return r;
}

}  // namespace gb
