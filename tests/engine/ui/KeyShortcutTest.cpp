/*
 * Checks which button a key or pad press reaches when a full-screen panel lies over the screen.
 * The fixture builds two buttons on the same key, one on the screen and one in a dialog that
 * starts hidden, and each adds to its own counter. The tests open and close the dialog or make its
 * button unusable, send input and read the counters. While the dialog is open the screen's button
 * must stay silent, even when nothing in the dialog answers.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/ActionControl.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GamepadBinding.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/KeyShortcut.hpp"
#include "engine/ui/RectTransform.hpp"

namespace gb {
namespace {

/// A screen with a back button and a dialog over it that has its own back button.
class KeyShortcutTest : public ::testing::Test {
protected:
    void SetUp() override {
        StaticState::ResetAll();
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        screenBack = MakeButton("ScreenBack", canvas, screenPresses);
        dialog = &engine.CreateObject("Dialog", &canvas.GetTransform());
        auto* cover = dialog->AddComponent<RectTransform>();
        // Anchors from 0 to 1 with no extra size stretch the dialog over the whole canvas, so it
        // covers the screen's button.
        cover->anchorMin = Vec2(0.0f);
        cover->anchorMax = Vec2(1.0f);
        cover->sizeDelta = Vec2(0.0f);
        dialog->AddComponent<Image>()->raycastTarget = true;
        dialogBack = MakeButton("DialogBack", *dialog, dialogPresses);
        dialog->SetActive(false);
    }
    Button* MakeButton(const char* name, GameObject& parent, int& presses) {
        GameObject& o = engine.CreateObject(name, &parent.GetTransform());
        o.AddComponent<RectTransform>();
        o.AddComponent<Image>();
        auto* b = o.AddComponent<Button>();
        b->AddListener([&presses] { ++presses; });
        o.AddComponent<KeyShortcut>()->key = "Escape";
        return b;
    }
    // One frame runs with the key down and the next with it up, so a following tap of the same key
    // begins from a released key.
    void Tap(Key key) {
        Input::SetKey(key, true);
        engine.Frame(1.0f / 60.0f);
        Input::SetKey(key, false);
        engine.Frame(1.0f / 60.0f);
    }

    Engine engine;
    GameObject* dialog = nullptr;
    Button* screenBack = nullptr;
    Button* dialogBack = nullptr;
    int screenPresses = 0;
    int dialogPresses = 0;
};

TEST_F(KeyShortcutTest, TheTopmostShortcutActsAndNeverThroughAnOpenDialog) {
    Tap(Key::Escape);
    EXPECT_EQ(screenPresses, 1);

    dialog->SetActive(true);
    Tap(Key::Escape);
    EXPECT_EQ(dialogPresses, 1);
    EXPECT_EQ(screenPresses, 1);

    // A dialog without a usable shortcut of its own swallows the key.
    dialogBack->SetInteractable(false);
    Tap(Key::Escape);
    EXPECT_EQ(dialogPresses, 1);
    EXPECT_EQ(screenPresses, 1);

    dialog->SetActive(false);
    Tap(Key::Return);  // no shortcut for it
    Tap(Key::Escape);
    EXPECT_EQ(screenPresses, 2);
}

TEST_F(KeyShortcutTest, NoInputPressesAButtonUnderAFullScreenPanel) {
    // The screen's button answers its shortcut, its input-map action (Return, pad A) and a pad binding.
    GameObject& button = screenBack->GetGameObject();
    button.AddComponent<ActionControl>()->action = "Start.Go";
    button.AddComponent<GamepadBinding>()->button = "Y";
    struct Way {
        const char* name;
        std::function<void()> press;
    };
    const Way ways[] = {
        {"shortcut", [&] { Tap(Key::Escape); }},
        {"action key", [&] { Tap(Key::Return); }},
        {"action pad", [&] {
             Input::SetPadButton("A", true);
             engine.Frame(1.0f / 60.0f);
             Input::SetPadButton("A", false);
             engine.Frame(1.0f / 60.0f);
         }},
        {"pad binding", [&] {
             // Press and release come with no frame between them, so the binding must act within
             // these calls.
             GamepadBinding::ButtonChanged("Y", true);
             GamepadBinding::ButtonChanged("Y", false);
         }},
    };
    engine.Frame(1.0f / 60.0f);
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        dialog->SetActive(true);
        dialogBack->SetInteractable(false);  // a video: nothing of its own answers the key
        // The counter runs on across the ways, so each one is measured against its own starting
        // value.
        const int before = screenPresses;
        way.press();
        EXPECT_EQ(screenPresses, before);
        dialog->SetActive(false);
        // The same input with the dialog closed must press the button; without this half, an input
        // that never works at all would pass the check above.
        way.press();
        EXPECT_EQ(screenPresses, before + 1);
    }
}

}  // namespace
}  // namespace gb
