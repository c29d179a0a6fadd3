#pragma once

namespace gb {

class GameObject;

/// Whether a level or a free-mode zone gives the hub's park bar something to measure: an object
/// tagged "park" (park markers, parking bays) or "meetPoint", or a component that fills the bar
/// at a spot of its own (the sand site counter, the two-car spot, the plank truck's drop, the
/// telescopic crane's container point). Inactive objects count: markers revealed later are
/// targets from the start.
bool HasParkTarget(const GameObject& site);

}  // namespace gb
