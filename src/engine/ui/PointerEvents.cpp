#include "engine/ui/PointerEvents.hpp"

#include "engine/core/Debug.hpp"

namespace gb {
namespace {
void Run(const std::vector<MethodBinding>& bindings) {
    const std::vector<MethodBinding> calls = bindings;
    for (const MethodBinding& b : calls) {
        if (auto error = CallBinding(b)) Debug::Warning("UI binding " + b.method + ": " + *error);
    }
}
}  // namespace

void PointerEvents::OnPointerDown(const PointerEvent&) {
    // A second finger on an element already held changes nothing; the last one up releases it.
    if (holds++ == 0) Run(onPointerDown);
}

void PointerEvents::OnPointerUp(const PointerEvent&) {
    if (holds == 0) return;
    if (--holds == 0) Run(onPointerUp);
}

GB_REGISTER(PointerEvents)
    .Base<PointerHoldTarget>()
    .Field(GB_MEMBER(onPointerDown))
    .Field(GB_MEMBER(onPointerUp));

}  // namespace gb
