#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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
