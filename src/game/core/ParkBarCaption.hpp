#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// Names the hub's park bar after what fills it where that is not parking (a level whose sand
/// spots fill the bar, say). While it is enabled the bar's caption reads `caption`; disabled, it
/// puts back the caption it replaced.
class ParkBarCaption final : public Behaviour {
public:
    std::string caption;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Apply();

    Ref<Text> label;    // the bar's caption while replaced
    std::string saved;  // its text before
};

}  // namespace gb
