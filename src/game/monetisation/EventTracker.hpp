#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The analytics tracker's object: one for the whole run. The first one to start registers
/// itself and is kept across scene loads; a later copy removes its own object.
class EventTracker final : public Behaviour {
public:
    static Ref<EventTracker> instance;

    void Start() override;
    void OnDestroy() override;
};

}  // namespace gb
