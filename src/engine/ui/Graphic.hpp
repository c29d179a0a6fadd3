#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// Something drawn in a user-interface rectangle. A graphic with raycastTarget catches the
/// pointer: the touch goes to the nearest handler at or above it, and not to what lies below.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace gb
