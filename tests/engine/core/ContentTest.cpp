#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneBuilder.hpp"
#include "support/TempContent.hpp"

namespace gb {

enum class Mood { Calm, Angry };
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
    Ref<GameObject> target;
    Ref<Everything> peer;
    std::vector<Ref<GameObject>> items;
    std::vector<float> times;
    Prefab spawn;
    MethodBinding onDone;
    int hits = 0;

    void Hit(int n) { hits += n; }
};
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
    void SetUp() override {
        content.Write("prefabs/Crate.json", R"({"root": {"name": "Crate", "tag": "Object",
            "components": [{"type": "Everything", "text": "crate", "target": "/Crate/Lid", "peer": "/Crate"}],
            "children": [{"name": "Lid", "position": [0, 1, 0]}]}})");
    }
    test::TempContent content;
};

TEST_F(ContentTest, SceneFileSetsEveryFieldKindAndResolvesReferences) {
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
    ASSERT_FALSE(engine.LoadSceneNow("Main"));
    GameObject* hub = engine.Find("/Hub");
    ASSERT_NE(hub, nullptr);
    auto* e = hub->GetComponent<Everything>();
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, 7);
    EXPECT_EQ(e->rate, 0.25f);
    EXPECT_EQ(e->text, "hi");
    EXPECT_EQ(e->tint, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(e->mood, Mood::Angry);
    EXPECT_EQ(e->target.Get(), engine.Find("/Hub/Child"));
    EXPECT_EQ(e->peer.Get(), engine.Find("/Other")->GetComponent<Everything>());
    ASSERT_EQ(e->items.size(), 2u);
    EXPECT_EQ(e->times, (std::vector<float>{180.0f, 90.5f}));
    EXPECT_EQ(e->spawn.name, "Crate");
    EXPECT_EQ(hub->layer, 8);
    EXPECT_NEAR(hub->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(CallBinding(e->onDone));
    MethodBinding hide{engine.Find("/Other"), kObjectBindingComponent, "SetActive", false};
    EXPECT_FALSE(CallBinding(hide));
    EXPECT_FALSE(engine.Find("/Other")->IsActiveSelf());
    EXPECT_EQ(engine.Find("/Other")->GetComponent<Everything>()->hits, 3);

    // A template placed in the scene keeps its own internal references.
    GameObject* box = engine.Find("/Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->tag, "Object");
    EXPECT_EQ(box->GetComponent<Everything>()->target.Get(), engine.Find("/Box/Lid"));
}

TEST_F(ContentTest, CopiesRemapReferencesInsideTheTreeAndKeepOutsideOnes) {
    Engine engine({content.Root()});
    GameObject& outside = engine.CreateObject("Outside");
    BuildResult crate = engine.Instantiate(Prefab{"Crate"});
    ASSERT_TRUE(crate) << crate.error;
    auto* original = crate.object->GetComponent<Everything>();
    original->items = {&outside, crate.object};
    original->count = 42;

    GameObject* copy = engine.Instantiate(*crate.object);
    auto* c = copy->GetComponent<Everything>();
    EXPECT_EQ(c->count, 42);
    EXPECT_EQ(c->target.Get(), &copy->GetTransform().GetChild(0)->GetGameObject());
    EXPECT_EQ(c->peer.Get(), c);
    EXPECT_EQ(c->items[0].Get(), &outside);
    EXPECT_EQ(c->items[1].Get(), copy);
    EXPECT_NE(copy, crate.object);
}

TEST_F(ContentTest, BrokenFilesAreRefusedWithFilePointerAndReason) {
    struct Case {
        const char* json;
        const char* expected;  // the fault line
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "speed": 1}]}]})",
         "scenes/Bad.json: /objects/0/components/0/speed: Everything has no field \"speed\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Everything", "count": "x"}]}]})",
         "scenes/Bad.json: /objects/0/components/0/count: expected int, found a string"},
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
    };
    for (const Case& c : cases) {
        content.Write("scenes/Good.json", R"({"objects": [{"name": "Keep"}]})");
        content.Write("scenes/Bad.json", c.json);
        Engine engine({content.Root()});
        ASSERT_FALSE(engine.LoadSceneNow("Good"));
        const size_t objectsBefore = engine.AllObjects().size();
        auto err = engine.LoadSceneNow("Bad");
        ASSERT_TRUE(err) << c.json;
        EXPECT_EQ(err->rfind(c.expected, 0), 0u) << *err;
        // Nothing half-loaded: the current scene stays as it was.
        EXPECT_EQ(engine.AllObjects().size(), objectsBefore);
        EXPECT_NE(engine.Find("/Keep"), nullptr);
        EXPECT_EQ(engine.ActiveScene().Name(), "Good");
    }
}

TEST_F(ContentTest, ValidateListsEveryFaultOfEveryFile) {
    content.Write("scenes/One.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}, {"type": "Everything", "x": 1}]}]})");
    content.Write("levels/Two.json", R"({"root": {"name": "B", "template": "Gone"}})");
    const auto faults = SceneBuilder::ValidateContent(content.Root(), "content");
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], "content/levels/Two.json: /root/template: no template named \"Gone\"");
    EXPECT_EQ(faults[1], "content/scenes/One.json: /objects/0/components/0/type: unknown component type \"Nope\"");
}

}  // namespace
}  // namespace gb
