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

constexpr std::string_view kActions[4] = {"Drive.Throttle", "Drive.Brake", "Drive.Left", "Drive.Right"};

}  // namespace

// Edges of the action's two keys act, as the design of the mapper asks: a key going down
// presses, a key going up releases, a down edge wins. The pad's button or trigger adds its own
// edges.
void DriveKeys::Map(const Ref<DrivingButton>& button, int action) {
    // The bindings are read again only when the map changed (a rebind, a reset, a load).
    if (bindingsVersion != ActionMap::Version()) {
        bindingsVersion = ActionMap::Version();
        for (int a = 0; a < 4; ++a) bindings[a] = ActionMap::Binding(kActions[a]);
    }
    const ActionBinding& binding = bindings[action];
    const bool padNow = ActionMap::IsPadInputHeld(binding.pad[0]);
    const bool padDown = padNow && !padHeld[action], padUp = !padNow && padHeld[action];
    padHeld[action] = padNow;
    DrivingButton* b = button.Get();
    if (!b) return;
    const Key first = binding.keys[0], second = binding.keys[1];
    if (Input::GetKeyDown(first) || Input::GetKeyDown(second) || padDown) {
        b->SetPressed(true);
    } else if (Input::GetKeyUp(first) || Input::GetKeyUp(second) || padUp) {
        b->SetPressed(false);
    }
}

void DriveKeys::Update() {
    Map(raceButton, 0);
    Map(brakeButton, 1);
    Map(leftButton, 2);
    Map(rightButton, 3);
}

}  // namespace gb
