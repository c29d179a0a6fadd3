#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// One zone of the free mode, on the root of its template (prefabs/FreeZone<Name>.json): what
/// the machine menu lists, where the zone's machine starts, which of the hub's control groups
/// drive it, and which template builds the zone again once it has been finished.
class FreeZone final : public Behaviour {
public:
    /// The zone's name, as its sign and the machine menu show it ("Digging pit").
    std::string title;
    /// The machine parked in the zone; empty for a zone worked by another zone's machine.
    Ref<GameObject> machine;
    /// Where the machine is put back after a fall into water; empty: where it stood at the start.
    Ref<GameObject> start;
    /// Names of the objects under the hub's control group (/Canvas/Controls) shown while this
    /// zone's machine is driven: "CarControls", "DiggerControls", "HammerBtn".
    std::vector<std::string> controls;
    /// The template the zone is built from again when it is re-armed (its own file's name).
    Prefab prefab;
    /// What the zone shows only while its machine is driven (a message with its button, the
    /// zone's own camera): hidden when another machine is chosen, so it never stands over that
    /// machine's controls.
    std::vector<Ref<GameObject>> shownWhileDriven;
    /// What the hub's site bar counts while this zone's machine is driven, upper case ("MUD",
    /// "STONES"); empty: the bar keeps the hub's own caption.
    std::string barCaption;

    /// Writes the title on the zone's sign (the block letters of its child "Sign/Text").
    void Awake() override;
};

}  // namespace gb
