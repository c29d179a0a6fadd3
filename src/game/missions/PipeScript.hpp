#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// A pipe that snaps onto a slot marker (tag "PipePos") on first contact: it is counted, takes
/// the marker's pose, loses its rigid body and stays where it was put; the marker is removed.
class PipeScript final : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace gb
