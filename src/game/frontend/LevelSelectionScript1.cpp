/*
 * Runs the level strip on parallel lists: LevelObject, buttons, Levels, Locks and ObjTexts hold
 * level n at index n - 1. Start fills them, opens the buttons up to the stored unlocked level and
 * puts scroll, glow and description on the highest one. Pressed buttons and the previous and next
 * steps meet in ChooseLevel, which sets levelNo. Next and the garage store levelNo under
 * kCurrentLevel before control passes to VehicleSelectionScript or to a delayed scene load.
 */
#include "game/frontend/LevelSelectionScript1.hpp"

#include <algorithm>
#include <charconv>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/Animator.hpp"
#include "engine/media/AudioListener.hpp"
#include "engine/media/AudioSource.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LevelObjective.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/frontend/AnimateLevel.hpp"
#include "game/frontend/ProController.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"

namespace gb {

Ref<LevelSelectionScript1> LevelSelectionScript1::instance;
int LevelSelectionScript1::totalLevelsNum = 0;
GB_STATIC_RESET([] {
    LevelSelectionScript1::instance = nullptr;
    LevelSelectionScript1::totalLevelsNum = 0;
});

GB_REGISTER(LevelSelectionScript1)
    .Field(GB_MEMBER(totalLevelsNum))
    .Field(GB_MEMBER(totalLevelCount))
    .Field(GB_MEMBER(LevelObject))
    .Field(GB_MEMBER(parentTrans))
    .Field(GB_MEMBER(Glow))
    .Field(GB_MEMBER(glowanim))
    .Field(GB_MEMBER(D_levelNo))
    .Field(GB_MEMBER(D_Text))
    .Field(GB_MEMBER(mainPanel))
    .Field(GB_MEMBER(loading))
    .Field(GB_MEMBER(LoadingOnBack))
    .Field(GB_MEMBER(buttonclick))
    .Field(GB_MEMBER(upVal))
    .Method(GB_MEMBER(SelectLevel))
    .Method(GB_MEMBER(DescriptionBoxFun))
    .Method(GB_MEMBER(NextClicked))
    .Method(GB_MEMBER(LoadNextScene))
    .Method(GB_MEMBER(BackClicked))
    .Method(GB_MEMBER(LoadPreviousScene))
    .Method(GB_MEMBER(LoadFreeModeScene))
    .Method(GB_MEMBER(GarageClicked))
    .Method(GB_MEMBER(SelectPrevious))
    .Method(GB_MEMBER(SelectNext));

namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

GameObject* ChildAt(GameObject& object, size_t index) {
    Transform* t = object.GetTransform().GetChild(index);
    return t ? &t->GetGameObject() : nullptr;
}

}  // namespace

