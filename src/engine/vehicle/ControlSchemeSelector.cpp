/*
 * Shows one driving scheme's control objects and hides the rest. Start restores the stored choice,
 * SelectScheme changes it, and both end in ShowGroups, which uses current as an array index and so
 * needs it within 0..3.
 */
#include "engine/vehicle/ControlSchemeSelector.hpp"

#include "engine/services/PlayerPrefs.hpp"

namespace gb {

GB_REGISTER(ControlSchemeSelector)
    .Field(GB_MEMBER(buttonObjects))
    .Field(GB_MEMBER(steeringWheelObjects))
    .Field(GB_MEMBER(tiltObjects))
    .Field(GB_MEMBER(joystickObjects))
    .Method(GB_MEMBER(SelectScheme));

namespace {
constexpr const char* kControlsKey = "Controls";
}

void ControlSchemeSelector::Start() {
    const int stored = PlayerPrefs::GetInt(kControlsKey, kButtons);
    // The upper bound is kTilt, so a stored 3 also falls back to the buttons.
    current = stored >= kButtons && stored <= kTilt ? stored : kButtons;
    ShowGroups();
}

void ControlSchemeSelector::SelectScheme(int scheme) {
    if (scheme < kButtons || scheme > kJoystick) return;
    current = scheme;
    // Choosing the joystick leaves the earlier stored scheme in place for the next Start.
    if (scheme != kJoystick) PlayerPrefs::SetInt(kControlsKey, scheme);
    ShowGroups();
}

void ControlSchemeSelector::ShowGroups() {
    // The order must match the scheme constants, 0 to 3.
    const std::vector<Ref<GameObject>>* groups[] = {&buttonObjects, &steeringWheelObjects, &tiltObjects, &joystickObjects};
    // Hide every group first, so an object listed under two schemes stays shown for either.
    for (int s = 0; s < 4; ++s) {
        if (s == current) continue;
        for (const Ref<GameObject>& o : *groups[s]) {
            if (o) o->SetActive(false);
        }
    }
    for (const Ref<GameObject>& o : *groups[current]) {
        if (o) o->SetActive(true);
    }
}

}  // namespace gb
