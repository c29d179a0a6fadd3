#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

/// Calls methods bound in the scene each time its object is shown (enabled), the way a
/// button calls its click bindings: a scene wires what happens when a panel or camera appears.
class EnableEvents final : public Component {
public:
    std::vector<MethodBinding> onEnable;

    void OnEnable() override;
};

}  // namespace gb