// Levels must be filled before ScrollTo and PlaceGlow run, as both return without effect on an
// empty entry. count is the smaller of the set number and the buttons at hand: 26 levels with 24
// buttons give 24, and a stored unlocked level of 30 then becomes 24. With no buttons the upper
// bound is still 1, because std::clamp needs a low bound that does not exceed the high one.
void LevelSelectionScript1::Start() {
    instance = this;
    AudioListener::SetVolume(PlayerPrefs::GetFloat(StoredKeys::kSound));
    // The screen can show no more levels than it has buttons.
    const int count = std::max(0, std::min<int>(totalLevelCount, static_cast<int>(LevelObject.size())));
    // Each level's objective is in its own file; one without a text shows none.
    ObjTexts.assign(static_cast<size_t>(count), {});
    // Levels are numbered from 1, the list from 0. A failed read is only logged, so the level
    // stays on the strip.
    for (int n = 1; n <= count; ++n) {
        std::string error;
        ObjTexts[static_cast<size_t>(n - 1)] = LevelObjective::Read(Engine::Current().Content(), n, &error);
        if (!error.empty()) Debug::Warning("level selection: " + error);
    }
    if (count != totalLevelCount) {
        Debug::Warning("level selection: " + std::to_string(totalLevelCount) + " levels set but " +
                       std::to_string(count) + " can be shown");
    }
    totalLevelsNum = totalLevelCount;
    // Sized up front with empty references, so a missing level button leaves a gap at its index
    // and the levels after it keep theirs.
    buttons.assign(static_cast<size_t>(count), {});
    Levels.assign(static_cast<size_t>(count), {});
    Locks.assign(static_cast<size_t>(count), {});

    // A stored value outside the levels that exist is brought back inside, so the strip always
    // has a chosen level and never reads past its buttons.
    unlocked = std::clamp(PlayerPrefs::GetInt(StoredKeys::kUnlockedLevels, 1), 1, std::max(count, 1));
    // Each time the screen opens it offers the highest unlocked level, however it was reached.
    levelNo = unlocked;

    for (int i = 0; i < count; ++i) {
        GameObject* level = LevelObject[static_cast<size_t>(i)].Get();
        if (!level) continue;
        StartSequence(ScalingLevelObject(level));
        if (parentTrans && level->GetTransform().Parent() != &parentTrans->GetTransform()) {
            level->GetTransform().SetParent(&parentTrans->GetTransform(), true);
        }
        if (Button* b = level->GetComponent<Button>()) {
            buttons[static_cast<size_t>(i)] = b;
            // The listener carries no level number. SelectLevel reads it from the name of the
            // selected object, so the button has to be named by the plain number.
            b->AddListener([this] { SelectLevel(); });
        }
        // Child 0 is the button's caption: it shows the level number the button is named by.
        if (GameObject* caption = ChildAt(*level, 0)) {
            if (Text* text = caption->GetComponent<Text>()) text->SetText(level->name);
        }
        Locks[static_cast<size_t>(i)] = ChildAt(*level, 1);
        Levels[static_cast<size_t>(i)] = level;
    }
    for (int i = 0; i < count; ++i) {
        if (buttons[static_cast<size_t>(i)]) buttons[static_cast<size_t>(i)]->SetInteractable(false);
        SetShown(Locks[static_cast<size_t>(i)], true);
    }
    // With unlocked at 3, indices 0 to 2 are opened again. unlocked is at least 1 even when count
    // is 0, hence the smaller of the two as the bound.
    for (int i = 0; i < std::min(unlocked, count); ++i) {
        if (buttons[static_cast<size_t>(i)]) buttons[static_cast<size_t>(i)]->SetInteractable(true);
        SetShown(Locks[static_cast<size_t>(i)], false);
    }
    ScrollTo(levelNo);
    PlaceGlow(levelNo);
    DescriptionBoxFun(levelNo);
}

// Level 0 and the number past the last button are refused, which stops SelectPrevious and
// SelectNext at the ends of the strip.
bool LevelSelectionScript1::IsUnlocked(int n) const {
    return n >= 1 && n <= static_cast<int>(Levels.size()) && n <= unlocked;
}

void LevelSelectionScript1::ScrollTo(int n) {
    if (!parentTrans || n < 1 || n > static_cast<int>(Levels.size()) || !Levels[static_cast<size_t>(n - 1)]) return;
    GameObject& level = *Levels[static_cast<size_t>(n - 1)];
    // A button's place on the strip is its anchored position plus any local offset.
    float x = level.GetTransform().LocalPosition().x;
    if (const RectTransform* rt = level.GetComponent<RectTransform>()) x += rt->anchoredPosition.x;
    // The strip moves against the button: for x = 920 the content sits at 4864, for x = 1220 at
    // 4564, which is 300 further left.
    parentTrans->anchoredPosition = Vec2(kScrollBase - (x - kScrollOffset), 0.0f);
}

void LevelSelectionScript1::PlaceGlow(int n) {
    if (!Glow || n < 1 || n > static_cast<int>(Levels.size()) || !Levels[static_cast<size_t>(n - 1)]) return;
    Transform& glow = Glow->GetTransform();
    // As a child of the button, the frame scrolls and scales with it. Its own offset and scale are
    // reset after the move, so nothing is carried over from the former place.
    glow.SetParent(&Levels[static_cast<size_t>(n - 1)]->GetTransform(), false);
    if (RectTransform* rt = Glow->GetGameObject().GetComponent<RectTransform>()) rt->anchoredPosition = Vec2(0.0f);
    glow.SetLocalPosition(Vec3(0.0f));
    glow.SetLocalScale(Vec3(1.0f));
    if (glowanim) glowanim->SetTrigger("glow");
}

