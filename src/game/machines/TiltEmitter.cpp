/*
 * Turns the object's lean into particle emission. Each frame the lean is measured afresh, pouring
 * time is added up against the load, and the effect is switched only when its state has to change.
 */
#include "game/machines/TiltEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/ParticleSystem.hpp"

namespace gb {

void TiltEmitter::Update() {
    if (!effect) effect = GetGameObject().GetComponent<ParticleSystem>();
    if (!effect) return;
    const Vec3 up = GetTransform().Up();
    const float tilt = glm::degrees(std::acos(std::clamp(up.y / std::max(glm::length(up), 1e-6f), -1.0f, 1.0f)));
    bool loaded = !load || load->IsActiveInHierarchy();
    if (tilt > minTilt && loaded && load && emptySeconds > 0.0f) {
        // The sum survives an interrupted pour: with emptySeconds at 5, tips of 2 s and 3 s
        // together empty the load.
        poured += Time::DeltaTime();
        if (poured >= emptySeconds) {
            load->SetActive(false);
            loaded = false;
            poured = 0.0f;
        }
    }
    const bool pour = tilt > minTilt && loaded;
    if (pour && !effect->IsEmitting()) effect->Play();
    else if (!pour && effect->IsEmitting()) effect->Stop();
}

GB_REGISTER(TiltEmitter).Field(GB_MEMBER(minTilt)).Field(GB_MEMBER(load)).Field(GB_MEMBER(emptySeconds));

}  // namespace gb
