/*
 * Feeds broken content to the scene loader and the content validator, and checks that both report
 * the fault as text. The first test walks a table of cases: each writes its files into a new
 * folder, loads the scene "Bad" through an Engine, then validates the same folder and looks for
 * the same expected text in both results. The second test runs the validator alone, on a folder
 * with an overlong name and on one stripped of its permissions. Two helpers generate content that
 * grows with a number.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/StaticState.hpp"
#include "support/TempContent.hpp"
#include "support/Unprivileged.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;

/// A chain of `levels` templates, each holding `fan` copies of the next.
void WriteChain(const test::TempContent& content, int levels, int fan) {
    for (int i = 0; i < levels; ++i) {
        std::string children;
        // The test on i leaves the last template without children, so the chain ends and no file
        // names a template that was not written.
        for (int k = 0; i + 1 < levels && k < fan; ++k) {
            children += std::string(k ? ", " : "") + R"({"name": "c", "template": "Chain)" + std::to_string(i + 1) + R"("})";
        }
        content.Write("prefabs/Chain" + std::to_string(i) + ".json",
                      R"({"root": {"name": "Chain", "children": [)" + children + "]}}");
    }
}

// Builds a scene of depth objects inside one another, with a leaf in the innermost. Each level
// opens one object and one list, so the text nests 2 * depth + 3 deep: Nested(100) reaches 203,
// under the reader's limit of 512, and so meets the limit of 64 on objects, while Nested(10000)
// reaches 20003 and fails in the reader.
std::string Nested(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// The engine keeps static state that outlives a test, so it is reset on both sides of each one.
// GoogleTest builds a new fixture per test, which gives each its own content folder.
class HostileContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Debug::SetQuiet(true);
    }
    void TearDown() override { StaticState::ResetAll(); }
    test::TempContent content;
};

// Each file a careless or hostile author might write is refused with the file, the place in it
// and the reason; none crashes, hangs or eats the memory, whether loaded or validated.
TEST_F(HostileContentTest, EachBrokenFileIsRefusedWithItsFileAndPointer) {
    struct Case {
        const char* name;
        std::function<void(const test::TempContent&)> write;  // writes scenes/Bad.json and what it needs
        // Part of the message, not all of it: the validator puts its own label before the path,
        // and some cases leave out the path or a long tail.
        std::string says;
    };
    // Common Linux file systems allow 255 bytes in one file name, so looking up this template
    // fails with a different error than a plain missing file.
    const std::string longName(300, 'x');
    const Case cases[] = {
        {"number too large for a double",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})"); },
         "scenes/Bad.json: /: number overflow parsing '1e400' at line 1"},
        {"number too large for a float",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})"); },
         "scenes/Bad.json: /objects/0/position: at index 0: expected a number within the float range, found 1e+39"},
        {"a layer number beyond 32 bits",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "layer": 4294967296}]})"); },
         "scenes/Bad.json: /objects/0/layer: unknown layer 4294967296"},
        {"template name too long for the file system",
         [&](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "template": ")" + longName + R"("}]})"); },
         "scenes/Bad.json: /objects/0/template: no template named \"xxx"},
        {"a hundred nested children", [](auto& c) { c.Write("scenes/Bad.json", Nested(100)); },
         "objects nest more than 64 deep"},
        // Deeper still, the file is refused as it is read, before anything walks it.
        {"ten thousand nested children", [](auto& c) { c.Write("scenes/Bad.json", Nested(10000)); },
         "scenes/Bad.json: /: lists and objects nest more than 512 deep"},
        {"a million nested brackets", [](auto& c) { c.Write("scenes/Bad.json", std::string(1000000, '[')); },
         "scenes/Bad.json: /: lists and objects nest more than 512 deep"},
        {"a template that copies itself twice",
         [](auto& c) {
             // Each copy asks for two more, so without a depth limit the count would double at
             // every level and never end.
             c.Write("prefabs/Self.json", R"({"root": {"name": "S", "children": [{"name": "a", "template": "Self"}, {"name": "b", "template": "Self"}]}})");
             c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "template": "Self"}]})");
         },
         "prefabs/Self.json: /root/children/0/template: templates nest too deeply"},
        {"fifteen templates each holding four copies of the next",
         [](auto& c) {
             // Full expansion would make 1 + 4 + 16 + ... + 4^14 = 357913941 objects from fifteen
             // small files. The chain is only 15 deep, so the limit on the number of objects has
             // to stop it; the total passes 50000 at the ninth level, with 87381.
             WriteChain(c, 15, 4);
             c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "template": "Chain0"}]})");
         },
         "the load makes more than 50000 objects"},
        {"a particle burst of two billion",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "burstCount": 2000000000}]}]})"); },
         "scenes/Bad.json: /objects/0/components/0/burstCount: 2000000000 is out of range (0 to 10000)"},
        {"a particle capacity of two billion",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "maxParticles": 2000000000}]}]})"); },
         "/objects/0/components/0/maxParticles: 2000000000 is out of range (0 to 10000)"},
        {"a dynamic body without mass",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "mass": 0}]}]})"); },
         "scenes/Bad.json: /objects/0/components/0: a body moved by physics needs a mass above 0"},
        {"a negative box size",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [1, -2, 1]}]}]})"); },
         "/objects/0/components/0/size: -2 is out of range"},
        {"a zero scale",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "scale": [1, 0, 1]}]})"); },
         "scenes/Bad.json: /objects/0/scale: a scale is above 0 on every axis"},
        {"an integer beyond 64 bits",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "seed": 18446744073709551615}]}]})"); },
         "/objects/0/components/0/seed: expected a whole number from -2147483648 to 2147483647"},
        {"a key given twice",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [{"name": "A", "children": [{"name": "B", "tag": "x", "tag": "y"}]}]})"); },
         "scenes/Bad.json: /objects/0/children/0/tag: the key is given twice in one object"},
        {"a FIFO named like a content file",
         [](auto& c) { ASSERT_EQ(mkfifo((c.Root() + "/scenes/Bad.json").c_str(), 0644), 0); },
         "scenes/Bad.json: /: cannot be read (not a regular file)"},
        {"a link to /dev/zero",
         [](auto& c) { fs::create_symlink("/dev/zero", c.Root() + "/scenes/Bad.json"); },
         "scenes/Bad.json: /: cannot be read (not a regular file)"},
        {"a file over the size cap",
         [](auto& c) { c.Write("scenes/Bad.json", R"({"objects": [], "pad": ")" + std::string(17 << 20, ' ') + "\"}"); },
         "scenes/Bad.json: /: is 17825"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps one case's files out of the next case's validation,
        // which covers the whole folder.
        test::TempContent files;
        c.write(files);
        // Declared after files, so the engine is destroyed first, before the folder object it
        // reads from.
        Engine engine({files.Root()});
        const auto error = engine.LoadSceneNow("Bad");
        // An empty result means the scene loaded. The check must come before *error is read, and a
        // failure here ends the whole test, leaving the later cases unrun.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.says), std::string::npos) << *error;

        const auto faults = SceneBuilder::ValidateContent(files.Root(), "content");
        ASSERT_FALSE(faults.empty());
        // Validation may report several faults in any order, so one match among them is enough.
        const bool named = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(c.says) != std::string::npos; });
        EXPECT_TRUE(named) << faults.front();
        // One fault is told once, however many files copy the template it sits in.
        std::vector<std::string> sorted = faults;
        // Sorting brings equal messages side by side, where adjacent_find can see them.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    }
}

TEST_F(HostileContentTest, AFolderThatCannotBeReadOrNamedIsAFaultNotACrash) {
    const std::string longFolder = content.Root() + "/" + std::string(300, 'd');
    auto faults = SceneBuilder::ValidateContent(longFolder, "long");
    // Stops the test before faults[0] is read from an empty list.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("long: /: not a folder"), std::string::npos) << faults[0];

    content.Write("scenes/A.json", R"({"objects": []})");
    // The scene is written first, since nothing can be created in the folder once its permissions
    // are gone.
    chmod((content.Root() + "/scenes").c_str(), 0);
    // Root ignores permission bits and would read the folder anyway, so the check has to run
    // without those rights. A failed ASSERT inside leaves only the lambda.
    test::RunUnprivileged([&] {
        const auto unreadable = SceneBuilder::ValidateContent(content.Root(), "content");
        ASSERT_EQ(unreadable.size(), 1u);
        EXPECT_NE(unreadable[0].find("content/scenes: /: the folder cannot be read"), std::string::npos) << unreadable[0];
    });
    // Gives the owner access again, without which the folder could not be listed or emptied.
    chmod((content.Root() + "/scenes").c_str(), 0755);
}

}  // namespace
}  // namespace gb
