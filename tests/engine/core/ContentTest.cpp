/*
 * Checks that scene, prefab, level and part files become the right objects, and that faulty ones
 * are refused with file, pointer and reason. The tests write small JSON files into a temporary
 * content folder, load them through an Engine and inspect the live objects, or pass the folder to
 * ValidateContent and compare its messages. Everything is the component most files use, with a
 * field for the kinds of value content can hold, and the Crate prefab from SetUp is the template
 * most tests copy. Several tests compare two ways of writing one scene, which must build the same
 * objects.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "engine/core/TemplateCache.hpp"
#include "support/LoadedScene.hpp"
#include "support/TempContent.hpp"

namespace gb {

// Stands outside the unnamed namespace together with its GB_ENUM line, which ties the spellings
// used in content files to the values.
enum class Mood { Calm, Angry };
// The names are also what a refusal lists, in this order: expected one of "Calm" "Angry".
GB_ENUM(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry});

namespace {

/// A component with one field of every kind content files can set.
class Everything : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float rate = 0.0f;
    std::string text;
    Vec3 offset{0.0f};
    Quat turn{1, 0, 0, 0};
    Color tint;
    Mood mood = Mood::Calm;
    // Written in content as a path such as "/Hub/Child".
    Ref<GameObject> target;
    // Written as the path of an object, but holds the Everything component found on it.
    Ref<Everything> peer;
    std::vector<Ref<GameObject>> items;
    std::vector<float> times;
    Prefab spawn;
    // Content gives it a target, a method and an argument; CallBinding carries it out.
    MethodBinding onDone;
    // Not registered as a field, so content cannot set it; it changes through Hit.
    int hits = 0;

    // Adds rather than assigns, so a second call would show: one call with 3 leaves hits at 3, two
    // would leave 6.
    void Hit(int n) { hits += n; }
};
// Makes the type and its members known by name to content files. A member left out here is refused
// in a file with "Everything has no field", so a new field needs a line of its own.
GB_REGISTER(Everything)
    .Field(GB_MEMBER(flag))
    .Field(GB_MEMBER(count))
    .Field(GB_MEMBER(rate))
    .Field(GB_MEMBER(text))
    .Field(GB_MEMBER(offset))
    .Field(GB_MEMBER(turn))
    .Field(GB_MEMBER(tint))
    .Field(GB_MEMBER(mood))
    .Field(GB_MEMBER(target))
    .Field(GB_MEMBER(peer))
    .Field(GB_MEMBER(items))
    .Field(GB_MEMBER(times))
    .Field(GB_MEMBER(spawn))
    .Field(GB_MEMBER(onDone))
    .Method(GB_MEMBER(Hit));

class ContentTest : public ::testing::Test {
protected:
    // The crate refers to itself by paths that start at its own root, "/Crate/Lid" and "/Crate". A
    // copy has another name or place, so the tests check that these references end up inside the
    // copy.
    void SetUp() override {
        content.Write("prefabs/Crate.json", R"({"root": {"name": "Crate", "tag": "Object",
            "components": [{"type": "Everything", "text": "crate", "target": "/Crate/Lid", "peer": "/Crate"}],
            "children": [{"name": "Lid", "position": [0, 1, 0]}]}})");
    }
    // GoogleTest makes a new fixture object for each test, so files written by one test are not
    // seen by the next.
    test::TempContent content;
};

// The file sets the registered fields to values other than their defaults, and the checks read
// most of them back from the live component.
TEST_F(ContentTest, SceneFileSetsEveryFieldKindAndResolvesReferences) {
    // The hub refers to "/Other" and to its own child, both written after the component that names
    // them. References can therefore be resolved only once the objects they name exist.
    content.Write("scenes/Main.json", R"({"objects": [
        {"name": "Hub", "layer": "Radar", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [
            {"type": "Everything", "flag": true, "count": 7, "rate": 0.25, "text": "hi", "offset": [1, 2, 3],
             "turn": [0, 90, 0], "tint": "#ff8000", "mood": "Angry", "target": "/Hub/Child",
             "peer": "/Other", "items": ["/Other", "/Hub"], "times": [180, 90.5], "spawn": "Crate",
             "onDone": {"target": "/Other", "method": "Hit", "arg": 3}}],
         "children": [{"name": "Child"}]},
        {"name": "Other", "components": [{"type": "Everything"}]},
        {"name": "Box", "template": "Crate", "position": [5, 0, 0]}
    ]})");
    Engine engine({content.Root()});
    // LoadSceneNow returns an optional message, so false means that the scene loaded.
    ASSERT_FALSE(engine.LoadSceneNow("Main"));
    GameObject* hub = engine.Find("/Hub");
    ASSERT_NE(hub, nullptr);
    auto* e = hub->GetComponent<Everything>();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 7);
    EXPECT_EQ(e->rate, 0.25f);
    EXPECT_EQ(e->text, "hi");
    // The hex pairs are divided by 255: ff gives 1, 80 is 128 and gives 128/255, 00 gives 0.
    // Without a fourth pair alpha is 1.
    EXPECT_EQ(e->tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(e->mood, Mood::Angry);
    EXPECT_EQ(e->target.Get(), engine.Find("/Hub/Child"));
    // The path names an object, and the reference holds that object's Everything component.
    EXPECT_EQ(e->peer.Get(), engine.Find("/Other")->GetComponent<Everything>());
    ASSERT_EQ(e->items.size(), 2u);
    EXPECT_EQ(e->times, (std::vector<float>{180.0f, 90.5f}));
    EXPECT_EQ(e->spawn.name, "Crate");
    // The layer is written by name in the file and held as a number; "Radar" is 8.
    EXPECT_EQ(hub->layer, 8);
    // Rotations are written in degrees. The angle is computed back from the transform, so it is
    // compared with a tolerance.
    EXPECT_NEAR(hub->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    // As with loading, a false result means that the call went through. The effect is checked
    // further down through hits.
    EXPECT_FALSE(CallBinding(e->onDone));
    // This binding addresses the object itself and not one of its components, with false as the
    // argument of SetActive.
    MethodBinding hide{engine.Find("/Other"), kObjectBindingComponent, "SetActive", false};
    EXPECT_FALSE(CallBinding(hide));
    EXPECT_FALSE(engine.Find("/Other")->IsActiveSelf());
    // The object has been switched off by now, yet Find and GetComponent still reach it.
    EXPECT_EQ(engine.Find("/Other")->GetComponent<Everything>()->hits, 3);

    // A template placed in the scene keeps its own internal references.
    GameObject* box = engine.Find("/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->tag, "Object");
    // The prefab says "/Crate/Lid". The copy is named Box, so the reference has to lead to its own
    // lid at "/Box/Lid".
    EXPECT_EQ(box->GetComponent<Everything>()->target.Get(), engine.Find("/Box/Lid"));
}

// Copies a live object instead of a file: values changed since it was built are copied too, and
// references are sorted by whether their target lies inside the copied tree.
TEST_F(ContentTest, CopiesRemapReferencesInsideTheTreeAndKeepOutsideOnes) {
    Engine engine({content.Root()});
    GameObject& outside = engine.CreateObject("Outside");
    BuildResult crate = engine.Instantiate(Prefab{"Crate"});
    ASSERT_TRUE(crate) << crate.error;
    auto* original = crate.object->GetComponent<Everything>();
    // One reference leaves the tree and one points at its root, so a single list covers both
    // rules.
    original->items = {&outside, crate.object};
    original->count = 42;

    GameObject* copy = engine.Instantiate(*crate.object);
    auto* c = copy->GetComponent<Everything>();
    EXPECT_EQ(c->count, 42);
    // The lid is fetched as the first child of the copy, which avoids relying on the name the copy
    // was given.
    EXPECT_EQ(c->target.Get(), &copy->GetTransform().GetChild(0)->GetGameObject());
    // The original's peer was its own component, so the copy's peer must be the copy's component.
    EXPECT_EQ(c->peer.Get(), c);
    EXPECT_EQ(c->items[0].Get(), &outside);
    EXPECT_EQ(c->items[1].Get(), copy);
    EXPECT_NE(copy, crate.object);
}

// Each row is one faulty scene and the start of the message it must give.
TEST_F(ContentTest, BrokenFilesAreRefusedWithFilePointerAndReason) {
    struct Case {
        const char* json;
        const char* expected;  // the fault line
    };
    // The pointer leads to the smallest value at fault: the second entry of "items" is /items/1,
    // while a missing argument is reported at the binding as a whole. A file that does not parse
    // has no tree to point into, so its pointer is just "/".
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speed": 1}]}]})",
         "scenes/Bad.json: /objects/0/components/0/speed: Everything has no field \"speed\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": "x"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/count: expected a whole number, found a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "items": ["/A", "/B"]}]}]})",
         "scenes/Bad.json: /objects/0/components/0/items/1: no object at /B"},
        {R"({"objects": [{"name": "A", "template": "Missing"}]})",
         "scenes/Bad.json: /objects/0/template: no template named \"Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "mood": "Sad"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/mood: expected one of \"Calm\" \"Angry\", found \"Sad\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything",
             "onDone": {"target": "/A", "method": "Hit"}}]}]})",
         "scenes/Bad.json: /objects/0/components/0/onDone: Hit takes an int \"arg\""},
        {R"({"objects": [{"nam": "A"}]})", "scenes/Bad.json: /objects/0/nam: unknown key"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything",
             "onDone": {"target": "/A", "component": "GameObject", "method": "Destroy"}}]}]})",
         "scenes/Bad.json: /objects/0/components/0/onDone: an object binding has only the method \"SetActive\""},
        {R"({"objects": [)", "scenes/Bad.json: /: parse error"},
        {R"({"objects": [{"variants": ["Crate"]}]})",
         "scenes/Bad.json: /objects/0/variants: expected a list of two or more template names"},
        {R"({"objects": [{"variants": ["Crate", "Crate"], "template": "Crate"}]})",
         "scenes/Bad.json: /objects/0/template: an entry names \"template\" or \"variants\", not both"},
        {R"({"objects": [{"variants": ["Crate", "Missing"]}]})",
         "scenes/Bad.json: /objects/0/variants/1: no template named \"Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "target": "./Nope"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/target: no object at ./Nope below \"A\""},
    };
    for (const Case& c : cases) {
        // The good scene is loaded first in every row, so that there is something to lose when the
        // bad one is refused.
        content.Write("scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
        content.Write("scenes/Bad.json", c.json);
        Engine engine({content.Root()});
        ASSERT_FALSE(engine.LoadSceneNow("Good"));
        const size_t objectsBefore = engine.AllObjects().size();
        auto err = engine.LoadSceneNow("Bad");
        ASSERT_TRUE(err) << c.json;
        // A prefix test: the text must stand at the start of the message, and more may follow it.
        EXPECT_EQ(err->rfind(c.expected, 0), 0u) << *err;
        // Nothing half-loaded: the current scene stays as it was.
        EXPECT_EQ(engine.AllObjects().size(), objectsBefore);
        EXPECT_NE(engine.Find("/Keep"), nullptr);
        // A refused load must leave the objects, their number and the active scene's name as they
        // were, so a load has to find its faults before it gives up the current scene.
        EXPECT_EQ(engine.ActiveScene().Name(), "Good");
    }
}

// A part is a file of objects that a scene takes in by name. Its objects become roots of the
// scene, here /Hub and /Canvas, with no object for the part itself between.
TEST_F(ContentTest, AnIncludedPartSharesReferencesWithTheSceneAndTakesItsOverrides) {
    std::filesystem::create_directories(std::filesystem::path(content.Root()) / "parts");
    // The part points at the scene's object and the scene at the part's: one file as far as
    // references go.
    content.Write("parts/Hud.json", R"({"objects": [
        {"name": "Hub", "components": [{"type": "Everything", "count": 1, "target": "/Canvas/Label", "peer": "/Level"}]},
        {"name": "Canvas", "children": [{"name": "Label", "components": [{"type": "Everything", "text": "hud"}]}]}]})");
    // Override keys are paths without a leading slash. Below them, a component type holds fields
    // to set, as with Everything, and a key such as "active" sets the object itself.
    content.Write("scenes/Main.json", R"({"objects": [
        {"name": "Level", "components": [{"type": "Everything", "target": "/Canvas/Label"}]},
        {"include": "Hud", "overrides": {"Hub": {"Everything": {"count": 9}}, "Canvas/Label": {"active": false}}}]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Main"));
    GameObject* label = engine.Find("/Canvas/Label");
    ASSERT_NE(label, nullptr);
    auto* hub = engine.Find("/Hub")->GetComponent<Everything>();
    // The part says 1 and the including scene 9, so the override wins.
    EXPECT_EQ(hub->count, 9);
    EXPECT_EQ(hub->target.Get(), label);
    // The part's own reference reaches an object that only the scene defines; the next check goes
    // the other way, from the scene into the part.
    EXPECT_EQ(hub->peer.Get(), engine.Find("/Level")->GetComponent<Everything>());
    EXPECT_EQ(engine.Find("/Level")->GetComponent<Everything>()->target.Get(), label);
    EXPECT_FALSE(label->IsActiveSelf());

    // Faults name the file they are written in: the part's own, or the including scene's.
    struct Case {
        const char* part;
        const char* scene;
        const char* expected;
    };
    // In the first and fourth rows the fault lies in the part and its file is named; in the others
    // the scene is at fault. The fourth part includes itself, which has to end in a message and
    // not in endless loading.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": "x"}]}]})",
         R"({"objects": [{"include": "P"}]})", "parts/P.json: /objects/0/components/0/count: expected a whole number"},
        {R"({"objects": [{"name": "A"}]})", R"({"objects": [{"include": "Gone"}]})",
         "scenes/Bad.json: /objects/0/include: no scene part named \"Gone\""},
        {R"({"objects": [{"name": "A"}]})", R"({"objects": [{"include": "P", "overrides": {"B": {"active": false}}}]})",
         "scenes/Bad.json: /objects/0/overrides/B: the scene has no object at \"B\""},
        {R"({"objects": [{"include": "P"}]})", R"({"objects": [{"include": "P"}]})",
         "parts/P.json: /objects/0/include: the scene part \"P\" includes itself"},
        {R"({"objects": [{"name": "A"}]})", R"({"objects": [{"name": "B", "children": [{"include": "P"}]}]})",
         "scenes/Bad.json: /objects/0/children/0/include: a scene part is included only among a scene's objects"},
        {R"({"objects": [{"name": "A"}]})", R"({"objects": [{"include": "../scenes/Bad"}]})",
         "scenes/Bad.json: /objects/0/include: expected the name of a scene part"},
    };
    for (const Case& c : cases) {
        content.Write("parts/P.json", c.part);
        content.Write("scenes/Bad.json", c.scene);
        // A new engine reads the two files just written, so nothing from the row before takes
        // part.
        Engine e({content.Root()});
        auto err = e.LoadSceneNow("Bad");
        ASSERT_TRUE(err) << c.scene;
        EXPECT_EQ(err->rfind(c.expected, 0), 0u) << *err;
    }
}

// Unlike a load, validation does not stop at the first fault: One.json has two and Two.json has
// one, and all three are returned.
TEST_F(ContentTest, ValidateListsEveryFaultOfEveryFile) {
    content.Write("scenes/One.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Everything", "x": 1}]}]})");
    content.Write("levels/Two.json", R"({"root": {"name": "B", "template": "Gone"}})");
    // The second argument takes the place of the temporary folder in the messages, which keeps
    // them the same from run to run.
    const auto faults = SceneBuilder::ValidateContent(content.Root(), "content");
    ASSERT_EQ(faults.size(), 3u);
    // The fault from levels comes before those from scenes, so the result is expected in this
    // order although One.json was written first.
    EXPECT_EQ(faults[0], "content/levels/Two.json: /root/template: no template named \"Gone\"");
    EXPECT_EQ(faults[1], "content/scenes/One.json: /objects/0/components/0/type: unknown component type \"Nope\"");
}

TEST_F(ContentTest, ValidateWarnsOfSiblingsThatShareANameAndNamesTheirPathStep) {
    // Scene siblings A and A clash, the nested B and B clash; C and C are inactive alternatives
    // beside one active C; copies named by their template and cousins of one name are fine.
    content.Write("scenes/One.json", R"({"objects": [{"name": "A"}, {"name": "A", "children": [
        {"name": "B"}, {"name": "C", "active": false}, {"name": "C"}, {"name": "C", "active": false}, {"name": "B"}, {"template": "Three"}, {"template": "Three"}]},
        {"name": "D", "children": [{"name": "B"}]}]})");
    // The second child is a template copy with a name of its own. It clashes as "E", since the
    // given name replaces the template's "T".
    content.Write("prefabs/Two.json", R"({"root": {"name": "R", "children": [{"name": "E"}, {"template": "Three", "name": "E"}]}})");
    content.Write("prefabs/Three.json", R"({"root": {"name": "T"}})");
    std::vector<std::string> warnings;
    // Warnings go to a list of their own, passed by pointer; the call in the test above leaves it
    // out.
    const auto faults = SceneBuilder::ValidateContent(content.Root(), "content", &warnings);
    // A shared name is legal, so the content counts as free of faults and just the warnings speak
    // of it.
    EXPECT_TRUE(faults.empty()) << faults.front();
    // Sorting makes the comparison independent of the order in which the warnings arise.
    std::sort(warnings.begin(), warnings.end());
    // The nested clash sorts before the one of its parent because after "/objects/1" a slash comes
    // before a colon. In the step "B#2" the number counts from one, so it means the second sibling
    // of that name.
    EXPECT_EQ(warnings, (std::vector<std::string>{
        "content/prefabs/Two.json: /root/children/1: warning: the name \"E\" is taken by an earlier sibling "
        "(/root/children/0); a path reaches this one only as \"E#2\"",
        "content/scenes/One.json: /objects/1/children/4: warning: the name \"B\" is taken by an earlier sibling "
        "(/objects/1/children/0); a path reaches this one only as \"B#2\"",
        "content/scenes/One.json: /objects/1: warning: the name \"A\" is taken by an earlier sibling (/objects/0); a "
        "path reaches this one only as \"A#2\""}));
}

// Two layers of overrides meet here, the pallet's on its crate and the scene's on the pallet with
// everything below it.
TEST_F(ContentTest, OverridesSetFieldsOfNestedTemplateCopies) {
    // A pallet holds a crate copy that it already overrides; the scene overrides both again.
    content.Write("prefabs/Pallet.json", R"({"root": {"name": "Pallet", "components": [{"type": "Everything", "count": 1}],
        "children": [{"template": "Crate", "name": "Top", "overrides": {"": {"Everything": {"count": 2}}}}]}})");
    // The key "" is the root of the copy, "Top" a child, and "Top/Lid" reaches into the crate
    // nested in the pallet. Setting some fields leaves the others as the templates have them.
    content.Write("scenes/Main.json", R"({"objects": [
        {"name": "Hub"},
        {"template": "Pallet", "name": "P", "overrides": {
            "": {"Everything": {"rate": 0.5, "target": "/Hub"}},
            "Top": {"active": false, "Everything": {"text": "pro", "tint": "#ff0000", "times": [1, 2]}},
            "Top/Lid": {"position": [0, 3, 0], "tag": "Lid"}}}
    ]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Main"));
    auto* pallet = engine.Find("/P")->GetComponent<Everything>();
    EXPECT_EQ(pallet->count, 1);
    EXPECT_EQ(pallet->rate, 0.5f);
    // Checked on the object the scene's "/Hub" names, although the component belongs to a template
    // that has no such object.
    EXPECT_EQ(pallet->target.Get(), engine.Find("/Hub"));  // resolved in the file holding the override
    GameObject* top = engine.Find("/P/Top");
    EXPECT_FALSE(top->IsActiveSelf());
    auto* crate = top->GetComponent<Everything>();
    EXPECT_EQ(crate->count, 2);  // the pallet's own override stays
    EXPECT_EQ(crate->text, "pro");
    EXPECT_EQ(crate->tint, (Color{1, 0, 0, 1}));
    // A list in an override becomes the field's whole value.
    EXPECT_EQ(crate->times, (std::vector<float>{1, 2}));
    EXPECT_EQ(crate->target.Get(), engine.Find("/P/Top/Lid"));  // the template's own reference, remapped to the copy
    // The lid's position replaces the (0, 1, 0) of the crate file; the two are not added.
    EXPECT_EQ(engine.Find("/P/Top/Lid")->GetTransform().LocalPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(engine.Find("/P/Top/Lid")->tag, "Lid");
}

// A slot's variants are written once and build what two copies written out in full build: each
// template's copy with the slot's own keys, components, overrides and children, a "./" reference
// resolving inside each copy, and a given name on both.
TEST_F(ContentTest, VariantsBuildWhatTheCopiesWrittenOutInFullBuild) {
    // This template's root is itself a copy of Crate with count set to 5, so it has the same lid
    // and one Everything, and the two variants differ in that count.
    content.Write("prefabs/CratePro.json",
                  R"({"root": {"template": "Crate", "name": "CratePro", "overrides": {"": {"Everything": {"count": 5}}}}})");
    // Wraps the entries in the same small scene for both spellings. "Other" is there for the
    // reference in "items", and it puts Slot at index 1.
    const auto slot = [](const std::string& machines) {
        return R"({"objects": [{"name": "Other"}, {"name": "Slot", "children": [)" + machines + "]}]}";
    };
    // The keys that both variants take over, kept as a fragment that is pasted into the first
    // row's entry.
    const std::string own = R"("active": false, "position": [1, 0, 0],
        "overrides": {"": {"Everything": {"text": "slot"}}, "Lid": {"position": [0, 2, 0]}},
        "children": [{"name": "Load"}])";
    struct Case {
        std::string variants;  // the slot written with variants
        std::string copies;    // the same slot written out in full
    };
    // The first row gives no name, so the copies are named after their templates, and "./Lid"
    // stands for /Slot/Crate/Lid in one and /Slot/CratePro/Lid in the other. The second row gives
    // a name, which both copies then share as siblings.
    const Case cases[] = {
        {R"({"variants": ["Crate", "CratePro"], )" + own + R"(, "components": [{"type": "Everything", "items": ["/Other"],
              "target": "./Lid"}]})",
         R"({"template": "Crate", "name": "Crate", "active": false, "position": [1, 0, 0],
              "components": [{"type": "Everything", "items": ["/Other"], "target": "/Slot/Crate/Lid"}],
              "overrides": {"": {"Everything": {"text": "slot"}}, "Lid": {"position": [0, 2, 0]}},
              "children": [{"name": "Load"}]},
            {"template": "CratePro", "name": "CratePro", "active": false, "position": [1, 0, 0],
              "components": [{"type": "Everything", "items": ["/Other"], "target": "/Slot/CratePro/Lid"}],
              "overrides": {"": {"Everything": {"text": "slot"}}, "Lid": {"position": [0, 2, 0]}},
              "children": [{"name": "Load"}]})"},
        {R"({"variants": ["Crate", "CratePro"], "name": "Machine", "tag": "Player"})",
         R"({"template": "Crate", "name": "Machine", "tag": "Player"}, {"template": "CratePro", "name": "Machine", "tag": "Player"})"},
    };
    for (const Case& c : cases) {
        content.Write("scenes/Variants.json", slot(c.variants));
        content.Write("scenes/Copies.json", slot(c.copies));
        const Json variants = test::DumpLoadedFile(content.Root(), "scenes/Variants.json");
        const Json copies = test::DumpLoadedFile(content.Root(), "scenes/Copies.json");
        // Checked before the comparison, since two loads that failed alike would otherwise compare
        // as equal.
        ASSERT_FALSE(variants.contains("error")) << variants.dump();
        // Index 1 is Slot, after Other; two names in "variants" must give two children.
        ASSERT_EQ(variants[1]["children"].size(), 2u) << variants.dump();
        EXPECT_EQ(variants, copies) << c.variants;
    }
    // Either machine carries the slot's parts over its own: the pro keeps its template's count.
    Engine engine({content.Root()});
    // The loop has left the second row in this file, so the first is written again before loading.
    content.Write("scenes/Variants.json", slot(cases[0].variants));
    ASSERT_FALSE(engine.LoadSceneNow("Variants"));
    for (const char* machine : {"/Slot/Crate", "/Slot/CratePro"}) {
        SCOPED_TRACE(machine);
        GameObject* copy = engine.Find(machine);
        ASSERT_NE(copy, nullptr);
        const auto parts = copy->GetComponents<Everything>();
        // The slot's component is added beside the template's and not merged with it. The
        // template's comes first, which the indices below rely on.
        ASSERT_EQ(parts.size(), 2u);  // the template's and the slot's
        EXPECT_EQ(parts[0]->text, "slot");
        // The slot overrides the text alone, so the count stays that of the template: 5 for
        // CratePro, and the default 0 for Crate.
        EXPECT_EQ(parts[0]->count, std::string(machine).ends_with("Pro") ? 5 : 0);
        EXPECT_EQ(parts[1]->target.Get(), engine.Find(std::string(machine) + "/Lid"));
        // The crate file puts the lid at height 1 and the slot's override at 2.
        EXPECT_EQ(engine.Find(std::string(machine) + "/Lid")->GetTransform().LocalPosition(), Vec3(0, 2, 0));
        EXPECT_NE(engine.Find(std::string(machine) + "/Load"), nullptr);
    }
}

// A site kit placed with an offset, overrides and pieces of the level's own builds the objects
// and fields, at the same places in the world, of the block written out where it stands.
TEST_F(ContentTest, AKitPlacedWithOverridesEqualsTheCopyItReplaces) {
    // The uneven scale makes a wrong order of turning and scaling show in the world placement of
    // the fence posts.
    content.Write("prefabs/Post.json", R"({"root": {"name": "Post", "scale": [4, 2, 0.2], "components": [{"type": "Everything"}]}})");
    // The yard refers to its parts as "/Yard/Office" and "/Yard/Slab". The scene places it under
    // the name Depot, so these references must follow the new name.
    content.Write("prefabs/Yard.json", R"({"root": {"name": "Yard",
        "components": [{"type": "Everything", "target": "/Yard/Office", "items": ["/Yard/Slab"]}],
        "children": [
          {"name": "Slab", "position": [0, 0.012, -6], "scale": [34, 0.02, 26], "components": [{"type": "Everything", "count": 1}]},
          {"repeat": {"template": "Post", "name": "FenceS", "along": [[-20, 0, -21], [20, 0, -21]], "spacing": 4, "start": 2, "align": true}},
          {"name": "Office", "position": [12, 0, -15], "rotation": [0, 90, 0]}]}})");
    // The override changes the slab's scale, count and target and leaves its position. The shed is
    // added beside the kit's own children, and its position is relative to the depot.
    content.Write("scenes/Kit.json", R"({"objects": [{"name": "Site"}, {"template": "Yard", "name": "Depot", "position": [160, 0, -342],
        "overrides": {"Slab": {"scale": [30, 0.02, 26], "Everything": {"count": 2, "target": "/Site"}}},
        "children": [{"name": "Shed", "position": [-36, 0, -14]}]}]})");
    // The copy stands where the kit does, its parts written in the depot's own space.
    content.Write("scenes/Copy.json", R"({"objects": [{"name": "Site"}, {"name": "Depot", "position": [160, 0, -342],
        "components": [{"type": "Everything", "target": "/Depot/Office", "items": ["/Depot/Slab"]}],
        "children": [
          {"name": "Slab", "position": [0, 0.012, -6], "scale": [30, 0.02, 26],
           "components": [{"type": "Everything", "count": 2, "target": "/Site"}]},
          {"repeat": {"template": "Post", "name": "FenceS", "along": [[-20, 0, -21], [20, 0, -21]], "spacing": 4, "start": 2,
                      "align": true}},
          {"name": "Office", "position": [12, 0, -15], "rotation": [0, 90, 0]},
          {"name": "Shed", "position": [-36, 0, -14]}]}]})");
    Json world[2];
    for (int i = 0; i < 2; ++i) {
        // Each scene gets an engine of its own, so neither dump can hold objects of the other.
        Engine engine({content.Root()});
        ASSERT_FALSE(engine.LoadSceneNow(i == 0 ? "Kit" : "Copy"));
        // The dumps start at the roots and go into one list per scene, so they cover the two
        // scenes in the same way.
        for (Transform* root : engine.ActiveScene().Roots()) test::DumpWorld(root->GetGameObject(), "", world[i]);
    }
    // The fence path is 40 m long. Copies stand at 2, 6 and so on up to 38 m, which makes 10.
    EXPECT_EQ(world[0].size(), 15u) << world[0].dump(1);  // Site, Depot, Slab, 10 posts, Office, Shed
    EXPECT_EQ(world[0], world[1]) << world[0].dump(1) << "\n" << world[1].dump(1);
}

TEST_F(ContentTest, RepeatsPlaceCopiesAlongPathsAndGrids) {
    // The template has a position, a turn and a scale of its own, so the grid shows which of them
    // a repeat replaces and which it combines with.
    content.Write("prefabs/Slab.json", R"({"root": {"name": "Slab", "position": [7, 7, 7], "rotation": [90, 0, 0], "scale": [2, 1, 2]}})");
    // Row is an open path with a start offset, Loop a closed one, G a grid among the scene's
    // roots, and Wild a path with random offsets.
    content.Write("scenes/Main.json", R"({"objects": [
        {"name": "Row", "children": [{"repeat": {"template": "Crate", "name": "Post", "along": [[0, 0, 0], [10, 0, 0]],
            "spacing": 4, "start": 1, "align": true, "overrides": {"": {"Everything": {"count": 9}}}}}]},
        {"name": "Loop", "children": [{"repeat": {"template": "Crate", "along": [[0, 0, 0], [4, 0, 0], [4, 0, 4], [0, 0, 4]],
            "closed": true, "spacing": 2, "align": true}}]},
        {"repeat": {"template": "Slab", "name": "G", "grid": {"origin": [1, 0, 2], "count": [3, 2], "spacing": [5, 10]},
            "rotation": [0, 90, 0], "scale": [1, 3, 1]}},
        {"name": "Wild", "children": [{"repeat": {"template": "Crate", "along": [[0, 0, 0], [100, 0, 0]], "spacing": 10,
            "jitter": {"seed": 7, "position": [1, 0, 2], "rotation": [0, 30, 0], "scale": 0.2}}}]}
    ]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Main"));
    // Looks the object up by its path on each call, so it can be used again after the scene has
    // been reloaded.
    auto children = [&](const char* path) { return engine.Find(path)->GetTransform().Children(); };

    // A line: copies at 1, 5, 9 m, named after the entry, each with the overrides.
    const auto row = children("/Row");
    // From 1 m in steps of 4 the copies stand at 1, 5 and 9; the next would be at 13, past the end
    // at 10.
    ASSERT_EQ(row.size(), 3u);
    // Copies are numbered from 0, so the third is Post2.
    EXPECT_EQ(row[2]->GetGameObject().name, "Post2");
    EXPECT_EQ(row[2]->LocalPosition(), Vec3(9, 0, 0));
    EXPECT_EQ(row[0]->GetGameObject().GetComponent<Everything>()->count, 9);
    // The crate's reference to its lid is remapped for each copy, here to the lid of Post0.
    EXPECT_EQ(row[0]->GetGameObject().GetComponent<Everything>()->target.Get(), engine.Find("/Row/Post0/Lid"));

    // A closed square of 16 m: 8 copies, none doubled at the start; each turned along its side.
    const auto loop = children("/Loop");
    // The four sides of 4 m make 16, and 16 / 2 is 8. A ninth copy at 16 m would stand on the
    // first one.
    ASSERT_EQ(loop.size(), 8u);
    // The entry gives no name, so the template's name is used with the number.
    EXPECT_EQ(loop[0]->GetGameObject().name, "Crate0");
    const Vec3 expected[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 2}, {4, 0, 4}, {2, 0, 4}, {0, 0, 4}, {0, 0, 2}};
    // A copy on a corner keeps the direction of the side that ends there.
    const Vec3 xAxis[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 1}, {-1, 0, 0}, {-1, 0, 0}, {0, 0, -1}};
    // The local x axis is compared with the direction of the side. The first copy stands where the
    // path begins and takes the first side's direction, not that of the closing side that ends
    // there.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(glm::length(loop[i]->LocalPosition() - expected[i]), 0.0f, 1e-4f) << i;
        EXPECT_NEAR(glm::length(loop[i]->LocalRotation() * Vec3(1, 0, 0) - xAxis[i]), 0.0f, 1e-4f) << i;
    }

    // A grid at the top of the scene: 3 x 2 roots in rows along x. Each copy keeps its
    // template's own turn and size beneath the repeat's; the spot replaces its position.
    for (int i = 0; i < 6; ++i) {
        // At the top of a scene the copies are roots of their own, with no object to hold them.
        GameObject* g = engine.Find("/G" + std::to_string(i));
        ASSERT_NE(g, nullptr) << i;
        const Transform& t = g->GetTransform();
        // The column is i % 3 and the row i / 3. For i = 4 that is column 1 and row 1: x = 1 + 5 =
        // 6 and z = 2 + 10 = 12, with the template's (7, 7, 7) gone.
        EXPECT_EQ(t.LocalPosition(), Vec3(1 + 5 * (i % 3), 0, 2 + 10 * (i / 3)));
        // The template's 90 degrees about x take the y axis to z, and the repeat's 90 degrees
        // about y then take z to x. In the other order y would end at z and the check would fail.
        EXPECT_NEAR(glm::length(t.LocalRotation() * Vec3(0, 1, 0) - Vec3(1, 0, 0)), 0.0f, 1e-4f);
        // The scales multiply by component: (2, 1, 2) times (1, 3, 1) is (2, 3, 2).
        EXPECT_EQ(t.LocalScale(), Vec3(2, 3, 2));
    }

    // Jitter stays within its ranges, varies between copies and is the same on every load.
    const auto wild = children("/Wild");
    // No start is given, so the copies stand at 0, 10 and so on to 100. The end of an open path is
    // included, which makes 11.
    ASSERT_EQ(wild.size(), 11u);
    std::vector<Vec3> first;
    for (size_t i = 0; i < wild.size(); ++i) {
        const Vec3 p = wild[i]->LocalPosition();
        // Copy i belongs at 10 * i, and the jitter may move it by up to 1 m either way along x.
        EXPECT_LE(std::abs(p.x - 10.0f * i), 1.0f);
        // A jitter of 0 on an axis must leave that axis exactly as it was.
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_LE(std::abs(p.z), 2.0f);
        // The scale stays between 0.8 and 1.2; the small extra allows for float rounding.
        EXPECT_LE(std::abs(wild[i]->LocalScale().x - 1.0f), 0.2f + 1e-6f);
        // Positions are kept by value, because the second load replaces the objects that wild
        // points to.
        first.push_back(p);
    }
    EXPECT_NE(first[0].z, first[1].z);
    ASSERT_FALSE(engine.LoadSceneNow("Main"));
    // Exact equality is right here: the seed in the file fixes the offsets, so a second load
    // repeats them to the bit.
    EXPECT_EQ(children("/Wild")[4]->LocalPosition(), first[4]);
}

TEST_F(ContentTest, EachTemplateIsParsedOncePerLoad) {
    // Spacing 1 over 9 m gives a crate at 0 to 9, 10 for each pallet.
    content.Write("prefabs/Pallet.json", R"({"root": {"name": "Pallet", "children": [
        {"repeat": {"template": "Crate", "along": [[0, 0, 0], [9, 0, 0]], "spacing": 1}}]}})");
    // The grid of 5 by 4 makes 20 pallets, and the loose crate is root number 21. With 10 crates
    // on each pallet that is 201 crates.
    Json scene = Json::parse(R"({"objects": [{"repeat": {"template": "Pallet", "grid": {"count": [5, 4], "spacing": [2, 2]}}},
        {"template": "Crate", "name": "Loose"}]})");
    Engine engine({content.Root()});
    // Created here and passed to the builder, so that the test can ask it for the number of parses
    // afterwards.
    TemplateCache cache;
    SceneBuilder builder(engine, "scenes/Main.json", cache);
    ASSERT_TRUE(builder.Build(scene, true));
    EXPECT_EQ(builder.Roots().size(), 21u);
    // Index 19 is the last of the pallets, as Loose comes after them at 20.
    EXPECT_EQ(builder.Roots()[19]->GetTransform().ChildCount(), 10u);
    EXPECT_EQ(cache.Parses(), 2);  // Pallet and Crate, for 20 pallets and 201 crates
}

TEST_F(ContentTest, ValidateNamesFaultsInsideOverridesAndRepeats) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The double slash in "overrides//Everything" comes from the empty key that names the copy's
    // root. "Everything#1" counts from zero and asks for a second component, of which the crate
    // has none. A path of 1e6 m at spacing 1 has copies at both ends, so 1000001. Spacing 1e-30
    // gets as far as the count, while 1e-50 is below the smallest float and is refused as not
    // positive.
    const Case cases[] = {
        {R"({"template": "Crate", "overrides": {"": {"Everything": {"count": "x"}}}})",
         "/objects/0/overrides//Everything/count: expected a whole number, found a string"},
        {R"({"template": "Crate", "overrides": {"Door": {"active": false}}})",
         "/objects/0/overrides/Door: the template has no object at \"Door\""},
        {R"({"template": "Crate", "overrides": {"Lid": {"Everything": {"rate": 1}}}})",
         "/objects/0/overrides/Lid/Everything: \"Lid\" has no Everything component"},
        {R"({"template": "Crate", "overrides": {"": {"Everything#1": {"rate": 1}}}})",
         "/objects/0/overrides//Everything#1: \"Crate\" has only 1 Everything"},
        {R"({"template": "Crate", "overrides": {"": {"Everything": {"speed": 1}}}})",
         "/objects/0/overrides//Everything/speed: Everything has no field \"speed\""},
        {R"({"template": "Crate", "overrides": {"": {"Wobble": {}}}})",
         "/objects/0/overrides//Wobble: unknown object key or component type \"Wobble\""},
        {R"({"template": "Crate", "overrides": {"": {"Everything": {"target": "/Nowhere"}}}})",
         "/objects/0/overrides//Everything/target: no object at /Nowhere"},
        {R"({"name": "A", "overrides": {}})", "/objects/0/overrides: overrides belong to a template copy"},
        {R"({"repeat": {"template": "Crate", "along": [[0, 0, 0], [1, 0, 0]], "spacing": 0}})",
         "/objects/0/repeat/spacing: expected a positive number"},
        {R"({"repeat": {"template": "Crate", "along": [[0, 0, 0], [1, 0]], "spacing": 1}})",
         "/objects/0/repeat/along/1: expected a list of 3 numbers, found a list of 2"},
        {R"({"repeat": {"template": "Crate", "spacing": 1}})",
         "/objects/0/repeat: a repeat needs either \"along\" (a path) or \"grid\""},
        {R"({"repeat": {"template": "Crates", "grid": {"count": [2, 2], "spacing": [1, 1]}}})",
         "/objects/0/repeat/template: no template named \"Crates\""},
        {R"({"repeat": {"template": "Crate", "grid": {"count": [200, 200], "spacing": [1, 1]}}})",
         "/objects/0/repeat/grid/count: the grid makes 200 × 200 = 40000 copies, more than 10000"},
        // Counts and spacings whose copies no integer holds are told in the right numbers.
        {R"({"repeat": {"template": "Crate", "grid": {"count": [4294967296, 4294967296], "spacing": [1, 1]}}})",
         "/objects/0/repeat/grid/count: the grid makes 4294967296 × 4294967296 = 1.84e+19 copies, more than 10000"},
        {R"({"repeat": {"template": "Crate", "grid": {"count": [18446744073709551615, 2], "spacing": [1, 1]}}})",
         "/objects/0/repeat/grid/count: the grid makes 18446744073709551615 × 2 = 3.69e+19 copies, more than 10000"},
        {R"({"repeat": {"template": "Crate", "along": [[0, 0, 0], [1, 0, 0]], "spacing": 1e-30}})",
         "/objects/0/repeat: the repeat makes 1e+30 copies, more than 10000"},
        {R"({"repeat": {"template": "Crate", "along": [[0, 0, 0], [1, 0, 0]], "spacing": 1e-50}})",
         "/objects/0/repeat/spacing: expected a positive number"},
        {R"({"repeat": {"template": "Crate", "along": [[0, 0, 0], [1e6, 0, 0]], "spacing": 1}})",
         "/objects/0/repeat: the repeat makes 1000001 copies, more than 10000"},
        {R"({"repeat": {"template": "Crate", "grid": {"count": [2, 1], "spacing": [1, 1]},
             "jitter": {"seed": -1}}})", "/objects/0/repeat/jitter/seed: expected a whole number of 0 or more"},
        {R"({"repeat": {"template": "Crate", "grid": {"count": [2, 1], "spacing": [1, 1]},
             "overrides": {"Lid": {"Everything": {}}}}})",
         "/objects/0/repeat/overrides/Lid/Everything: \"Lid\" has no Everything component"},
        {R"({"repeat": {"template": "Crate", "grid": {"count": [1, 1], "spacing": [1, 1]}}, "name": "X"})",
         "/objects/0/name: a repeat entry holds only \"repeat\""},
    };
    for (const Case& c : cases) {
        // The row is a single entry, put here into a scene's list, which is why the expected
        // pointers begin with /objects/0.
        content.Write("scenes/Bad.json", std::string(R"({"objects": [)") + c.json + "]}");
        const auto faults = SceneBuilder::ValidateContent(content.Root(), "content");
        // Exactly one fault, even for a repeat of two copies with a wrong override: it is reported
        // for the entry and not once per copy.
        ASSERT_EQ(faults.size(), 1u) << c.json << (faults.empty() ? "" : "\n" + faults[0]);
        // The whole message is compared here, not just its start, so a change of wording has to be
        // made in the table too.
        EXPECT_EQ(faults[0], std::string("content/scenes/Bad.json: ") + c.expected);
    }
}

}  // namespace
}  // namespace gb
