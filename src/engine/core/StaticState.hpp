#pragma once

#include <functional>

#include "engine/core/Macros.hpp"

namespace gb {

/// Class-wide state outlives scenes; tests put it back to its start values through this one
/// registry. Each class registers a reset next to its statics with GB_STATIC_RESET.
class StaticState {
public:
    static int Register(std::function<void()> reset);
    static void ResetAll();
};

#define GB_STATIC_RESET(...) \
    [[maybe_unused]] static const int GB_CAT(gbStaticReset_, __COUNTER__) = ::gb::StaticState::Register(__VA_ARGS__)

}  // namespace gb
