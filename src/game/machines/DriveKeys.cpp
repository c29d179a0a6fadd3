/*
 * Polls two keys for each of four driving buttons once per frame and passes their down and up
 * edges on as pressed states.
 */
#include "game/machines/DriveKeys.hpp"

#include "engine/core/Input.hpp"
#include "engine/vehicle/DrivingButton.hpp"

namespace gb {

GB_REGISTER(DriveKeys)
    .Field(GB_MEMBER(raceButton))
    .Field(GB_MEMBER(brakeButton))
    .Field(GB_MEMBER(leftButton))
    .Field(GB_MEMBER(rightButton));

namespace {

void Map(const Ref<DrivingButton>& button, Key first, Key second) {
    DrivingButton* b = button.Get();
    if (!b) return;
    // Between edges nothing is written, so the button keeps the state it last had while a key is
    // simply held.
    if (Input::GetKeyDown(first) || Input::GetKeyDown(second)) {
        b->SetPressed(true);
    } else if (Input::GetKeyUp(first) || Input::GetKeyUp(second)) {
        b->SetPressed(false);
    }
}

}  // namespace

void DriveKeys::Update() {
    Map(raceButton, Key::W, Key::Up);
    Map(brakeButton, Key::S, Key::Down);
    Map(leftButton, Key::A, Key::Left);
    Map(rightButton, Key::D, Key::Right);
}

}  // namespace gb
