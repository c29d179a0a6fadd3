/*
 * Switches the referenced object on at start; an empty reference is skipped.
 */
#include "game/core/ActiveEnv.hpp"

namespace gb {

void ActiveEnv::Start() {
    if (env) env->SetActive(true);
}

GB_REGISTER(ActiveEnv).Field(GB_MEMBER(env));

}  // namespace gb
