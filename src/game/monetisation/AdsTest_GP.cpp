/*
 * Swaps two panels by activating one and deactivating the other, or leaves for the gameplay scene.
 */
#include "game/monetisation/AdsTest_GP.hpp"

#include "engine/core/Reflection.hpp"
#include "game/core/SceneNames.hpp"

namespace gb {
namespace {

// An empty reference is skipped, so a scene with one panel assigned can still switch that one.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void AdsTest_GP::BtnMainMenu() {
    SetShown(MainMenuPannel, true);
    SetShown(selectionPannel, false);
}

void AdsTest_GP::BtnSelection() {
    SetShown(MainMenuPannel, false);
    SetShown(selectionPannel, true);
}

void AdsTest_GP::BtnGamePlay() { Engine::Current().LoadScene(kGamePlayScene); }

GB_REGISTER(AdsTest_GP)
    .Field(GB_MEMBER(MainMenuPannel))
    .Field(GB_MEMBER(selectionPannel))
    .Method(GB_MEMBER(BtnMainMenu))
    .Method(GB_MEMBER(BtnSelection))
    .Method(GB_MEMBER(BtnGamePlay));

}  // namespace gb
