/*
 * Checks how buttons, sliders and toggles take input and report it. The elements call the probe
 * through bindings that name a target object, a method and an argument, and the probe keeps what
 * it received in call order, so the tests can compare whole sequences and notice a call too many.
 * Some tests also use plain listeners or the current selection. The selection is reached through
 * static calls, not through the engine object, and the fixture resets static state around each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace gb {
namespace {

/// Records what the UI elements call on it.
class SelectableProbe : public Behaviour {
public:
    std::vector<int> picks;
    std::vector<float> values;
    std::vector<Slider*> sliders;
    std::vector<bool> toggles;
    std::string selectedDuringPick;

    // Copies the selected object's name while the handler runs. If the button were selected only
    // after its handlers, this would not hold the button's name, though a check after the press
    // would still pass.
    void Pick(int n) {
        picks.push_back(n);
        if (auto s = EventSystem::CurrentSelected()) selectedDuringPick = s->name;
    }
    void OnValue(float v) { values.push_back(v); }
    void OnSlider(Slider* s) { sliders.push_back(s); }
    void OnToggle(bool on) { toggles.push_back(on); }
};
// The bindings below give their methods as strings, so a method has to be registered here under
// the name they use.
GB_REGISTER(SelectableProbe)
    .Method(GB_MEMBER(Pick))
    .Method(GB_MEMBER(OnValue))
    .Method(GB_MEMBER(OnSlider))
    .Method(GB_MEMBER(OnToggle));

class SelectableTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }

    // Members are initialised in the order they are declared: the engine must exist before the
    // hub, and the hub before its probe.
    Engine engine;
    GameObject& hub = engine.CreateObject("Hub");
    SelectableProbe* probe = hub.AddComponent<SelectableProbe>();
};

TEST_F(SelectableTest, PressRunsBindingWithItsArgAndSelectsTheButtonFirst) {
    GameObject& level = engine.CreateObject("7");
    auto* button = level.AddComponent<Button>();
    button->onClick.push_back({&hub, "", "Pick", 7});
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(probe->picks, std::vector<int>{7});
    EXPECT_EQ(probe->selectedDuringPick, "7");  // handlers read the button they were pressed by
    EXPECT_EQ(EventSystem::CurrentSelected().Get(), &level);
}

TEST_F(SelectableTest, PressDoesNothingWhenNotInteractableDisabledOrHidden) {
    GameObject& o = engine.CreateObject("B");
    auto* button = o.AddComponent<Button>();
    button->onClick.push_back({&hub, "", "Pick", 1});
    int listened = 0;
    button->AddListener([&] { ++listened; });

    // One condition is broken at a time and the first two are restored before the next, so each
    // refusal has a single cause.
    button->interactable = false;
    EXPECT_FALSE(button->Press());
    button->interactable = true;
    button->SetEnabled(false);
    EXPECT_FALSE(button->Press());
    button->SetEnabled(true);
    o.SetActive(false);
    EXPECT_FALSE(button->Press());

    EXPECT_TRUE(probe->picks.empty());
    EXPECT_EQ(listened, 0);
    EXPECT_FALSE(EventSystem::CurrentSelected());
    o.SetActive(true);
    // With everything restored the same button works, which shows that the refusals came from the
    // three states and not from a bad setup.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(listened, 1);
}

TEST_F(SelectableTest, SliderClampsEveryWriteAndReportsChangesWithTheNewValue) {
    GameObject& o = engine.CreateObject("Slider3");
    auto* slider = o.AddComponent<Slider>();
    slider->minValue = -1.0f;
    slider->maxValue = 1.0f;
    // With an empty argument the method receives the new value.
    slider->onValueChanged.push_back({&hub, "", "OnValue", {}});
    slider->onValueChanged.push_back({&hub, "", "OnSlider", Ref<GameObject>(&o)});  // the slider itself as arg

    slider->SetValue(0.3f);
    slider->SetValue(2.5f);
    slider->SetValue(1.7f);  // still 1 after the clamp: no change, no call
    slider->SetValue(-4.0f);
    EXPECT_EQ(slider->GetValue(), -1.0f);
    EXPECT_EQ(probe->values, (std::vector<float>{0.3f, 1.0f, -1.0f}));
    ASSERT_EQ(probe->sliders.size(), 3u);
    EXPECT_EQ(probe->sliders[0], slider);

    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(probe->values.size(), 3u);
    slider->wholeNumbers = true;
    // The old maximum of 1 would clamp 3.6 before whole-number rounding could show.
    slider->maxValue = 10.0f;
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->GetValue(), 4.0f);
}

TEST_F(SelectableTest, SpringBackSliderReturnsToTheMiddleOnRelease) {
    auto* slider = engine.CreateObject("Arm").AddComponent<Slider>();
    slider->minValue = -1.0f;
    slider->maxValue = 1.0f;
    slider->springBack = true;
    slider->onValueChanged.push_back({&hub, "", "OnValue", {}});
    slider->BeginDrag();
    // Drag takes a fraction of the range: -1 + 0.75 * 2 = 0.5.
    slider->Drag(0.75f);
    EXPECT_EQ(slider->GetValue(), 0.5f);
    slider->EndDrag();
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(probe->values, (std::vector<float>{0.5f, 0.0f}));

    slider->interactable = false;
    slider->BeginDrag();
    slider->Drag(1.0f);
    EXPECT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(SelectableTest, ToggleGroupKeepsOneOnAndReportsTheState) {
    auto* group = engine.CreateObject("Quality").AddComponent<ToggleGroup>();
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        t[i] = engine.CreateObject(std::string("Q").append(std::to_string(i))).AddComponent<Toggle>();
        t[i]->group = group;
        // Sets the starting state, first toggle on and the others off, without reporting it.
        t[i]->SetIsOnWithoutNotify(i == 0);
    }
    t[0]->onValueChanged.push_back({&hub, "", "OnToggle", {}});
    t[2]->Press();
    EXPECT_FALSE(t[0]->IsOn());
    EXPECT_TRUE(t[2]->IsOn());
    t[2]->Press();  // the only one on stays on
    EXPECT_TRUE(t[2]->IsOn());
    // Only the first toggle has a binding, so the single entry is its own switch to off when the
    // third was pressed.
    EXPECT_EQ(probe->toggles, std::vector<bool>{false});
}

}  // namespace
}  // namespace gb
