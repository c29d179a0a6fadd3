#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/machines/SliderCaptions.hpp"
#include "game/machines/SliderHandler.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

class SliderHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }
    test::TempContent content;
};

TEST_F(SliderHandlerTest, EachSliderWritesItsOwnChannelAndTheChannelsOutliveASceneLoad) {
    // Two sliders of a control panel, each bound to its own channel method.
    content.Write("scenes/Level.json", R"({"objects": [
        {"name": "Controls", "components": [{"type": "SliderHandler", "slider1": "/Controls/Bed", "slider11": "/Controls/Arm"}],
         "children": [
            {"name": "Bed", "components": [{"type": "Slider", "minValue": -1, "maxValue": 1,
              "onValueChanged": [{"target": "/Controls", "method": "Slider1Value"}]}]},
            {"name": "Arm", "components": [{"type": "Slider", "minValue": -1, "maxValue": 1,
              "onValueChanged": [{"target": "/Controls", "method": "Slider11Value"}]}]}]}]})");
    content.Write("scenes/Next.json", R"({"objects": [
        {"name": "Controls", "components": [{"type": "SliderHandler"}]}]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Level"));
    engine.Find("/Controls/Bed")->GetComponent<Slider>()->SetValue(-0.6f);
    engine.Find("/Controls/Arm")->GetComponent<Slider>()->SetValue(0.3f);
    engine.Frame(0.02f);
    EXPECT_EQ(SliderHandler::Slider1Val, -0.6f);
    EXPECT_EQ(SliderHandler::Slider11Val, 0.3f);
    EXPECT_EQ(SliderHandler::Slider2Val, 0.0f);
    EXPECT_EQ(SliderHandler::Slider10Val, 0.0f);

    // A slider left deflected keeps its channel, across the load of the next level too.
    engine.LoadScene("Next");
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    ASSERT_NE(engine.Find("/Controls"), nullptr);
    EXPECT_EQ(engine.Find("/Controls/Bed"), nullptr);
    EXPECT_EQ(SliderHandler::Slider1Val, -0.6f);
    EXPECT_EQ(SliderHandler::Slider11Val, 0.3f);

    // A handler whose slider slot is empty leaves its channel as it is.
    engine.Find("/Controls")->GetComponent<SliderHandler>()->Slider1Value();
    EXPECT_EQ(SliderHandler::Slider1Val, -0.6f);
}

TEST_F(SliderHandlerTest, AMachineNamesTheSharedSlidersWhileItIsDrivenAndGivesTheCaptionsBack) {
    // The truck group's bed and gate sliders, driven by a rig that tilts a mast and runs a drill
    // head with them; its third caption names a channel without a slider, the empty one keeps.
    content.Write("scenes/Level.json", R"({"objects": [
        {"name": "Controls", "components": [{"type": "SliderHandler", "slider1": "/Controls/S1", "slider2": "/Controls/S2"}],
         "children": [
            {"name": "S1", "components": [{"type": "Slider"}], "children": [{"name": "Caption", "components": [{"type": "Text", "text": "BED"}]}]},
            {"name": "S2", "components": [{"type": "Slider"}], "children": [{"name": "Caption", "components": [{"type": "Text", "text": "GATE"}]}]}]},
        {"name": "Rig", "components": [{"type": "SliderCaptions", "firstChannel": 1, "captions": ["MAST", "", "NONE"]}]}]})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Level"));
    engine.Frame(0.02f);
    const auto caption = [&](const char* path) { return engine.Find(path)->GetComponent<Text>()->GetText(); };
    EXPECT_EQ(caption("/Controls/S1/Caption"), "MAST");
    EXPECT_EQ(caption("/Controls/S2/Caption"), "GATE");

    GameObject& rig = *engine.Find("/Rig");
    rig.SetActive(false);  // another machine takes the controls
    EXPECT_EQ(caption("/Controls/S1/Caption"), "BED");
    rig.SetActive(true);
    EXPECT_EQ(caption("/Controls/S1/Caption"), "MAST");
    EXPECT_EQ(engine.Find("/Controls")->GetComponent<SliderHandler>()->Channel(14), nullptr);

    // A copy of the rig takes the sliders before the first one lets go: the copy's captions stay,
    // and the truck's come back once the copy lets go too.
    GameObject* copy = engine.Instantiate(rig);
    engine.Frame(0.02f);
    engine.Destroy(rig);
    engine.Frame(0.02f);
    EXPECT_EQ(caption("/Controls/S1/Caption"), "MAST");
    copy->SetActive(false);
    EXPECT_EQ(caption("/Controls/S1/Caption"), "BED");
}

}  // namespace
}  // namespace gb
