#include "game/frontend/SceneSwitch_GP.hpp"

#include <algorithm>

#include "engine/services/Application.hpp"

namespace gb {

GB_REGISTER(SceneSwitch_GP)
    .Field(GB_MEMBER(time))
    .Field(GB_MEMBER(scene))
    .Method(GB_MEMBER(Switch));

void SceneSwitch_GP::Start() {
    // The progression analytics service of this build is opened with the session, before the
    // first scene, so there is nothing left to start here.
    // The time the platform took to start counts as splash time (a browser's page load).
    Invoke("Switch", std::max(0.0f, static_cast<float>(time) - Application::TakeStartupSeconds()));
}

void SceneSwitch_GP::Switch() { Engine::Current().LoadScene("MainMenu"); }

}  // namespace gb
