/*
 * Loads a menu from a scene file and works it by pointer, covering the path from JSON to component
 * fields, layout, hit test and bound method calls. The scene is written to temporary content, the
 * engine is opened on that folder, and clicks at fixed positions must reach the probe.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiInput.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

class MenuProbe : public Behaviour {
public:
    int level = 0;
    // Starts outside the slider's expected 0..1 values, and a null slider gives -2, so a call that
    // never came and one with a bad argument can be told apart.
    float volume = -1.0f;
    void LevelClicked(int n) { level = n; }
    void SetSound(Slider* s) { volume = s ? s->GetValue() : -2.0f; }
};
// The scene file refers to this type and both methods by name, so they must be registered.
GB_REGISTER(MenuProbe).Method(GB_MEMBER(LevelClicked)).Method(GB_MEMBER(SetSound));

TEST(UiContent, SceneFileBuildsAWorkingMenu) {
    StaticState::ResetAll();
    test::TempContent content;
    content.Write("scenes/Menu.json", R"({"objects": [
      {"name": "Menu", "components": [{"type": "MenuProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 2}],
       "children": [
         {"name": "Bar", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 40]},
            {"type": "Image", "fillMethod": "Horizontal", "fillAmount": 1.5, "color": "#20c040"}]},
         {"name": "3", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [160, 80]},
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "/Menu", "method": "LevelClicked", "arg": 3}]}],
          "children": [{"name": "Label", "components": [
            {"type": "Text", "text": "Level 3", "fontSize": 24, "alignment": "MiddleCenter", "bold": true}]}]},
         {"name": "Volume", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [400, 30]},
            {"type": "Slider", "value": 0.5, "onValueChanged": [{"target": "/Menu", "method": "SetSound", "arg": "/Canvas/Volume"}]}]}
       ]}
    ]})");
    Engine engine({content.Root()});
    // The result is false when the scene has loaded; the lookups below would be of no use
    // otherwise, so the test stops here on failure.
    ASSERT_FALSE(engine.LoadSceneNow("Menu"));
    auto* probe = engine.Find("/Menu")->GetComponent<MenuProbe>();
    EXPECT_EQ(engine.Find("/Canvas/Bar")->GetComponent<Image>()->GetFillAmount(), 1.0f);  // clamped on the way in
    EXPECT_EQ(engine.Find("/Canvas/3/Label")->GetComponent<Text>()->GetText(), "Level 3");

    UiInput& input = UiInput::Get();
    // The label fills the button and lies over it at this point, yet the click must still reach
    // the button.
    input.PointerDown(0, {640, 360});  // the level button in the middle of the screen
    input.PointerUp(0, {640, 360});
    EXPECT_EQ(probe->level, 3);
    // The slider starts at 0.5, so landing on (740 - 440) / 400 = 0.75 is a change and gets
    // reported without any move. The path given as argument arrives as the Slider on that object.
    input.PointerDown(0, {740, 560});  // three quarters along the volume slider (x 440..840)
    input.PointerUp(0, {740, 560});
    EXPECT_EQ(probe->volume, 0.75f);
}

}  // namespace
}  // namespace gb
