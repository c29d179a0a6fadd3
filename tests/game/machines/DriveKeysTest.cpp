#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "game/machines/DriveKeys.hpp"

namespace gb {
namespace {

/// What the physics steps saw of a driving button: its state at each physics step.
class PhysicsStepProbe final : public Behaviour {
public:
    Ref<DrivingButton> button;
    std::vector<bool> seen;
    void FixedUpdate() override { seen.push_back(button && button->IsPressed()); }
};
GB_REGISTER(PhysicsStepProbe);

class DriveKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        Input::Reset();
        auto& keys = engine.CreateObject("Keys");
        auto* mapper = keys.AddComponent<DriveKeys>();
        for (int i = 0; i < 4; ++i) buttons[i] = engine.CreateObject("Button").AddComponent<DrivingButton>();
        mapper->raceButton = buttons[0];
        mapper->brakeButton = buttons[1];
        mapper->leftButton = buttons[2];
        mapper->rightButton = buttons[3];
    }
    void TearDown() override { Input::Reset(); }

    std::array<bool, 4> Pressed() const {
        return {buttons[0]->IsPressed(), buttons[1]->IsPressed(), buttons[2]->IsPressed(), buttons[3]->IsPressed()};
    }

    Engine engine;
    std::array<DrivingButton*, 4> buttons{};
};

TEST_F(DriveKeysTest, EachButtonFollowsTheEdgesOfItsTwoKeys) {
    struct Frame {
        std::vector<std::pair<Key, bool>> changes;  // key changes reported before the frame
        std::array<bool, 4> expect;                  // throttle, brake, left, right
    };
    const Frame frames[] = {
        {{{Key::W, true}}, {true, false, false, false}},
        {{{Key::Up, true}}, {true, false, false, false}},
        // W released while Up is still held: the up edge releases the throttle.
        {{{Key::W, false}}, {false, false, false, false}},
        {{}, {false, false, false, false}},  // Up held from earlier frames changes nothing
        // W pressed in the frame Up is released: the down edge wins.
        {{{Key::W, true}, {Key::Up, false}}, {true, false, false, false}},
        {{{Key::W, false}, {Key::S, true}, {Key::Left, true}}, {false, true, true, false}},
        {{{Key::S, false}, {Key::Down, true}, {Key::D, true}, {Key::Left, false}}, {false, true, false, true}},
        {{{Key::Down, false}, {Key::A, true}, {Key::Right, true}}, {false, false, true, true}},
        {{{Key::A, false}, {Key::D, false}}, {false, false, false, false}},
    };
    int n = 0;
    for (const Frame& f : frames) {
        for (const auto& [key, down] : f.changes) Input::SetKey(key, down);
        engine.Frame(0.02f);
        EXPECT_EQ(Pressed(), f.expect) << "frame " << n;
        ++n;
    }
}

// A key reaches the machine in the frame it goes down and up: the physics steps of that very
// frame see the button pressed and then released, not one frame late.
TEST_F(DriveKeysTest, TheFramesPhysicsStepsSeeTheKeyOfThatFrame) {
    auto* probe = engine.CreateObject("Probe").AddComponent<PhysicsStepProbe>();
    probe->button = buttons[0];
    Input::SetKey(Key::W, true);
    engine.Frame(0.02f);
    Input::SetKey(Key::W, false);
    engine.Frame(0.02f);
    EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

TEST_F(DriveKeysTest, AHeldKeyDoesNotPressAgainAButtonReleasedElsewhere) {
    Input::SetKey(Key::W, true);
    engine.Frame(0.02f);
    buttons[0]->SetPressed(false);  // the pointer let go of the on-screen button
    engine.Frame(0.02f);
    EXPECT_FALSE(buttons[0]->IsPressed());
}

TEST_F(DriveKeysTest, AKeyHeldWhenTheControlsAreHiddenIsReleasedAndStaysSo) {
    // The mapper and its buttons on one panel, as in the gameplay scene.
    GameObject& panel = engine.CreateObject("Controls");
    engine.Find("/Keys")->GetTransform().SetParent(&panel.GetTransform());
    for (DrivingButton* b : buttons) b->GetTransform().SetParent(&panel.GetTransform());
    Input::SetKey(Key::W, true);
    engine.Frame(0.02f);
    ASSERT_TRUE(buttons[0]->IsPressed());
    panel.SetActive(false);
    EXPECT_FALSE(buttons[0]->IsPressed());
    Input::SetKey(Key::W, false);  // let go while hidden: the mapper never sees it
    engine.Frame(0.02f);
    buttons[0]->SetPressed(true);  // nothing presses a hidden button
    EXPECT_FALSE(buttons[0]->IsPressed());
    panel.SetActive(true);
    engine.Frame(0.02f);
    EXPECT_FALSE(buttons[0]->IsPressed());
}

// The mapper keeps the bindings it read: a key or pad input changed while playing must reach it.
TEST_F(DriveKeysTest, AControlChangedWhilePlayingWorksAtOnce) {
    Input::SetKey(Key::W, true);
    engine.Frame(0.02f);
    Input::SetKey(Key::W, false);
    engine.Frame(0.02f);
    ASSERT_FALSE(ActionMap::SetKey("Drive.Throttle", 0, Key::F8).has_value());
    ASSERT_FALSE(ActionMap::SetPad("Drive.Brake", 0, "DpadDown").has_value());
    Input::SetKey(Key::W, true);  // no longer the throttle
    engine.Frame(0.02f);
    EXPECT_EQ(Pressed(), (std::array<bool, 4>{false, false, false, false}));
    Input::SetKey(Key::F8, true);
    Input::SetPadButton("DpadDown", true);
    engine.Frame(0.02f);
    EXPECT_EQ(Pressed(), (std::array<bool, 4>{true, true, false, false}));
}

}  // namespace
}  // namespace gb
