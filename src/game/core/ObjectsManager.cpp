/*
 * Counts finished items and reveals the next scene object after each one. Start copies the total
 * to the hub and borrows the hub's message label; ShowText then advances the count, and either
 * ends the level through the hub or starts a two-second prompt.
 */
#include "game/core/ObjectsManager.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

Ref<ObjectsManager> ObjectsManager::instance;
GB_STATIC_RESET([] { ObjectsManager::instance = nullptr; });

void ObjectsManager::Start() {
    instance = this;
    objectCount = 0;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    hub->TotalCount = TotalObjectsCount;
    if (hub->TotalobjectsCounterText) hub->TotalobjectsCounterText->SetText("/ " + std::to_string(TotalObjectsCount));
    if (hub->CountObjectPanel) hub->CountObjectPanel->SetActive(true);
    // Replaces a label set in the scene; without a hub the method has already returned and that
    // label stays.
    objText = hub->objText;
}

void ObjectsManager::ShowText() {
    ++objectCount;
    // With a total of 3, the first two calls show entries 1 and 2 and the third ends the level.
    // Further calls do nothing once GameComplete is set.
    if (objectCount >= TotalObjectsCount) {
        if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && !GamePlayScript::GameComplete) {
            hub->ShowGameComplete();
        }
        return;
    }
    if (objectCount < static_cast<int>(Objects.size()) && Objects[objectCount]) Objects[objectCount]->SetActive(true);
    StartSequence(PromptRoutine());
}

Sequence ObjectsManager::PromptRoutine() {
    if (objText) objText->SetText("Load another object");
    co_await Wait(2.0f);
    if (objText) objText->SetText("");
}

GB_REGISTER(ObjectsManager)
    .Field(GB_MEMBER(Objects))
    .Field(GB_MEMBER(objText))
    .Field(GB_MEMBER(TotalObjectsCount))
    .Method(GB_MEMBER(ShowText));

}  // namespace gb
