#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// The plank truck. Held in a drop marker (tag "drop") until its bar is full, it parks there,
/// the unloading camera takes over and the planks fly one by one, last child first, through the
/// staging point `TargetRotation` to the slots under `allPositions`, one every `time` seconds;
/// the level is won 0.5 s after the last. Leaving the marker early does not empty the bar.
class PlankManger final : public Behaviour {
public:
    Ref<GameObject> allPlanks;       ///< parent of the planks on the truck
    Ref<GameObject> allPositions;    ///< parent of the slot markers, one child per slot
    Ref<GameObject> TargetRotation;  ///< staging point each plank flies to first
    Ref<GameObject> upperObject;     ///< shown when all planks are placed (may be empty)
    Ref<Image> fillerImage;          ///< the hub's objective bar, taken when it starts
    Ref<Image> truckfiller;          ///< the hub's park bar, taken when it starts
    /// Wait before each plank, seconds.
    float time = 1.0f;
    /// Planks to place: the number of slots when it starts, raised by AddPoints.
    int pointsLength = 0;
    Ref<GameObject> SecondCam;  ///< the camera that shows the unloading

    /// Truck bar change, bar per second.
    static constexpr float kRate = 0.3f;
    /// Wait after parking before the unloading starts, seconds.
    static constexpr float kParkSeconds = 1.0f;
    /// Delay of the placing sound after each plank, seconds.
    static constexpr float kSoundDelay = 1.0f;
    /// Delay of the level's end after the last plank, seconds.
    static constexpr float kCompleteDelay = 0.5f;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;

    /// Adds planks to place.
    void AddPoints(int currentpoint);
    void playSoundPlacing();
    void ShowLevelComplete();

    bool Unloading() const { return ondrop; }

private:
    Sequence ParkVehicle(Ref<GameObject> marker);
    Sequence PlacePlank();

    bool ispark = false;
    bool ondrop = false;
};

}  // namespace gb
