/*
 * Derives three sounds each frame from the vehicle's speed and the shared slider values. Update
 * asks Working once and uses the answer for both the engine pitch and the hydraulic sound.
 * SetPlaying then starts or stops a source only when its state has to change.
 */
#include "game/machines/MachineSound.hpp"

#include <algorithm>
#include <array>

#include "engine/media/AudioSource.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

namespace {
// The order matters: channel n is read at index n - 1, so channel 7 reads Slider7Val through
// kChannels[6].
const std::array<float*, 13> kChannels{
    &SliderHandler::Slider1Val,  &SliderHandler::Slider2Val,  &SliderHandler::Slider3Val,  &SliderHandler::Slider4Val,
    &SliderHandler::Slider5Val,  &SliderHandler::Slider6Val,  &SliderHandler::Slider7Val,  &SliderHandler::Slider8Val,
    &SliderHandler::Slider9Val,  &SliderHandler::Slider10Val, &SliderHandler::Slider11Val, &SliderHandler::Slider12Val,
    &SliderHandler::Slider13Val};
}  // namespace

bool MachineSound::Working() const {
    // The range test comes before the lookup, so a channel number such as 0 or 14 counts as at
    // rest instead of reading outside the array.
    return std::any_of(channels.begin(), channels.end(), [](int n) { return n >= 1 && n <= 13 && *kChannels[n - 1] != 0.0f; });
}

void MachineSound::SetPlaying(AudioSource* source, bool playing) {
    if (!source) return;
    // Play is called only on a source that is not playing, so a loop is not started afresh every
    // frame.
    if (playing && !source->IsPlaying()) source->Play();
    if (!playing && source->IsPlaying()) source->Stop();
}

void MachineSound::Update() {
    const VehicleController* drive = vehicle.Get();
    const float kmh = drive ? drive->Speed() : 0.0f;
    const bool working = Working();
    if (AudioSource* hum = engineSound.Get()) {
        // The cap covers the work pitch too. With the defaults, 20 km/h under load gives 0.8 + 0.4
        // + 0.15 = 1.35, while 50 km/h under load would give 1.95 and is held at 1.8.
        hum->pitch = std::min(idlePitch + pitchPerKmh * kmh + (working ? workPitch : 0.0f), maxPitch);
    }
    SetPlaying(hydraulicSound.Get(), working);
    // A slow backward roll of 0.3 km/h stays silent, and without a vehicle the beeper is kept
    // stopped.
    SetPlaying(reverseSound.Get(), drive && drive->ForwardSpeed() < -kReverseKmh);
}

GB_REGISTER(MachineSound)
    .Field(GB_MEMBER(engineSound))
    .Field(GB_MEMBER(hydraulicSound))
    .Field(GB_MEMBER(reverseSound))
    .Field(GB_MEMBER(vehicle))
    .Field(GB_MEMBER(channels))
    .Field(GB_MEMBER(idlePitch))
    .Field(GB_MEMBER(pitchPerKmh))
    .Field(GB_MEMBER(maxPitch))
    .Field(GB_MEMBER(workPitch));

}  // namespace gb
