#include "game/machines/DriveKeys.hpp"

#include "engine/core/Input.hpp"
#include "engine/ui/ActionMap.hpp"
#include "engine/vehicle/DrivingButton.hpp"

namespace gb {

GB_REGISTER(DriveKeys)
    .Field(GB_MEMBER(raceButton))
    .Field(GB_MEMBER(brakeButton))
    .Field(GB_MEMBER(leftButton))
    .Field(GB_MEMBER(rightButton));

namespace {

/// Edges of the action's two keys act, as the design of the mapper asks: a key going down
/// presses, a key going up releases, a down edge wins. The pad's button or trigger adds its own
/// edges.
void Map(const Ref<DrivingButton>& button, std::string_view action, bool& padWas) {
    const bool padNow = ActionMap::IsPadHeld(action, 0);
    const bool padDown = padNow && !padWas, padUp = !padNow && padWas;
    padWas = padNow;
    DrivingButton* b = button.Get();
    if (!b) return;
    const Key first = ActionMap::GetKey(action, 0), second = ActionMap::GetKey(action, 1);
    if (Input::GetKeyDown(first) || Input::GetKeyDown(second) || padDown) {
        b->SetPressed(true);
    } else if (Input::GetKeyUp(first) || Input::GetKeyUp(second) || padUp) {
        b->SetPressed(false);
    }
}

}  // namespace

void DriveKeys::Update() {
    Map(raceButton, "Drive.Throttle", padHeld[0]);
    Map(brakeButton, "Drive.Brake", padHeld[1]);
    Map(leftButton, "Drive.Left", padHeld[2]);
    Map(rightButton, "Drive.Right", padHeld[3]);
}

}  // namespace gb
