#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace gb {

/// A pointer touching a user-interface element.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0.0f};  ///< reference pixels, y down
};

/// Base of elements that care about a pointer going down on them and coming up again, however
/// far it moved in between (the on-screen driving buttons). The up event goes to the element
/// the pointer went down on, even if it is no longer under the pointer or has been hidden.
class PointerHoldTarget : public Behaviour {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// The holding pointer moved (reference pixels, y down), wherever it is now.
    virtual void OnPointerMove(const PointerEvent&) {}
};

}  // namespace gb
