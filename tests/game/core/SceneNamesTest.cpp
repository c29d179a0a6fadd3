#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "game/core/SceneNames.hpp"

namespace gb {
namespace {

/// validate checks that every scene in kLoadedScenes exists; this keeps the list complete: each
/// scene name the game's code loads (a literal on a line that loads a scene) must be in it.
TEST(SceneNamesTest, EverySceneTheCodeLoadsIsInTheCheckedList) {
    namespace fs = std::filesystem;
    const std::regex loads(R"(LoadScene|LoadNextScene|kFirstScene)");
    const std::regex literal(R"re("([A-Z][A-Za-z]+)")re");
    int found = 0;
    for (const char* folder : {"src/game", "src/app"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(GB_SOURCE_DIR) / folder)) {
            if (e.path().extension() != ".cpp" && e.path().extension() != ".hpp") continue;
            std::ifstream in(e.path());
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                if (!std::regex_search(line, loads)) continue;
                for (auto m = std::sregex_iterator(line.begin(), line.end(), literal); m != std::sregex_iterator(); ++m) {
                    const std::string name = (*m)[1];
                    if (std::regex_search(name, loads)) continue;  // a delayed call of the loading method
                    ++found;
                    EXPECT_NE(std::find(kLoadedScenes.begin(), kLoadedScenes.end(), name), kLoadedScenes.end())
                        << e.path().filename().string() << ":" << n << " loads \"" << name << "\"";
                }
            }
        }
    }
    EXPECT_GE(found, 5);
}

}  // namespace
}  // namespace gb
