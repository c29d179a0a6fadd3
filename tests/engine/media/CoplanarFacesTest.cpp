/*
 * Checks that content validation reports two differently coloured flat faces that overlap in one
 * plane, and stays quiet about near misses. For each case a prefab with a fixed slab and one
 * second shape is written to its own temporary folder, the whole folder is validated, and the
 * returned fault texts are searched for the one about a shared plane.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/CoplanarFaces.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

// A prefab of a grey 4 × 0.2 × 4 slab and one second, yellow shape placed against it.
std::string YardWith(const std::string& second) {
    // The slab is centred on the origin, so its top lies at y = 0.1 and its sides at x and z = ±2.
    // The second shape must be a complete JSON object, as it is pasted in as the next child.
    return R"({"root": {"name": "Yard", "children": [
        {"name": "Slab", "scale": [4, 0.2, 4], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#808080"}]},
        )" + second + R"(]}})";
}

}  // namespace

TEST(CoplanarFacesTest, ValidateNamesTheFileAndEntryOfFacesThatFightAndPassesLiftedOnes) {
    struct Case {
        const char* name;
        std::string second;
        bool fights;
    };
    // The overlapping pad spans x from 0 to 2 with its top also at 0.1, inside the slab's top. The
    // box at x = 2.5 starts at x = 2, where the slab ends, so their level tops share no area.
    const Case cases[] = {
        {"a decal flush on the slab's top", R"({"name": "Decal", "position": [0, 0.1, 0], "scale": [1, 1, 1], "components": [{"type": "MeshRenderer", "mesh": "Quad", "color": "#f2b705"}], "rotation": [90, 0, 0]})", true},
        {"a pad of the same height beside it, overlapping", R"({"name": "Pad", "position": [1, 0, 0], "scale": [2, 0.2, 2], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#f2b705"}]})", true},
        {"the decal lifted by 5 mm", R"({"name": "Decal", "position": [0, 0.105, 0], "components": [{"type": "MeshRenderer", "mesh": "Quad", "color": "#f2b705"}], "rotation": [90, 0, 0]})", false},
        {"a box standing on the slab (faces meet turned apart)", R"({"name": "Crate", "position": [0, 0.6, 0], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#f2b705"}]})", false},
        {"a box touching only along an edge", R"({"name": "Crate", "position": [2.5, 0, 0], "scale": [1, 0.2, 1], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#f2b705"}]})", false},
        {"a pad of the slab's own colour (flickers between one picture)", R"({"name": "Pad", "position": [1, 0, 0], "scale": [2, 0.2, 2], "components": [{"type": "MeshRenderer", "mesh": "Box", "color": "#808080"}]})", false},
        {"a round shape flush with the top", R"({"name": "Drum", "position": [0, 0.6, 0], "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": "#f2b705"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempContent files;
        files.Write("prefabs/Yard.json", YardWith(c.second));
        const auto faults = SceneBuilder::ValidateContent(files.Root(), "content");
        // Looks for this kind of fault alone; a case that expects no fight does not claim the
        // prefab is free of other faults.
        const auto fight = std::find_if(faults.begin(), faults.end(), [](const std::string& f) { return f.find("one plane") != std::string::npos; });
        EXPECT_EQ(fight != faults.end(), c.fights) << (faults.empty() ? "no fault" : faults.front());
        if (c.fights && fight != faults.end()) {
            // The fault must open with the file and the entry of a child, and name the slab as one
            // of the pair.
            EXPECT_EQ(fight->rfind("content/prefabs/Yard.json: /root/children/", 0), 0u) << *fight;
            EXPECT_NE(fight->find("/Yard/Slab"), std::string::npos) << *fight;
        }
    }
    StaticState::ResetAll();
}

}  // namespace gb
