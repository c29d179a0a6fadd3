#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// A transport truck that completes the level once it has been held on a park marker: while it
/// stays in a marker tagged "park" the hub's park bar fills, when it leaves the bar drains, and
/// when the bar is full the truck is frozen where it stands, the marker is hidden and the level
/// is won. The component stays enabled afterwards.
class TransporterTuckScript final : public Behaviour {
public:
    /// Park bar change, bar per second.
    static constexpr float kRate = 0.25f;

    void Start() override;
    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// In a park marker now.
    bool IsParked() const { return ispark; }

private:
    Ref<Image> filler;
    bool ispark = false;
};

}  // namespace gb
