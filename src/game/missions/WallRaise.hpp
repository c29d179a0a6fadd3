#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// What the walls share: while the bucket with concrete ("bucket") is held over the wall, its
/// body (`child`) rises out of the ground at 0.7 units per second of physics time; once it is
/// within 0.1 of the top it is counted, left standing on its own, and the wall's marker and the
/// bucket's load are hidden.
class WallRaise : public Behaviour {
public:
    /// Wall rise, units per second.
    static constexpr float kRiseRate = 0.7f;
    /// The wall counts as built from this local height, units.
    static constexpr float kBuiltHeight = -0.1f;

    Ref<GameObject> child;  ///< the wall body that rises

    void Start() override;
    void OnTriggerStay(Collider& other) override;

    bool IsBuilt() const { return built; }

protected:
    virtual int Goal() const = 0;
    virtual std::string GoalLabel(int goal) const = 0;

private:
    Ref<Image> filler;
    bool built = false;  // two bucket colliders in one step count the wall once
};

}  // namespace gb
