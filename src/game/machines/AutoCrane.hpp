#pragma once

#include "game/machines/TelescopicCrane.hpp"

namespace gb {

class Image;

/// The campaign's telescopic crane. Held with its hook in the container's pick-up point (tag
/// "ContainerPoint") until its bar is full, it takes the container onto the hook; held on a park
/// marker until the bar is full, it parks and the level is won. Its bar fills at `fillRate` while
/// it is in either and drains elsewhere.
class AutoCrane final : public TelescopicCrane {
public:
    /// Dead zone of the boom and hook sliders; 0 when a crane starts.
    static float sliderValue;
    Ref<Image> filler;          ///< the crane's bar; the hub's park bar when left empty
    Ref<GameObject> Container;  ///< the container to pick up
    /// Bar change while in a pick-up point or a park marker, bar per second.
    float fillRate = 0.25f;

    /// Where the container sits below the hook once taken, hook-local units.
    static constexpr Vec3 kContainerOnHook{-0.087f, -3.9f, 0.0f};

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsParked() const { return ispark; }

protected:
    const Joints& JointTable() const override;
    float DeadZone() const override { return sliderValue; }

private:
    bool BarFull() const;
    void TakeContainer(Collider& point);
    void Park(Collider& marker);

    bool ispark = false;
};

}  // namespace gb
