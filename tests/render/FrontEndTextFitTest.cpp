#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"
#include "game/core/LevelObjective.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "render/FontAtlas.hpp"

namespace gb {
namespace {

/// Every label of the front-end screens fits its box, laid out as the renderer lays it out, at
/// the reference size and on a phone-shaped window; the level objectives and machine names
/// shown in their boxes at run time fit too.
TEST(FrontEndTextFit, EveryLabelFitsItsBoxAt1280x720And2400x1080) {
    StaticState::ResetAll();
    FontAtlas fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(error)) << error;
    Engine engine;
    auto check = [&](const Text& text, const std::string& where) {
        const UiRect box = RectTransform::ComputeRect(text.GetGameObject());
        for (const UiLayout layout : {UiLayout(1280, 720), UiLayout(2400, 1080)}) {
            const float s = layout.Scale();
            const int px = std::max(1, int(std::lround(float(text.fontSize) * s)));
            const auto t = fonts.Layout(text.text, px, text.bold, box.w * s);
            EXPECT_LE(t.width, box.w * s + 1.0f) << where << " \"" << text.text << "\" at " << layout.WindowWidth();
            EXPECT_LE(t.height, box.h * s + 1.0f) << where << " \"" << text.text << "\" at " << layout.WindowWidth();
        }
    };
    auto checkScene = [&](const std::string& scene) {
        ASSERT_FALSE(engine.LoadSceneNow(scene));
        engine.RunFrames(120, 1.0f / 60.0f);  // past every pop-in
        for (GameObject* o : engine.AllObjects()) {
            for (Text* t : o->GetComponents<Text>()) check(*t, scene + ": " + o->name);
        }
    };
    for (const char* scene : {"Splash", "MainMenu", "FreeMode", "LevelSelection"}) checkScene(scene);

    Text* objective = engine.Find("/Canvas/LevelPanel/Description/Objective")->GetComponent<Text>();
    for (int level = 1; level <= 26; ++level) {
        const std::string line = LevelObjective::Read(engine.Content(), level);
        ASSERT_FALSE(line.empty()) << "level " << level;
        objective->SetText(line);
        check(*objective, "objective");
    }
    Text* name = engine.Find("/Canvas/Garage_UI/MachineName")->GetComponent<Text>();
    for (const std::string& machine : VehicleSelectionScript::instance->VehicleNames) {
        name->SetText(machine);
        check(*name, "machine name");
    }
}

}  // namespace
}  // namespace gb
