#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// The rules of the free mode, on an object of the FreeMode scene. Mission objects report to
/// the gameplay hub as in a level; while this script is in the scene the hub hands it the end of
/// a mission instead: there is no countdown and nothing fails, and a finished zone shows a short
/// banner and is then played again from its start.
class FreeModeScript final : public Behaviour {
public:
    /// The live script of the free mode scene; empty in a level.
    static Ref<FreeModeScript> instance;

    /// Shown while a finished zone's banner stands.
    Ref<GameObject> banner;
    /// How long the banner stands before the zone is re-armed, seconds.
    float bannerSeconds = 2.5f;

    void Awake() override;
    void OnDestroy() override;

    /// A mission reported completion: the banner, then the hub's bars and counters start over.
    /// A report while the banner stands is the same finish and is not counted again.
    void ZoneComplete();
    /// A mission reported failure; in the free mode nothing ends.
    void MissionFailed();
    /// Hides the banner and clears the hub's progress (a delayed call).
    void Rearm();

    /// Zones finished since the scene started.
    int ZonesCompleted() const { return completed; }
    /// Whether a finished zone's banner stands.
    bool BannerShown() const { return bannerUp; }

private:
    int completed = 0;
    bool bannerUp = false;
};

}  // namespace gb
