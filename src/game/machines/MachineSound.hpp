#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class AudioSource;
class VehicleController;

/// The working sounds of a machine: the engine hum rises in pitch with the speed, the hydraulic
/// whine plays while any of the machine's slider channels is off rest, and the beeper sounds
/// while the machine reverses. Each source is optional.
class MachineSound final : public Behaviour {
public:
    Ref<AudioSource> engineSound;     ///< looping hum, always playing
    Ref<AudioSource> hydraulicSound;  ///< looping whine
    Ref<AudioSource> reverseSound;    ///< looping beep
    Ref<VehicleController> vehicle;   ///< the machine's driving controller; empty: a crane that stands
    /// Slider channels (1..13) that work the machine's hydraulics.
    std::vector<int> channels;
    float idlePitch = 0.8f;     ///< engine pitch at rest
    float pitchPerKmh = 0.02f;  ///< engine pitch gained per km/h
    float maxPitch = 1.8f;
    /// Extra engine pitch while the hydraulics work (the engine is loaded).
    float workPitch = 0.15f;

    /// Reversing faster than this sounds the beeper, km/h.
    static constexpr float kReverseKmh = 0.5f;

    void Update() override;

    /// Any of the machine's channels is off rest.
    bool Working() const;

private:
    static void SetPlaying(AudioSource* source, bool playing);
};

}  // namespace gb
