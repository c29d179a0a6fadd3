/*
 * Runs lists of method bindings on behalf of the UI elements derived from it. A call that returns
 * an error is logged as a warning and the loop goes on to the next binding.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/Debug.hpp"
#include "engine/core/GameObject.hpp"

namespace gb {
namespace {

void Report(const MethodBinding& b, const std::string& error) { Debug::Warning("UI binding " + b.method + ": " + error); }

}  // namespace

void Selectable::RunBindings(const std::vector<MethodBinding>& bindings) {
    // A handler may change the list (a copy of the element, a rebinding); walk a copy.
    const std::vector<MethodBinding> calls = bindings;
    for (const MethodBinding& b : calls) {
        if (auto error = CallBinding(b)) Report(b, *error);
    }
}

void Selectable::RunValueBindings(const std::vector<MethodBinding>& bindings, const MethodArg& value, ArgKind kind) {
    const std::vector<MethodBinding> calls = bindings;
    for (const MethodBinding& b : calls) {
        GameObject* target = b.target.Get();
        const MethodInfo* method = nullptr;
        if (target) {
            // Finds the first live component that has the method, to learn its argument type; an
            // empty component name matches any component.
            for (const auto& c : target->Components()) {
                if (c->IsDestroyPending()) continue;
                if (!b.component.empty() && c->Type().name != b.component) continue;
                if ((method = c->Type().FindMethod(b.method))) break;
            }
        }
        MethodBinding call = b;
        // Changes only the local copy, so the stored binding keeps its own arg.
        if (method && method->arg == kind) call.arg = value;
        if (auto error = CallBinding(call)) Report(b, *error);
    }
}

GB_REGISTER(Selectable).Field(GB_MEMBER(interactable));

}  // namespace gb
