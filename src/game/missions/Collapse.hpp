#pragma once

#include <functional>

namespace gb {

class GameObject;

/// Mass given to a piece that breaks off without a body of its own, kg.
inline constexpr float kLoosePieceMass = 400.0f;

/// Breaks one piece loose: it acts no more ("Untagged") and its body falls freely (kinematic
/// off, every motion constraint removed). A piece held by a plain collider gets a body here.
void LoosenPiece(GameObject& piece);

/// The collapse of a structure whose direct children are its pieces: every child is loosened,
/// handed to `perChild` and removed after a delay drawn from [minDelay, maxDelay] s. Removal is
/// deferred, so all children are treated in one pass.
void CollapseChildren(GameObject& structure, float minDelay, float maxDelay,
                      const std::function<void(GameObject&)>& perChild = {});

}  // namespace gb
