#include "engine/core/EnableEvents.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"

namespace gb {

void EnableEvents::OnEnable() {
    // A handler may change the list (a rebinding, a copy of this object); walk a copy.
    const std::vector<MethodBinding> calls = onEnable;
    for (const MethodBinding& b : calls) {
        if (auto error = CallBinding(b)) Debug::Warning(GetGameObject().Path() + ": on-enable binding " + b.method + ": " + *error);
    }
}

GB_REGISTER(EnableEvents).Field(GB_MEMBER(onEnable));

}  // namespace gb
