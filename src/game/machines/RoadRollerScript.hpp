#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// The road roller's counter of flattened patches: each patch adds 1 / `totalVal` to its bar
/// with the percentage, and the `totalVal`-th patch wins the level.
class RoadRollerScript final : public Behaviour {
public:
    /// The live counter, set when it is created.
    static Ref<RoadRollerScript> Instance;

    /// The bar; the hub's Stonefiller when the scene leaves it empty.
    Ref<Image> filler;
    /// Number of patches in the level.
    float totalVal = 1.0f;

    void Awake() override;
    void Start() override;
    /// One patch has been flattened.
    void FillingSand();

    int Flattened() const { return fillingsand; }

private:
    int fillingsand = 0;
};

}  // namespace gb
