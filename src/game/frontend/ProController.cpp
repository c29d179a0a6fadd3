#include "game/frontend/ProController.hpp"

#include "engine/core/StaticState.hpp"

namespace gb {

Ref<ProController> ProController::Instance;
int ProController::PreviousNum = 0;
int ProController::nextNum = 0;
GB_STATIC_RESET([] {
    ProController::Instance = nullptr;
    ProController::PreviousNum = 0;
    ProController::nextNum = 0;
});

GB_REGISTER(ProController).Field(GB_MEMBER(levelType)).Field(GB_MEMBER(PreviousNum)).Field(GB_MEMBER(nextNum)).Method(GB_MEMBER(GetVehiclesNum));

void ProController::Awake() {
    // Every load of the front-end scene brings a copy of the roster; the first one keeps the
    // role and the later ones remove themselves, so only one ever survives.
    if (ProController* first = Instance.Get(); first && first != this && !first->IsDestroyPending()) {
        Engine::Current().Destroy(GetGameObject());
        return;
    }
    Instance = this;
    Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void ProController::GetVehiclesNum(int levelNum) {
    // A level past the end of the roster has no machines listed, like an empty entry.
    if (levelNum < 1 || static_cast<size_t>(levelNum) > levelType.size()) return;
    const LevelType& entry = levelType[static_cast<size_t>(levelNum - 1)];
    if (entry.vehicleTypes.empty()) return;
    const int t = static_cast<int>(entry.vehicleTypes.front());
    if (t < 0 || t > 8) return;
    PreviousNum = t;
    nextNum = t;
}

}  // namespace gb
