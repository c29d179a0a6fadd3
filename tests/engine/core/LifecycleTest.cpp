/*
 * Checks the exact order in which behaviours receive their lifecycle steps, and when objects
 * appear, change scene and die. Probe components append each step to one shared log; the tests
 * drive the engine frame by frame and compare that log, or look objects up by path, tag and type.
 * Since the log is global, the fixture empties it before each test, and tests clear it again
 * midway to look at one stretch alone. Frame lengths are chosen against the physics step of 0.02
 * s, which decides whether FixedUpdate shows up.
 */
#include <utility>

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

std::vector<std::string> gLog;

/// Records every lifecycle step it receives as "label.Step".
class Probe : public Behaviour {
public:
    // A scene file sets this before Awake. After AddComponent on an active object it comes too
    // late for Awake and OnEnable, which have already been logged without it, so tests clear the
    // log or add the probe to an inactive object.
    std::string label;
    Ref<GameObject> spawnOnStart;  // deactivated object to show on Start, if set

    void Awake() override { gLog.push_back(label + ".Awake"); }
    void OnEnable() override { gLog.push_back(label + ".OnEnable"); }
    void Start() override { gLog.push_back(label + ".Start"); }
    void FixedUpdate() override { gLog.push_back(label + ".FixedUpdate"); }
    void Update() override { gLog.push_back(label + ".Update"); }
    void LateUpdate() override { gLog.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(label + ".OnDestroy"); }
};
// Lets a scene file create the component by its type name and fill in the label.
GB_REGISTER(Probe).Field(GB_MEMBER(label));

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        StaticState::ResetAll();
    }
    test::TempContent content;
};

