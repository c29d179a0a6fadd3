#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// A set of conversation panels, one shown at a time.
class ConversationalPanel final : public Behaviour {
public:
    std::vector<Ref<GameObject>> Dials;

    /// Hides every panel, then shows the one after `num` (Dials[num + 1]).
    void ActivePanel(int num);
};

}  // namespace gb
