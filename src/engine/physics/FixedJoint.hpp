#pragma once

#include "engine/physics/Joint.hpp"

namespace gb {

/// Holds the body in its pose relative to the other body.
class FixedJoint final : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(Rigidbody& a, Rigidbody* b) override;
};

}  // namespace gb
