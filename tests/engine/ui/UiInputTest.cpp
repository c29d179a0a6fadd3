#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DragRotate.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiInput.hpp"

namespace gb {
namespace {

class PointerProbe : public Behaviour {
public:
    std::vector<std::string> log;
    void Hold(bool down) { log.push_back(down ? "hold" : "release"); }
    void Clicked(std::string what) { log.push_back(what); }
    // std::to_string writes six decimals, which is why the expected log has "channel 0.750000".
    void Channel(float v) { log.push_back("channel " + std::to_string(v)); }
};
GB_REGISTER(PointerProbe)
    .Method(GB_MEMBER(Hold))
    .Method(GB_MEMBER(Clicked))
    .Method(GB_MEMBER(Channel));

class UiInputTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    GameObject& MakeCanvas(const std::string& name, int order) {
        GameObject& o = engine.CreateObject(name);
        o.AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    // An element centred at (x, y) reference pixels, y down, w × h.
    GameObject& Element(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        GameObject& o = engine.CreateObject(name, &parent.GetTransform());
        auto* rt = o.AddComponent<RectTransform>();
        // Both anchors are at the parent's top-left corner, so x and y are measured from there; y
        // is negated because layout y is up.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->anchoredPosition = {x, -y};
        rt->sizeDelta = {w, h};
        return o;
    }
    Button& AddButton(GameObject& o) {
        auto* b = o.AddComponent<Button>();
        // The object's own name is the argument, so each log entry tells which button was pressed.
        b->onClick.push_back({&hub, "", "Clicked", o.name});
        return *b;
    }

    Engine engine;
    // Members are built in this order: the hub needs the engine, and the probe needs the hub.
    GameObject& hub = engine.CreateObject("Hub");
    PointerProbe* probe = hub.AddComponent<PointerProbe>();
    UiInput& input = UiInput::Get();
};

TEST_F(UiInputTest, TwoPointersHoldAButtonAndDragASliderAtOnce) {
    input.SetWindowSize(1920, 1080);  // 1.5 window pixels per reference pixel
    GameObject& canvas = MakeCanvas("Controls", 0);
    GameObject& throttle = Element(canvas, "Throttle", 100, 600, 120, 120);
    auto* hold = throttle.AddComponent<PointerEvents>();
    hold->onPointerDown.push_back({&hub, "", "Hold", true});
    hold->onPointerUp.push_back({&hub, "", "Hold", false});
    GameObject& arm = Element(canvas, "Arm", 1000, 400, 40, 200);  // vertical: y 300..500
    auto* slider = arm.AddComponent<Slider>();
    slider->minValue = -1.0f;
    slider->maxValue = 1.0f;
    slider->direction = SliderDirection::BottomToTop;
    slider->springBack = true;
    slider->onValueChanged.push_back({&hub, "", "Channel", {}});

    auto win = [](float x, float y) { return Vec2(x * 1.5f, y * 1.5f); };
    input.PointerDown(1, win(100, 600));
    input.PointerDown(2, win(1000, 400));  // the middle of the track: value 0, no change
    input.PointerMove(2, win(1000, 325));  // three quarters up
    EXPECT_TRUE(hold->IsHeld());
    EXPECT_EQ(slider->GetValue(), 0.75f);
    input.PointerMove(1, win(300, 300));   // the holding finger wanders off: still held
    input.PointerUp(1, win(300, 300));
    EXPECT_FALSE(hold->IsHeld());
    EXPECT_TRUE(slider->IsDragging());
    input.PointerUp(2, win(1000, 325));
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"hold", "channel 0.750000", "release", "channel 0.000000"}));
}

TEST_F(UiInputTest, TouchGoesToTheTopmostElementByCanvasOrderThenSiblingOrder) {
    // The dialog canvas is created first but sorts above the HUD.
    GameObject& dialog = MakeCanvas("Dialog", 5);
    GameObject& hud = MakeCanvas("Hud", 0);
    // Centred at (640, 360) with the full canvas size, the backdrop covers everything on the HUD
    // below it.
    GameObject& backdrop = Element(dialog, "Backdrop", 640, 360, 1280, 720);
    backdrop.AddComponent<Image>();
    AddButton(Element(backdrop, "Resume", 640, 500, 200, 80));
    GameObject& pause = Element(hud, "Pause", 640, 100, 100, 60);
    AddButton(pause);
    GameObject& label = Element(pause, "Label", 640, 100, 100, 60);
    label.AddComponent<Text>()->raycastTarget = true;  // a label on the button passes the touch to it
    AddButton(Element(hud, "Left", 200, 360, 200, 200));
    AddButton(Element(hud, "LeftOver", 250, 360, 200, 200));  // later sibling, drawn on top

    auto tap = [&](float x, float y) {
        input.PointerDown(0, {x, y});
        input.PointerUp(0, {x, y});
    };
    // Pause is at this spot, but the backdrop's image takes the touch even though it has no action
    // of its own.
    tap(640, 100);  // under the dialog's backdrop: nothing
    tap(640, 500);
    dialog.SetActive(false);
    EXPECT_EQ(input.HitTest({640, 100}), &pause);
    tap(640, 100);
    // Left spans x 100..300 and LeftOver 150..350, so 120 lies in the first only and 240 in both.
    tap(120, 360);  // only Left
    tap(240, 360);  // both overlap: the later sibling
    input.PointerDown(0, {640, 100});
    input.PointerUp(0, {900, 600});  // released elsewhere: no press
    // Four entries from five taps and one press released elsewhere: the first tap and that last
    // press add nothing.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"Resume", "Pause", "Left", "LeftOver"}));
}

TEST_F(UiInputTest, DraggingTheTurnAreaTurnsItsTargetByOneFingerOnly) {
    GameObject& canvas = MakeCanvas("Canvas", 0);
    GameObject& area = Element(canvas, "TurnArea", 640, 360, 1280, 720);
    AddButton(Element(canvas, "Play", 640, 650, 200, 60));  // drawn over the area
    GameObject& model = engine.CreateObject("Model");
    auto* turn = area.AddComponent<DragRotate>();
    turn->target = &model;
    turn->degreesPerPixel = 0.5f;
    const auto yaw = [&] { return model.GetTransform().EulerAngles().y; };

    input.PointerDown(1, {600, 300});
    input.PointerDown(2, {900, 300});  // a second finger on the area turns nothing
    input.PointerMove(1, {640, 300});  // 40 pixels right: the front follows, -20 degrees
    input.PointerMove(2, {1000, 300});
    EXPECT_TRUE(turn->IsHeld());
    EXPECT_NEAR(yaw(), 340.0f, 1e-3f);
    input.PointerMove(1, {620, 500});  // only sideways travel turns it
    EXPECT_NEAR(yaw(), 350.0f, 1e-3f);
    input.PointerUp(2, {1000, 300});
    EXPECT_TRUE(turn->IsHeld());
    input.PointerUp(1, {620, 500});
    EXPECT_FALSE(turn->IsHeld());
    input.PointerMove(1, {0, 0});
    EXPECT_NEAR(yaw(), 350.0f, 1e-3f);

    // The button over the area still takes its taps.
    input.PointerDown(3, {640, 650});
    input.PointerUp(3, {640, 650});
    EXPECT_FALSE(turn->IsHeld());
    EXPECT_EQ(probe->log, std::vector<std::string>{"Play"});
}

}  // namespace
}  // namespace gb
