#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// A vehicle that completes the level once it has been held on a park marker. Like the
/// transport truck it fills the hub's park bar while in a marker tagged "park" and drains it
/// outside; when the bar is full it freezes, hides the marker, disables itself, empties the bar
/// and wins the level.
class VehicleTrigger final : public Behaviour {
public:
    /// Park bar change, bar per second.
    static constexpr float kRate = 0.2f;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Ref<Image> filler;
    bool ispark = false;
};

}  // namespace gb
