#include "game/machines/ForkLifterPro.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/CraneControls.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

void ForkLifterPro::Start() {
    ParkProgress::Start();
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        hub->HideAllControls();
        ShowGroup(hub->LifterControls, true);
    }
}

void ForkLifterPro::Update() {
    ParkProgress::Update();
    if (!FrontLifter) return;
    Transform& carriage = FrontLifter->GetTransform();
    const float dt = Time::DeltaTime();
    float height = carriage.LocalPosition().y;
    if (SliderHandler::Slider7Val > kDeadZone) height = std::clamp(height + smoothVal * dt, min, max);
    if (SliderHandler::Slider7Val < -kDeadZone) height = std::clamp(height - smoothVal * dt, min, max);
    // The carriage runs straight up the mast: its local x and z are always 0. An unchanged pose
    // is not written again, so the physics does not refit the forks' colliders every frame.
    const Vec3 pose(0.0f, height, 0.0f);
    if (carriage.LocalPosition() != pose) carriage.SetLocalPosition(pose);
}

void ForkLifterPro::OnBarFull(Collider& marker) { SnapOnto(marker); }

GB_REGISTER(ForkLifterPro)
    .Field("FrontLifter", &ForkLifterPro::FrontLifter)
    .Field("smoothVal", &ForkLifterPro::smoothVal)
    .Field("min", &ForkLifterPro::min)
    .Field("max", &ForkLifterPro::max);

}  // namespace gb