// A number outside the list still shows in the title, while the objective is emptied so that the
// previous level's text does not linger.
void LevelSelectionScript1::DescriptionBoxFun(int current) {
    if (D_levelNo) D_levelNo->SetText("Level " + std::to_string(current));
    const bool known = current >= 1 && current <= static_cast<int>(ObjTexts.size());
    if (D_Text) D_Text->SetText(known ? ObjTexts[static_cast<size_t>(current - 1)] : std::string());
}

void LevelSelectionScript1::SelectLevel() {
    const Ref<GameObject> selected = EventSystem::CurrentSelected();
    const std::string name = selected ? selected->name : std::string();
    int n = 0;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name has to be a number: "12" passes, "12a" stops before the end, and an empty
    // name gives an error code.
    if (ec != std::errc() || ptr != name.data() + name.size()) {
        Debug::Warning("level selection: the pressed button \"" + name + "\" is not named by a level number");
        return;
    }
    if (n < 1 || n > static_cast<int>(Levels.size())) {
        Debug::Warning("level selection: there is no level " + name);
        return;
    }
    ChooseLevel(n, true);
}

// Takes n as given: SelectLevel checks it against the strip, the stepping methods against the
// unlocked levels. It does not scroll; the stepping methods call ScrollTo themselves, because
// their target may be out of view.
void LevelSelectionScript1::ChooseLevel(int n, bool playClick) {
    levelNo = n;
    PlaceGlow(n);
    DescriptionBoxFun(n);
    if (playClick && buttonclick) buttonclick->Play();
}

void LevelSelectionScript1::SelectPrevious() {
    if (!IsUnlocked(levelNo - 1)) return;
    ChooseLevel(levelNo - 1, true);
    ScrollTo(levelNo);
}

void LevelSelectionScript1::SelectNext() {
    if (!IsUnlocked(levelNo + 1)) return;
    ChooseLevel(levelNo + 1, true);
    ScrollTo(levelNo);
}

void LevelSelectionScript1::NextClicked() {
    SetShown(mainPanel, false);
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, levelNo);
    ProController* roster = ProController::Instance.Get();
    if (roster) roster->GetVehiclesNum(levelNo);
    // The list is indexed by level - 1, so level 5 looks at entry 4. A level beyond the list, or
    // one without vehicle types, counts as having no roster and takes the delayed load below.
    const bool hasRoster = roster && levelNo >= 1 && levelNo <= static_cast<int>(roster->levelType.size()) &&
                           !roster->levelType[static_cast<size_t>(levelNo - 1)].vehicleTypes.empty();
    VehicleSelectionScript* garage = VehicleSelectionScript::instance.Get();
    if (hasRoster && garage) {
        garage->ShowLeftRightButtons();
        garage->LeftPress();
        return;
    }
    // Without a garage in the scene a level with a roster is played with its regular machine.
    SetShown(loading, true);
    Invoke("LoadNextScene", kPlayDelay);
}

void LevelSelectionScript1::LoadNextScene() { Engine::Current().LoadScene("GamePlay"); }

void LevelSelectionScript1::BackClicked() {
    SetShown(LoadingOnBack, true);
    Invoke("LoadPreviousScene", kBackDelay);
}

void LevelSelectionScript1::LoadPreviousScene() { Engine::Current().LoadScene("MainMenu"); }

void LevelSelectionScript1::LoadFreeModeScene() { Engine::Current().LoadScene("FreeMode"); }

void LevelSelectionScript1::GarageClicked() {
    VehicleSelectionScript* garage = VehicleSelectionScript::instance.Get();
    // Leaves before anything is stored or hidden, so the player stays on this screen when there is
    // no garage.
    if (!garage) return;
    // Whatever is picked in the garage is played on the chosen level.
    PlayerPrefs::SetInt(StoredKeys::kCurrentLevel, levelNo);
    SetShown(mainPanel, false);
    garage->ShowFirstVehicle();
}

// Start runs one of these for each level button it finds, side by side, so the buttons pop in
// together over upVal seconds.
Sequence LevelSelectionScript1::ScalingLevelObject(Ref<GameObject> obj) {
    co_await AnimateLevel::Grow(obj, upVal);
    co_await Wait(1.0f);
}

}  // namespace gb
