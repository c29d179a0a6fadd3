#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The time-up panel's choice of offer: extra time for cash when the balance covers it, else
/// extra time for a video.
class TimeUpScript final : public Behaviour {
public:
    Ref<GameObject> CashBtn;
    Ref<GameObject> VideoBtn;

    void OnEnable() override;
};

}  // namespace gb
