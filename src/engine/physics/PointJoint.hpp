#pragma once

#include "engine/physics/Joint.hpp"

namespace gb {

/// Keeps `anchor` of the body on the same point of the other body; free to turn about it.
class PointJoint final : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(Rigidbody& a, Rigidbody* b) override;
};

}  // namespace gb
