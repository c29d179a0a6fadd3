#include "game/frontend/SceneSwitch_GP.hpp"

#include "engine/services/Analytics.hpp"

namespace gb {

GB_REGISTER(SceneSwitch_GP)
    .Field(GB_MEMBER(time))
    .Field(GB_MEMBER(scene))
    .Method(GB_MEMBER(Switch));

void SceneSwitch_GP::Start() {
    Invoke("Switch", static_cast<float>(time));
    // The progression service of this build is opened with the session; the splash marks the
    // start of a run in its log.
    Analytics::Get().LogEvent("GameStart", Json::object());
}

void SceneSwitch_GP::Switch() { Engine::Current().LoadScene("MainMenu"); }

}  // namespace gb
