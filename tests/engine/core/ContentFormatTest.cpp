#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ContentFile.hpp"
#include "engine/core/ContentFormat.hpp"
#include "support/LoadedScene.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

Json Parsed(const std::string& text) {
    Json j;
    std::string error;
    EXPECT_TRUE(ContentFile::Parse(text, j, error)) << error << "\n" << text;
    return j;
}

std::string Formatted(const std::string& text) { return ContentFormat::Write(Parsed(text)); }

TEST(ContentFormatTest, WritesShortValuesOnOneLineAndKeysInTheirFixedOrder) {
    struct Case {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        // Vectors and components that fit stay on one line; the entry's own keys come first,
        // the rest by name, its lists of objects last, whatever order they were written in.
        {R"({"root": {"children": [], "scale": [1, 1, 1], "name": "A", "template": "Fence",
              "position": [0, 0.5, -2.0], "components": [{"size": [4, 2, 0.2], "type": "BoxCollider"}]}})",
         "{\n"
         "  \"root\": {\n"
         "    \"template\": \"Fence\",\n"
         "    \"name\": \"A\",\n"
         "    \"position\": [0, 0.5, -2.0],\n"
         "    \"scale\": [1, 1, 1],\n"
         "    \"components\": [{\"type\": \"BoxCollider\", \"size\": [4, 2, 0.2]}],\n"
         "    \"children\": []\n"
         "  }\n"
         "}\n"},
        // A list too long for its line takes one element per line; text keeps its characters.
        {R"({"description": "Grüße \"quoted\"", "objects": [{"name": "Levels", "components": [{"type": "L",
              "Levels": ["Level01", "Level02", "Level03", "Level04", "Level05", "Level06", "Level07", "Level08",
              "Level09", "Level10", "Level11"]}]}]})",
         "{\n"
         "  \"description\": \"Grüße \\\"quoted\\\"\",\n"
         "  \"objects\": [\n"
         "    {\n"
         "      \"name\": \"Levels\",\n"
         "      \"components\": [\n"
         "        {\n"
         "          \"type\": \"L\",\n"
         "          \"Levels\": [\n"
         "            \"Level01\",\n"
         "            \"Level02\",\n"
         "            \"Level03\",\n"
         "            \"Level04\",\n"
         "            \"Level05\",\n"
         "            \"Level06\",\n"
         "            \"Level07\",\n"
         "            \"Level08\",\n"
         "            \"Level09\",\n"
         "            \"Level10\",\n"
         "            \"Level11\"\n"
         "          ]\n"
         "        }\n"
         "      ]\n"
         "    }\n"
         "  ]\n"
         "}\n"},
        // Deeply nested values break even when short; a plan (a list at the top) too.
        {R"([{"do": "press", "path": "/A"}, {"until": {"a": {"b": {"c": [1]}}}, "do": "hold"}])",
         "[\n"
         "  {\"do\": \"press\", \"path\": \"/A\"},\n"
         "  {\n"
         "    \"do\": \"hold\",\n"
         "    \"until\": {\n"
         "      \"a\": {\"b\": {\"c\": [1]}}\n"
         "    }\n"
         "  }\n"
         "]\n"},
    };
    for (const Case& c : cases) {
        const std::string out = Formatted(c.input);
        EXPECT_EQ(out, c.expected) << c.input;
        EXPECT_EQ(Formatted(out), out) << "not idempotent:\n" << out;
    }
}

/// Every shipped content file: already in the form, and its formatted text parses to the same
/// value, numbers keeping their kind (80.0 stays a float, 80 an integer).
TEST(ContentFormatTest, EveryShippedFileIsInTheFormAndRoundTrips) {
    std::string error;
    const std::vector<std::string> files = ContentFormat::JsonFiles(Engine::DefaultContent().root, error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_GT(files.size(), 100u);
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Json j = Parsed(text);
        const std::string out = ContentFormat::Write(j);
        EXPECT_EQ(out, text) << file << " is not in the canonical form (groundbreak format " << file << ")";
        EXPECT_EQ(Parsed(out).dump(), j.dump()) << file;
    }
}

/// The loader sees the same objects and fields whichever layout and key order a file is
/// written in: every scene, part and level of the game, loaded from the shipped files and from
/// a copy written one number per line with a one-space indent.
TEST(ContentFormatTest, EveryScenePartAndLevelLoadsTheSameInAnotherLayout) {
    const fs::path shipped = Engine::DefaultContent().root;
    test::TempContent other;
    fs::copy(shipped, other.Root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string error;
    for (const std::string& file : ContentFormat::JsonFiles(other.Root(), error)) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << Parsed(text).dump(1);
    }
    int loaded = 0;
    for (const char* folder : {"scenes", "parts", "levels"}) {
        for (const auto& e : fs::directory_iterator(shipped / folder)) {
            const std::string relative = std::string(folder) + "/" + e.path().filename().string();
            const Json a = test::DumpLoadedFile(shipped.string(), relative);
            ASSERT_FALSE(a.contains("error")) << a.dump();
            EXPECT_TRUE(a == test::DumpLoadedFile(other.Root(), relative)) << relative << " loads differently";
            ++loaded;
        }
    }
    EXPECT_GT(loaded, 30);
}

}  // namespace
}  // namespace gb
