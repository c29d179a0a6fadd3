#pragma once

#include "game/machines/ParkProgress.hpp"

namespace gb {

/// A car with a meeting point. Held on the meeting-point marker ("meetPoint") until the park bar
/// is full, it is frozen there and the worker scene plays (which hands the car back and wins the
/// level); the final park marker is then shown. Held on a "park" marker with a full bar it parks
/// for good and wins the level.
class CarScript final : public ParkProgress {
public:
    /// Park bar change, bar per second.
    static constexpr float kRate = 0.2f;

    Ref<GameObject> WorkerData;  ///< the worker scene
    Ref<GameObject> FinalPosition;  ///< the final park marker

    void Start() override;
    void OnTriggerStay(Collider& other) override;

protected:
    float Rate() const override { return kRate; }
    void OnBarFull(Collider& marker) override;

private:
    void MeetingReached(Collider& marker);
};

}  // namespace gb
