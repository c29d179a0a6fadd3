#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// The radar rig: follows the player's machine, turns with its heading, and shows a marker on
/// the current target. Within `switchDistance` the target marker is drawn on the "Radar" layer;
/// beyond it a border marker is drawn at the edge of the range toward the target instead.
class RadarScript final : public Behaviour {
public:
    /// The live rig.
    static Ref<RadarScript> instance;
    /// The current target of the level.
    static Ref<GameObject> trackedObjects;
    /// Reference point on the player's machine; the rig takes its parent's heading.
    static Ref<GameObject> helpPoint;
    /// A second reference handed over by a machine; kept, not read.
    static Ref<GameObject> newobj;

    /// Template of a marker (copied twice per target).
    Prefab radarTemplate;
    /// Template of the border marker, an arrow on the rim pointing out toward a target beyond
    /// the range; empty: a second copy of radarTemplate.
    Prefab borderTemplate;
    /// Radar range, world units.
    float switchDistance = 50.0f;
    /// The rig follows and updates only while set.
    bool isRadarActive = false;
    /// Kept for scenes that set it; not used.
    Ref<GameObject> Arrow;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// Replaces the marker lists by one new target marker and border marker at the target.
    void creatRadarObjects();
    /// Removes every marker from the scene; the rig keeps following the machine.
    void ChangeTrackedObjects();

    /// The marker pairs, for the radar view and tests: entry i of each list belongs together.
    const std::vector<Ref<GameObject>>& TargetMarkers() const { return radarObjecs; }
    const std::vector<Ref<GameObject>>& BorderMarkers() const { return borderObjects; }
    /// The target marker still standing (the first), or nullptr once the target was reached
    /// and the markers cleared.
    GameObject* CurrentMarker() const;

private:
    /// Puts border marker `index` (the whole tree) on `layer`.
    void ShowBorder(size_t index, GameObject& border, int layer);

    std::vector<Ref<GameObject>> radarObjecs;
    std::vector<Ref<GameObject>> borderObjects;
    std::vector<int> borderLayers;  // the layer each border marker's tree was last put on; -1: none yet
};

}  // namespace gb
