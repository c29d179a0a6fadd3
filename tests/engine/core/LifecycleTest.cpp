#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"

namespace gb {
namespace {
std::vector<std::string> gLog;
class Probe : public Behaviour {
public:
    std::string label;
    void Awake() override { gLog.push_back(label + ".Awake"); }
    void OnEnable() override { gLog.push_back(label + ".OnEnable"); }
    void Start() override { gLog.push_back(label + ".Start"); }
    void Update() override { gLog.push_back(label + ".Update"); }
    void OnDisable() override { gLog.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(label + ".OnDestroy"); }
};
GB_REGISTER(Probe).Field("label", &Probe::label);
}  // namespace

TEST(Lifecycle, OrderOfSmallTree) {
    gLog.clear();
    Engine engine;
    GameObject& a = engine.CreateObject("A");
    a.AddComponent<Probe>()->label = "a";
    engine.Frame(0.02f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}
}  // namespace gb
