#pragma once

#include "engine/physics/Joint.hpp"

namespace gb {

/// Lets the body turn about `axis` through `anchor` only.
class HingeJoint final : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(Rigidbody& a, Rigidbody* b) override;
};

}  // namespace gb
