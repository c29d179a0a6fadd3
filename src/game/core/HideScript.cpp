/*
 * Start schedules HideFun by name, so the string must match the registered method.
 */
#include "game/core/HideScript.hpp"

namespace gb {

void HideScript::Start() { Invoke("HideFun", 2.0f); }

void HideScript::HideFun() { GetGameObject().SetActive(false); }

GB_REGISTER(HideScript).Method(GB_MEMBER(HideFun));

}  // namespace gb
