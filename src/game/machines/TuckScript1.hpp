#pragma once

#include "game/machines/DumpTruckBed.hpp"

namespace gb {

/// The dump truck with a free bed and tailgate on the sliders (bed up to 35 degrees, tailgate
/// within its set limits); parking it on a marker wins the level.
class TuckScript1 final : public DumpTruckBed {
public:
    static constexpr float kParkRate = 0.1f;   ///< park bar per second
    static constexpr float kBedLimit = 35.0f;  ///< degrees

    void Start() override;
    void Update() override;

protected:
    float Rate() const override { return kParkRate; }
    float BedLimit() const override { return kBedLimit; }
    void OnBarFull(Collider& marker) override;
};

}  // namespace gb
