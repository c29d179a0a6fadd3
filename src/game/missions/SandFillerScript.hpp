#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;

/// Counts the sand spots of a site: each adds one share (1 / `totalVal`) to the hub's park bar
/// with its percentage, and the last spot wins the level.
class SandFillerScript final : public Behaviour {
public:
    /// The live counter, set when it is created.
    static Ref<SandFillerScript> Instance;

    /// Number of spots on the site.
    float totalVal = 1.0f;

    void Awake() override;
    void Start() override;
    /// One spot has been filled.
    void FillingSand();

    int Filled() const { return fillingsand; }

private:
    Ref<Image> filler;
    int fillingsand = 0;
};

}  // namespace gb