TEST_F(LifecycleTest, LoadedTreeRunsCreationStepsBeforeAnyStartThenOneFrameInOrder) {
    content.Write("scenes/Main.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}],
         "children": [{"name": "B", "components": [{"type": "Probe", "label": "b"}]}]},
        {"name": "C", "active": false, "components": [{"type": "Probe", "label": "c"}]}
    ]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Main"));
    // Exactly one physics step long, so each active probe gets one FixedUpdate.
    engine.Frame(0.02f);
    // Awake and OnEnable run as a pair for each object, parent before child, while from Start on
    // each step goes through all probes before the next step begins.
    const std::vector<std::string> expected = {
        "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",  // the inactive object gets nothing
        "a.Start", "b.Start",                                // before the first physics step
        "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(gLog, expected);

    gLog.clear();
    // The first activation brings the Awake that C missed at load; its Start would need another
    // frame. Switching A off reaches B through the hierarchy, and both calls take effect at once,
    // without a frame.
    engine.Find("/C")->SetActive(true);
    engine.Find("/A")->SetActive(false);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable", "a.OnDisable", "b.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStepsAndStartsWhenFirstEnabled) {
    Engine engine({content.Root()});
    GameObject& o = engine.CreateObject("O");
    auto* p = o.AddComponent<Probe>();
    p->label = "p";
    // Drops the Awake and OnEnable that AddComponent ran on the spot.
    gLog.clear();
    p->SetEnabled(false);
    engine.Frame(0.01f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnDisable"}));
    gLog.clear();
    // Start was held back while the probe was disabled, not lost, so it comes now, after OnEnable
    // and ahead of the first physics step.
    p->SetEnabled(true);
    engine.Frame(0.01f);
    // The two frames make one whole physics step.
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfThePhaseAndHandlesThenReadEmpty) {
    Engine engine({content.Root()});
    GameObject& parent = engine.CreateObject("Parent");
    GameObject& child = engine.CreateObject("Child", &parent.GetTransform());
    child.AddComponent<Probe>()->label = "c";
    Ref<GameObject> ref = &child;
    // Leaves 0.01 s towards the next physics step. The 0.005 s frame below brings that to 0.015 s,
    // still short of 0.02 s, which is why no FixedUpdate is expected there.
    engine.Frame(0.01f);
    gLog.clear();

    // Called between frames, this lets the child live through the coming Update and LateUpdate
    // before OnDisable and OnDestroy. After that frame `parent` and `child` refer to dead objects;
    // only the Ref and the path lookup may still be asked.
    engine.Destroy(parent);
    EXPECT_TRUE(ref);  // still reads and answers until the phase ends
    EXPECT_EQ(engine.Find("/Parent/Child"), &child);
    engine.Frame(0.005f);  // no physics step in this frame
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.Find("/Parent"), nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestructionUsesScaledTime) {
    Engine engine({content.Root()});
    Ref<GameObject> ref = &engine.CreateObject("Doomed");
    engine.Destroy(*ref, 0.5f);
    engine.RunFrames(20, 0.02f);  // 0.4 s
    EXPECT_TRUE(ref);
    // Fifty frames at scale 0 would be a full second of real time, yet add nothing to the 0.4 s
    // already counted. The six frames after them add 0.12 s, which takes the total past 0.5 s.
    Time::SetTimeScale(0.0f);
    engine.RunFrames(50, 0.02f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1.0f);
    engine.RunFrames(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneLoadsOthersAreReplaced) {
    content.Write("scenes/One.json", R"({"objects": [{"name": "Keep"}, {"name": "Drop"}]})");
    content.Write("scenes/Two.json", R"({"objects": [{"name": "New"}]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("One"));
    engine.DontDestroyOnLoad(*engine.Find("/Keep"));
    engine.LoadScene("Two");
    EXPECT_NE(engine.Find("/Drop"), nullptr);  // loads happen at the end of the frame
    engine.Frame(0.02f);
    EXPECT_NE(engine.Find("/Keep"), nullptr);
    EXPECT_EQ(engine.Find("/Drop"), nullptr);
    EXPECT_NE(engine.Find("/New"), nullptr);
    EXPECT_EQ(engine.ActiveScene().Name(), "Two");

    // An object moved under a persistent one belongs to its scene and survives with it.
    GameObject& carried = engine.CreateObject("Carried");
    carried.GetTransform().SetParent(&engine.Find("/Keep")->GetTransform());
    EXPECT_TRUE(carried.GetScene().IsPersistent());
    engine.LoadScene("One");
    engine.Frame(0.02f);
    // Scene One brings a Keep of its own, so two roots now share that name, and the path must
    // still lead to the persistent one that holds Carried.
    ASSERT_EQ(engine.Find("/Keep/Carried"), &carried);
    carried.GetTransform().SetParent(nullptr);  // back to a root of the persistent scene
    EXPECT_NE(engine.Find("/Carried"), nullptr);
}

TEST_F(LifecycleTest, AdditiveLoadKeepsTheLoadedSceneAndCanBecomeActive) {
    content.Write("scenes/Base.json", R"({"objects": [{"name": "Ground"}]})");
    content.Write("scenes/Extra.json", R"({"objects": [{"name": "Refinery", "tag": "Site"}]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Base"));
    // Like a plain load, this takes effect in the next frame, and it leaves Base as the active
    // scene until SetActiveScene is called.
    engine.LoadSceneAdditive("Extra");
    engine.Frame(0.02f);
    EXPECT_NE(engine.Find("/Ground"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Site"), engine.Find("/Refinery"));
    EXPECT_EQ(engine.ActiveScene().Name(), "Base");
    EXPECT_TRUE(engine.SetActiveScene("Extra"));
    // An unknown name is refused and changes nothing: the object created next still lands in
    // Extra.
    EXPECT_FALSE(engine.SetActiveScene("Nowhere"));
    EXPECT_EQ(engine.CreateObject("New").GetScene().Name(), "Extra");  // new objects go to the active scene
}

/// A probe of its own type, so a search for Probe must find subclasses too.
class LateProbe final : public Probe {};
GB_REGISTER(LateProbe).Base<Probe>();

TEST_F(LifecycleTest, FindObjectsOfTypeSeesComponentsAddedAndDestroyedInTheSameFrameInCreationOrder) {
    Engine engine({content.Root()});
    auto labels = [&] {
        std::string out;
        for (Probe* p : engine.FindObjectsOfType<Probe>()) out += p->label;
        return out;
    };
    GameObject& a = engine.CreateObject("A");
    a.AddComponent<Probe>()->label = "a";
    GameObject& b = engine.CreateObject("B");
    b.AddComponent<Probe>()->label = "b";
    EXPECT_EQ(labels(), "ab");  // the first search lists what exists
    engine.CreateObject("C").AddComponent<LateProbe>()->label = "c";
    // Tells creation order from object order: grouped by object the labels would read "adbc", by
    // creation they read "abcd".
    a.AddComponent<Probe>()->label = "d";  // created last, on the first object
    engine.Destroy(b);
    EXPECT_EQ(labels(), "abcd");  // b still answers until the phase ends
    EXPECT_EQ(engine.FindObjectOfType<LateProbe>()->label, "c");
    engine.Frame(0.02f);
    engine.CreateObject("E").AddComponent<Probe>()->label = "e";
    EXPECT_EQ(labels(), "acde");
    // Hides both probes on A, "a" and "d".
    a.SetActive(false);
    EXPECT_EQ(labels(), "ce");
    // Passing true counts inactive objects too: a, c, d and e, with b gone for good.
    EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 4u);
}

/// Adds a probe to a new object in its first Update.
class Spawner : public Behaviour {
public:
    bool spawned = false;
    void Update() override {
        // exchange stores true and hands back the old value, so only the first Update gets past
        // this line.
        if (std::exchange(spawned, true)) return;
        gLog.push_back("spawn");
        GameObject& n = Engine::Current().CreateObject("N");
        // While the object is inactive, AddComponent does not run Awake, so the label is in place
        // when SetActive(true) runs Awake and OnEnable right here, inside Update.
        n.SetActive(false);
        n.AddComponent<Probe>()->label = "n";
        n.SetActive(true);
    }
};
GB_REGISTER(Spawner);

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateWaitsForTheNextPhaseAndFrame) {
    Engine engine({content.Root()});
    engine.CreateObject("S").AddComponent<Spawner>();
    engine.Frame(0.02f);
    // The new probe misses the Update phase that created it, but gets its Start before LateUpdate
    // of the same frame. Its first FixedUpdate and Update follow in the next frame, where the
    // spawner stays silent.
    EXPECT_EQ(gLog, (std::vector<std::string>{"spawn", "n.Awake", "n.OnEnable", "n.Start", "n.LateUpdate"}));
    gLog.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"n.FixedUpdate", "n.Update", "n.LateUpdate"}));
}

}  // namespace
}  // namespace gb
