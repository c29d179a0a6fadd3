#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace gb::test {

/// A throw-away content folder for tests: write scene and template files, then point an engine
/// at it.
class TempContent {
public:
    TempContent() {
        std::random_device rd;
        root = std::filesystem::temp_directory_path() / ("gb-content-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root / "scenes");
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "levels");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    /// Writes `text` to `relative` ("scenes/Main.json").
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(root / relative) << text;
    }
    std::string Root() const { return root.string(); }

private:
    std::filesystem::path root;
};

}  // namespace gb::test
