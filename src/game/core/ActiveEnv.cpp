#include "game/core/ActiveEnv.hpp"

namespace gb {

void ActiveEnv::Start() {
    if (env) env->SetActive(true);
}

GB_REGISTER(ActiveEnv).Field("env", &ActiveEnv::env);

}  // namespace gb
