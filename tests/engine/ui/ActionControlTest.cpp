#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/ActionControl.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace gb {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ActionProbe : public Behaviour {
public:
    int clicks = 0;
    int holds = 0;
    void Clicked() { ++clicks; }
    void Hold(bool down) { holds += down ? 1 : -1; }
};
GB_REGISTER(ActionProbe).Method(GB_MEMBER(Clicked)).Method(GB_MEMBER(Hold));

/// Controls on the game's input map (the crane's first channel: U raises, J lowers, the right
/// stick up and down), worked through Input as the window reports keys and pads.
class ActionControlTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    Slider* MakeSlider(const char* action, bool springBack, float rangeSeconds = 1.5f) {
        GameObject& o = engine.CreateObject(action);
        auto* s = o.AddComponent<Slider>();
        s->minValue = -1.0f;
        s->maxValue = 1.0f;
        s->springBack = springBack;
        auto* c = o.AddComponent<ActionControl>();
        c->action = action;
        c->rangeSeconds = rangeSeconds;
        return s;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Hold(Key key, int frames) {
        Input::SetKey(key, true);
        Frames(frames);
        Input::SetKey(key, false);
    }

    Engine engine;
    GameObject& hub = engine.CreateObject("Hub");
    ActionProbe* probe = hub.AddComponent<ActionProbe>();
};

TEST_F(ActionControlTest, AHeldKeyCrossesTheRangeInItsTimeAndLettingGoActsAsAFingersLift) {
    struct Case {
        bool springBack;
        float rangeSeconds;
        Key key;
        int frames;
        float whileHeld;  // value after `frames`
        float afterRelease;
    };
    const Case cases[] = {
        {true, 1.5f, Key::U, 45, 1.0f, 0.0f},     // the middle to the top in half the range time
        {true, 1.5f, Key::U, 9, 0.2f, 0.0f},      // 0.15 s: a tenth of the range
        {true, 1.5f, Key::J, 30, -2.0f / 3.0f, 0.0f},
        {false, 1.5f, Key::U, 9, 0.2f, 0.2f},     // a slider that stays where it is let go
        {true, 3.0f, Key::U, 45, 0.5f, 0.0f},     // a slower slider set in content
        {true, 1.5f, Key::U, 200, 1.0f, 0.0f},    // held past the end: it stops there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Input::KeyName(c.key) << " " << c.frames << " " << c.springBack);
        Slider* s = MakeSlider("Crane.Arm1", c.springBack, c.rangeSeconds);
        Frames(1);
        Input::SetKey(c.key, true);
        Frames(c.frames);
        EXPECT_NEAR(s->GetValue(), c.whileHeld, 1e-3f);
        EXPECT_TRUE(s->IsDragging());
        Input::SetKey(c.key, false);
        Frames(1);
        EXPECT_NEAR(s->GetValue(), c.afterRelease, 1e-3f);
        EXPECT_FALSE(s->IsDragging());
        s->GetGameObject().SetActive(false);
    }
}

TEST_F(ActionControlTest, AFingerOnTheSliderKeepsItAndAHiddenSliderLetsGoOfItsKey) {
    Slider* s = MakeSlider("Crane.Arm1", true);
    Slider* other = MakeSlider("Crane.Arm2", true);
    s->BeginDrag();
    s->Drag(0.25f);
    Hold(Key::U, 20);
    Frames(1);
    EXPECT_FLOAT_EQ(s->GetValue(), -0.5f);  // the finger's place, not the key's
    EXPECT_TRUE(s->IsDragging());
    s->EndDrag();
    // Both keys: they cancel out. Another group's key (the lifter's is U too) is not this one's.
    Input::SetKey(Key::I, true);
    Input::SetKey(Key::K, true);
    Frames(10);
    EXPECT_FLOAT_EQ(other->GetValue(), 0.0f);
    Input::SetKey(Key::K, false);
    Frames(10);
    EXPECT_GT(other->GetValue(), 0.0f);
    other->GetGameObject().SetActive(false);  // the machine's panel goes while the key is down
    EXPECT_FLOAT_EQ(other->GetValue(), 0.0f);
    Input::SetKey(Key::I, false);
}

TEST_F(ActionControlTest, APadStickPlacesTheSliderAndAtRestPutsItBackOnce) {
    Slider* s = MakeSlider("Crane.Arm1", true);
    Input::SetPadAxis("RightY", 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.5f);
    Input::SetPadAxis("RightY", 0.1f);  // inside the dead zone
    Frames(1);
    EXPECT_FLOAT_EQ(s->GetValue(), 0.0f);
    Hold(Key::U, 30);  // a stick at rest leaves the keys alone
    EXPECT_GT(s->GetValue(), 0.5f);
    // Shoulder buttons hold the fourth channel like keys.
    Slider* slew = MakeSlider("Crane.Slew", true);
    Input::SetPadButton("RightShoulder", true);
    Frames(46);
    EXPECT_NEAR(slew->GetValue(), 1.0f, 1e-3f);
    Input::SetPadButton("RightShoulder", false);
    Frames(1);
    EXPECT_FLOAT_EQ(slew->GetValue(), 0.0f);
}

TEST_F(ActionControlTest, AButtonsKeyClicksOncePerPressAndHoldsAHoldTargetWhileDown) {
    GameObject& go = engine.CreateObject("Go");
    go.AddComponent<Button>()->onClick.push_back({&hub, "", "Clicked", {}});
    go.AddComponent<ActionControl>()->action = "Start.Go";
    GameObject& drill = engine.CreateObject("Drill");
    auto* events = drill.AddComponent<PointerEvents>();
    events->onPointerDown.push_back({&hub, "", "Hold", true});
    events->onPointerUp.push_back({&hub, "", "Hold", false});
    drill.AddComponent<ActionControl>()->action = "Truck.Drill";
    Frames(1);
    Hold(Key::Return, 10);
    Frames(1);
    EXPECT_EQ(probe->clicks, 1);
    Input::SetPadButton("A", true);  // the start button and the rig's drill share A: two screens
    Frames(3);
    EXPECT_EQ(probe->clicks, 2);
    EXPECT_EQ(probe->holds, 1);
    Input::SetPadButton("A", false);
    Frames(1);
    EXPECT_EQ(probe->holds, 0);
    Input::SetKey(Key::Space, true);
    Frames(2);
    EXPECT_EQ(probe->holds, 1);
    drill.SetActive(false);  // hidden while held: it is let go
    EXPECT_EQ(probe->holds, 0);
    Input::SetKey(Key::Space, false);
    Frames(1);
}

TEST_F(ActionControlTest, TheHintShowsTheKeysAfterTheKeyboardThePadAfterThePadAndNothingAfterATouch) {
    Slider* s = MakeSlider("Crane.Arm1", true);
    GameObject& caption = engine.CreateObject("Hint");
    auto* text = caption.AddComponent<Text>();
    s->GetComponent<ActionControl>()->hint = text;
    ActionMap::SetKey("Crane.Arm1", 0, Key::Y);
    const std::pair<Input::Device, const char*> rows[] = {
        {Input::Device::Keyboard, "Y / J"}, {Input::Device::Pad, "R-STICK Y"}, {Input::Device::Pointer, ""}};
    for (const auto& [device, shown] : rows) {
        Input::SetLastDevice(device);
        Frames(1);
        EXPECT_EQ(text->GetText(), shown);
        EXPECT_EQ(caption.IsActiveSelf(), *shown != '\0');
    }
}

}  // namespace
}  // namespace gb
