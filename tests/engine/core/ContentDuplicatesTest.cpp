/*
 * Checks the measure of content that is written more than once, first on three small hand-built
 * documents and then on the shipped content. Both tests parse files into a map from name to JSON
 * value, hand it to Measure and read the report: total bytes, duplicated bytes and the shared
 * blocks. The first test fixes exact figures; the second puts a ceiling on the share and prints
 * the figure with some of the blocks.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/ContentDuplicates.hpp"
#include "engine/core/ContentFile.hpp"
#include "engine/core/ContentFormat.hpp"
#include "engine/core/Engine.hpp"

namespace gb {
namespace {

// A parse failure is recorded without leaving the function, so the caller goes on with whatever j
// holds and the test still fails.
Json Parsed(const std::string& text) {
    Json j;
    std::string error;
    EXPECT_TRUE(ContentFile::Parse(text, j, error)) << error;
    return j;
}

// A block copied into two files counts in both, once however deep it nests and whatever its
// layout and key order; a block repeated inside one file, a short one and one that differs in a
// single number do not.
TEST(ContentDuplicatesTest, CountsTheOutermostBlocksThatStandInTwoFiles) {
    const std::string yard = R"({"name": "Yard", "children": [
        {"name": "Slab", "position": [0, 0.012, -6], "scale": [34, 0.02, 26],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#c4bfb3", "texture": "Concrete"}]},
        {"repeat": {"template": "Fence", "along": [[-20, 0, -21], [20, 0, -21]], "spacing": 4, "start": 2}}]})";
    const std::string yardReordered = R"({"children": [
        {"scale": [34, 0.02, 26], "name": "Slab", "position": [0, 0.012, -6],
         "components": [{"texture": "Concrete", "type": "MeshRenderer", "mesh": "Box", "color": "#c4bfb3"}]},
        {"repeat": {"spacing": 4, "template": "Fence", "along": [[-20, 0, -21], [20, 0, -21]], "start": 2}}],
        "name": "Yard"})";
    // The slab's z is -7 here and -6 in yard, so the whole block no longer matches. The pieces
    // that still match, such as the component and the repeat, are expected to be too short to
    // count: file c is absent from byFile below.
    const std::string yardMoved = R"({"name": "Yard", "children": [
        {"name": "Slab", "position": [0, 0.012, -7], "scale": [34, 0.02, 26],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#c4bfb3", "texture": "Concrete"}]},
        {"repeat": {"template": "Fence", "along": [[-20, 0, -21], [20, 0, -21]], "spacing": 4, "start": 2}}]})";
    const std::string cone = R"({"template": "Cone", "position": [1, 0, 2]})";
    std::map<std::string, Json> files = {
        {"a", Parsed(R"({"root": {"name": "A", "children": [)" + yard + "," + cone + "]}}")},
        {"b", Parsed(R"({"root": {"name": "B", "children": [{"name": "Site", "children": [)" + yardReordered + "]}," + cone + "]}}")},
        {"c", Parsed(R"({"root": {"name": "C", "children": [)" + yardMoved + "," + yardMoved + "]}}")},
    };
    const ContentDuplicates::Report r = ContentDuplicates::Measure(files);
    const size_t yardBytes = Parsed(yard).dump().size();
    ASSERT_GT(yardBytes, ContentDuplicates::kMinBytes);
    // Both copies count in full, not just the second one. The cone also stands in a and b but adds
    // nothing, being short.
    EXPECT_EQ(r.duplicateBytes, 2 * yardBytes);
    EXPECT_EQ(r.byFile, (std::map<std::string, size_t>{{"a", yardBytes}, {"b", yardBytes}}));
    ASSERT_EQ(r.blocks.size(), 1u);
    EXPECT_EQ(r.blocks[0].files, (std::vector<std::string>{"a", "b"}));
    size_t total = 0;
    for (const auto& [name, json] : files) total += json.dump().size();
    EXPECT_EQ(r.totalBytes, total);
}

/// The shipped content: blocks shared by several files are kits and templates, not copies.
TEST(ContentDuplicatesTest, LittleOfTheShippedContentIsWrittenTwice) {
    std::string error;
    const std::string root = Engine::DefaultContent().root;
    std::map<std::string, Json> files;
    for (const std::string& path : ContentFormat::JsonFiles(root, error)) {
        Json j;
        ASSERT_TRUE(ContentFile::Read(path, path, j, error)) << error;
        // Strips the root and its separator, leaving a relative name such as scenes/Main.json;
        // this relies on root having no trailing slash.
        files[path.substr(root.size() + 1)] = std::move(j);
    }
    // A failed listing could leave the map empty, and a share measured on nothing would say
    // nothing.
    ASSERT_TRUE(error.empty()) << error;
    const ContentDuplicates::Report r = ContentDuplicates::Measure(files);
    std::string largest;
    for (size_t i = 0; i < r.blocks.size() && i < 5; ++i) {
        largest += fmt::format("\n  {} bytes in {}: {}", r.blocks[i].bytes, fmt::join(r.blocks[i].files, ", "), r.blocks[i].preview);
    }
    const std::string figure = fmt::format("{:.1f} % of {} bytes of content stand in blocks over {} bytes found in more than one file",
                                           100.0 * r.Share(), r.totalBytes, ContentDuplicates::kMinBytes);
    RecordProperty("duplicate_share_percent", fmt::format("{:.2f}", 100.0 * r.Share()));
    std::printf("%s%s\n", figure.c_str(), largest.c_str());
    // Share is a fraction, so 0.05 is the 5 % limit for the percentage printed above.
    EXPECT_LE(r.Share(), 0.05) << figure << largest;
}

}  // namespace
}  // namespace gb
