/*
 * Sends mouse, finger, key and quit events through the router and checks what they do to the UI,
 * to Input and to the router's own flags. The fixture's helpers build the SDL events for a 1280 by
 * 720 window, and the tests then read the state of buttons, sliders and labels. Tests that use
 * positions first give UiInput the same window size, so pixels and UI rectangles agree. A last
 * test checks the table from scancodes to game keys by itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "render/InputRouter.hpp"
#include "render/KeyMap.hpp"

namespace gb {
namespace {

class InputRouterTest : public ::testing::Test {
protected:
    // GoogleTest calls SetUp after the engine and router members are built and TearDown before
    // they are destroyed, so both resets run while the engine exists.
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    bool Send(const SDL_Event& e) { return router.Handle(engine, e, 1280, 720, 1280, 720); }
    bool Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // Zero stands for an ordinary mouse here, as opposed to SDL_TOUCH_MOUSEID, which marks
        // events made from touches.
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        return Send(e);
    }
    // Takes pixels and divides them by the window size, because SDL reports touches as fractions
    // of the window: x = 640 is sent as 0.5.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x / 1280.0f;
        e.tfinger.y = y / 720.0f;
        Send(e);
    }
    // Shares its name with the Key enum. Key::W still means the enum inside the tests, since a
    // name before :: is looked up without regard to functions.
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        Send(e);
    }
    // Needs the Demo scene loaded, as the object and its Text are used without a null check.
    std::string Subtitle() { return engine.Find("/Canvas/TitlePanel/Subtitle")->GetComponent<Text>()->text; }

    Engine engine;
    InputRouter router;
};

TEST_F(InputRouterTest, ClickOnDemoStartButtonRunsItsBinding) {
    ASSERT_FALSE(engine.LoadSceneNow("Demo").has_value());
    UiInput::Get().SetWindowSize(1280, 720);
    // A press that ends off the button does nothing; one that ends on it runs the binding.
    Mouse(SDL_MOUSEBUTTONDOWN, 1128, 648);
    Mouse(SDL_MOUSEBUTTONUP, 600, 300);
    EXPECT_EQ(Subtitle(), "Construction site demo");
    Mouse(SDL_MOUSEBUTTONDOWN, 1128, 648);
    // The release is two pixels away from the press but still on the button, so the two points
    // need not match.
    Mouse(SDL_MOUSEBUTTONUP, 1130, 650);
    EXPECT_EQ(Subtitle(), "Let's dig!");
}

TEST_F(InputRouterTest, MouseEventsSynthesisedFromTouchAreIgnored) {
    ASSERT_FALSE(engine.LoadSceneNow("Demo").has_value());
    UiInput::Get().SetWindowSize(1280, 720);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL can send a mouse event as well as the finger event for one touch; taking both would
    // count a tap twice. The position is the one that works as a real click in the test above, so
    // only this id can make the router ignore it.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.x = 1128;
    e.button.y = 648;
    Send(e);
    // The same event is sent again with just its type changed, so the release carries the touch id
    // too.
    e.type = SDL_MOUSEBUTTONUP;
    Send(e);
    EXPECT_EQ(Subtitle(), "Construction site demo");
}

TEST_F(InputRouterTest, OneFingerHoldsADrivingButtonWhileAnotherDragsASlider) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& pedal = engine.CreateObject("Throttle", &canvas.GetTransform());
    auto* prt = pedal.AddComponent<RectTransform>();
    // Offsets run from the canvas centre with y upwards, while window pixels run downwards, so
    // -200 here lies at 360 + 200 = 560.
    prt->anchoredPosition = {-400, -200};
    prt->sizeDelta = {120, 120};
    auto* hold = pedal.AddComponent<PointerEvents>();
    GameObject& arm = engine.CreateObject("ArmSlider", &canvas.GetTransform());
    auto* srt = arm.AddComponent<RectTransform>();
    srt->anchoredPosition = {300, 0};
    srt->sizeDelta = {400, 40};
    auto* slider = arm.AddComponent<Slider>();
    slider->minValue = -1.0f;
    slider->maxValue = 1.0f;
    slider->springBack = true;
    UiInput::Get().SetWindowSize(1280, 720);

    Finger(SDL_FINGERDOWN, 77, 240, 560);  // the throttle (centre 640-400, 360+200)
    EXPECT_TRUE(hold->IsHeld());
    Finger(SDL_FINGERDOWN, 78, 940, 360);  // the slider's middle
    // The slider is 400 wide around x = 940, so it spans 740 to 1140. By proportion 1130 is 0.975
    // of the way, or 0.95 in the range -1 to 1, which leaves room above the 0.8 checked.
    Finger(SDL_FINGERMOTION, 78, 1130, 360);
    EXPECT_GT(slider->GetValue(), 0.8f);
    EXPECT_TRUE(hold->IsHeld());
    // Lifting the second finger must end only its own drag; the pedal belongs to finger 77 and
    // stays held.
    Finger(SDL_FINGERUP, 78, 1130, 360);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);  // sprang back
    EXPECT_TRUE(hold->IsHeld());
    Finger(SDL_FINGERUP, 77, 240, 560);
    EXPECT_FALSE(hold->IsHeld());
}

TEST_F(InputRouterTest, ADrivingButtonUnderTwoFingersStaysHeldUntilBothLift) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& pedal = engine.CreateObject("Throttle", &canvas.GetTransform());
    auto* rt = pedal.AddComponent<RectTransform>();
    // Centred in the window, the square covers x from 540 to 740, so the fingers at 600 and 680
    // are both on it.
    rt->sizeDelta = {200, 200};
    auto* gas = pedal.AddComponent<DrivingButton>();
    UiInput::Get().SetWindowSize(1280, 720);

    Finger(SDL_FINGERDOWN, 5, 600, 360);
    Finger(SDL_FINGERDOWN, 6, 680, 360);
    Finger(SDL_FINGERUP, 5, 600, 360);
    // A plain pressed flag cleared by the first lift would fail here; the button has to know that
    // finger 6 is still down.
    EXPECT_TRUE(gas->IsPressed());
    Finger(SDL_FINGERUP, 6, 680, 360);
    EXPECT_FALSE(gas->IsPressed());
    // Hiding forgets the fingers on it: shown again, only a new finger holds it.
    Finger(SDL_FINGERDOWN, 7, 640, 360);
    pedal.SetActive(false);
    pedal.SetActive(true);
    Finger(SDL_FINGERDOWN, 8, 640, 360);
    Finger(SDL_FINGERUP, 8, 640, 360);
    EXPECT_FALSE(gas->IsPressed());
    // Finger 7 went down before the button was hidden, so its late lift belongs to a forgotten
    // touch and must leave the button released.
    Finger(SDL_FINGERUP, 7, 640, 360);
    EXPECT_FALSE(gas->IsPressed());
}

TEST_F(InputRouterTest, KeysReachInputAndEscapePressesThePauseButton) {
    GameObject& pause = engine.CreateObject("PauseButton");
    auto* button = pause.AddComponent<Button>();
    int presses = 0;
    button->AddListener([&] { ++presses; });

    Key(SDL_SCANCODE_W, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    Key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_EQ(presses, 1);
    // A button that is not interactable must ignore Escape as well. The key goes up before it goes
    // down again, so the second press is a new one and the count stays at 1.
    button->SetInteractable(false);
    Key(SDL_SCANCODE_ESCAPE, false);
    Key(SDL_SCANCODE_ESCAPE, true);
    EXPECT_EQ(presses, 1);

    EXPECT_FALSE(router.ShowStats());
    Key(SDL_SCANCODE_F3, true);
    EXPECT_TRUE(router.ShowStats());
    Key(SDL_SCANCODE_F12, true);
    EXPECT_TRUE(router.TakeScreenshotRequest());
    // Taking the request also clears it, so one F12 press gives one screenshot.
    EXPECT_FALSE(router.TakeScreenshotRequest());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Handle answers false to a quit event.
    EXPECT_FALSE(Send(quit));
}

TEST(KeyMapTest, GameKeysByPlace) {
    // Scancodes name a key's place on the keyboard, whatever letter the layout puts there. Print
    // Screen has no game key and maps to Key::Count.
    const std::pair<SDL_Scancode, Key> rows[] = {
        {SDL_SCANCODE_W, Key::W},     {SDL_SCANCODE_A, Key::A},      {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},     {SDL_SCANCODE_UP, Key::Up},    {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LEFT, Key::Left}, {SDL_SCANCODE_RIGHT, Key::Right}, {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_F3, Key::F3}, {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_Z, Key::Z},     {SDL_SCANCODE_SEMICOLON, Key::Semicolon}, {SDL_SCANCODE_PRINTSCREEN, Key::Count},
    };
    for (const auto& [code, key] : rows) EXPECT_EQ(KeyMap::FromScancode(code), key) << SDL_GetScancodeName(code);
}

}  // namespace
}  // namespace gb
