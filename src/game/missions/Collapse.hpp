#pragma once

#include <functional>

namespace gb {

class GameObject;

/// Breaks one piece loose: it acts no more ("Untagged") and its body falls freely (kinematic
/// off, every motion constraint removed). A piece without a body only loses its tag.
void LoosenPiece(GameObject& piece);

/// The collapse of a structure whose direct children are its pieces: every child is loosened,
/// handed to `perChild` and removed after a delay drawn from [minDelay, maxDelay] s. Removal is
/// deferred, so all children are treated in one pass.
void CollapseChildren(GameObject& structure, float minDelay, float maxDelay,
                      const std::function<void(GameObject&)>& perChild = {});

}  // namespace gb
