/*
 * Searches a site depth first for something the park bar can measure, by tag or by component, and
 * stops at the first match. It only reads the hierarchy.
 */
#include "game/missions/ParkTargets.hpp"

#include <array>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "game/machines/AutoCrane.hpp"
#include "game/machines/VehiclePark.hpp"
#include "game/missions/PlankManger.hpp"
#include "game/missions/SandFillerScript.hpp"

namespace gb {

namespace {

constexpr std::array<std::string_view, 2> kTargetTags = {"park", "meetPoint"};

bool IsTarget(const GameObject& object) {
    for (std::string_view tag : kTargetTags) {
        if (object.CompareTag(tag)) return true;
    }
    return object.GetComponent<SandFillerScript>() || object.GetComponent<VehiclePark>() ||
           object.GetComponent<PlankManger>() || object.GetComponent<AutoCrane>();
}

}  // namespace

bool HasParkTarget(const GameObject& site) {
    if (IsTarget(site)) return true;
    // Each child runs the full test on its own subtree, so a target is found at any depth.
    for (const Transform* child : site.GetTransform().Children()) {
        if (HasParkTarget(child->GetGameObject())) return true;
    }
    // Reached when neither the object nor anything below it matches; a childless object ends the
    // recursion here.
    return false;
}

}  // namespace gb
