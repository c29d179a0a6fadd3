#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The oil pumps already built on the refinery site, shown by the stored level: none before
/// level 18, the first from 18, both from 26.
class OilPumpStatus final : public Behaviour {
public:
    /// First stored level that shows OilPump, and the one that also shows Oilpump2.
    static constexpr int kFirstPumpLevel = 18;
    static constexpr int kSecondPumpLevel = 26;

    Ref<GameObject> OilPump;  ///< the first built pump, inactive until shown
    Ref<GameObject> Oilpump2;  ///< the second built pump

    void Start() override;
};

}  // namespace gb
