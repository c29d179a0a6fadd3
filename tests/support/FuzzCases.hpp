#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Driver.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/Engine.hpp"
#include "engine/services/SettingsStore.hpp"

namespace gb::test {

/// One input of the content fuzzers: the bytes of a scene file (or, when it holds a "root", of
/// a template copied into a scene), written into the content folder `root` and loaded by
/// `engine`, which then runs a few frames. A bad input must be refused with a message naming a
/// file; it must never crash, hang or throw. Returns the load error ("" when it loaded).
inline std::string LoadContentCase(Engine& engine, const std::string& root, std::string_view bytes) {
    namespace fs = std::filesystem;
    const bool isTemplate = bytes.find("\"root\"") != std::string_view::npos;
    std::ofstream(fs::path(root) / (isTemplate ? "prefabs/FuzzCopy.json" : "scenes/Fuzz.json"), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (isTemplate) {
        std::ofstream(fs::path(root) / "scenes/Fuzz.json") << R"({"objects": [{"name": "Copy", "template": "FuzzCopy"}]})";
    }
    std::string error = engine.LoadSceneNow("Fuzz").value_or("");
    for (int frame = 0; frame < 3; ++frame) engine.Frame(1.0f / 60.0f);
    return error;
}

/// One line of the automation driver's protocol; the answer must be one JSON object with "ok".
inline std::string DriverCase(Driver& driver, const std::string& line) { return driver.Handle(line); }

/// The scenes the driver fuzzer works in: levels of a truck, a digger and a tower crane, the
/// menus, the garage and the free mode.
inline constexpr const char* kFuzzScenes[] = {
    R"({"cmd":"level","level":3})",  R"({"cmd":"level","level":9})",          R"({"cmd":"level","level":21})",
    R"({"cmd":"load","scene":"MainMenu"})", R"({"cmd":"load","scene":"LevelSelection"})", R"({"cmd":"load","scene":"FreeMode"})",
};

/// Whether a driver answer keeps the protocol: one JSON object with a boolean "ok".
inline bool KeepsTheProtocol(const std::string& answer) {
    const Json j = Json::parse(answer, nullptr, false);
    return j.is_object() && j.contains("ok") && j["ok"].is_boolean();
}

/// One input of the driver fuzzer on a loaded scene. Byte 0 picks the scene of kFuzzScenes (loaded
/// when it is not the one `loaded` names); then every five bytes pick an object (two bytes), one
/// of its components, one of its fields or methods and a value: the field is written, or the
/// method called, through the driver, and a frame runs. The values are the ones state is built
/// from and sums overflow at: empty and odd lists, the ends of the integer range, huge and tiny
/// numbers, texts and paths. False when an answer broke the protocol.
inline bool DriverSceneCase(Engine& engine, Driver& driver, std::string_view bytes, int& loaded) {
    if (bytes.empty()) return true;
    const int scene = static_cast<unsigned char>(bytes[0]) % static_cast<int>(std::size(kFuzzScenes));
    if (scene != loaded) {
        if (!KeepsTheProtocol(driver.Handle(kFuzzScenes[scene]))) return false;
        loaded = scene;
    }
    static const Json values = Json::parse(R"([[], [null], [0], [1, 2, 3, 4, 5, 6, 7, 8, 9], [[1, 2], [3]], 0, -1,
        2147483647, -2147483648, 4294967296, 3e9, -3e9, 1e-30, 0.5, "", "x", "/", "/Hub", true, false, null, {}])");
    static const Json ints = Json::array({0, -1, 2147483647, -2147483648, 7});
    static const Json floats = Json::array({0.0, -1.0, 3e9, -3e9, 1e-30, 3.4e38});
    static const Json texts = Json::array({"", "x", "/Hub", "MainMenu", std::string(300, 'x')});
    for (size_t at = 1; at + 5 <= bytes.size(); at += 5) {
        const auto byte = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(bytes[at + i])); };
        const std::vector<GameObject*> objects = engine.AllObjects();
        if (objects.empty()) break;
        GameObject* object = objects[(byte(0) << 8 | byte(1)) % objects.size()];
        const auto& components = object->Components();
        if (components.empty()) continue;
        const Component& component = *components[byte(2) % components.size()];
        const TypeInfo& type = component.Type();
        const std::vector<const FieldInfo*> fields = type.AllFields();
        const size_t members = fields.size() + type.methods.size();
        if (members == 0) continue;
        const size_t member = byte(3) % members;
        Json cmd = {{"path", object->Path()}, {"component", type.name}};
        if (member < fields.size()) {
            cmd["cmd"] = "field";
            cmd["field"] = fields[member]->name;
            cmd["value"] = values[byte(4) % values.size()];
        } else {
            const MethodInfo& method = type.methods[member - fields.size()];
            cmd["cmd"] = "call";
            cmd["method"] = method.name;
            const size_t v = byte(4);
            switch (method.arg) {
                case ArgKind::None: break;
                case ArgKind::Int: cmd["arg"] = ints[v % ints.size()]; break;
                case ArgKind::Float: cmd["arg"] = floats[v % floats.size()]; break;
                case ArgKind::Bool: cmd["arg"] = v % 2 == 0; break;
                case ArgKind::String: cmd["arg"] = texts[v % texts.size()]; break;
                case ArgKind::Object: cmd["arg"] = objects[v % objects.size()]->Path(); break;
            }
        }
        if (!KeepsTheProtocol(driver.Handle(cmd.dump()))) return false;
        if (!KeepsTheProtocol(driver.Handle(R"({"cmd":"frames","n":1})"))) return false;
    }
    return true;
}

/// One settings file found at start: `bytes` become the store file of the otherwise empty data
/// folder `folder`, which is then opened. Every key must read back; a write the store
/// acknowledged must be there when the file is opened again. False when a promise was broken.
inline bool SettingsCase(const std::string& folder, std::string_view bytes) {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(folder)) fs::remove_all(e.path());  // damaged copies too
    const std::string path = (fs::path(folder) / "settings.db").string();
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    {
        SettingsStore store;
        store.Open(path);
        for (const std::string& key : store.Keys()) {
            if (!store.Get(key)) return false;
        }
        if (!store.SetInt("FuzzWrite", 7)) return true;  // refused, and said so
    }
    SettingsStore again;
    again.Open(path);
    return again.GetInt("FuzzWrite") == 7;
}

}  // namespace gb::test
