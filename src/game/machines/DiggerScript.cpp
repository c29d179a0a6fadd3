#include "game/machines/DiggerScript.hpp"

#include <algorithm>

#include "engine/core/StaticState.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

Ref<DiggerScript> DiggerScript::instance;

GB_STATIC_RESET([] { DiggerScript::instance = nullptr; });

namespace {
/// Pitches `part` against the channel: a positive channel lowers the angle (lifts the part), a
/// negative one raises it; any deflection then brings the angle within [low, high]. An idle
/// channel leaves the part as it stands.
void MovePart(GameObject* part, float channel, float low, float high) {
    if (!part || channel == 0.0f) return;
    Transform& t = part->GetTransform();
    float a = t.LocalEulerAngles().x;
    if (a > 180.0f) a -= 360.0f;
    const float step = DiggerScript::kPartRate * Time::DeltaTime();
    a += channel > 0.0f ? -step : step;
    t.SetLocalEulerAngles(Vec3(std::clamp(a, low, high), 0.0f, 0.0f));
}
}  // namespace

void DiggerScript::Start() {
    instance = this;
    ParkProgress::Start();
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        hub->HideAllControls();
        SetShown(hub->DiggerControls, true);
    }
}

void DiggerScript::Update() {
    ParkProgress::Update();
    MovePart(truckBackSide.Get(), SliderHandler::Slider8Val, boommin, boommax);
    MovePart(TruckGate.Get(), SliderHandler::Slider9Val, min, max);
}

void DiggerScript::OnTriggerStay(Collider& other) {
    if (other.CompareTag("diggerComplete") && !isdiggerComplete) {
        if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowGameComplete();
        isdiggerComplete = true;
    }
    ParkProgress::OnTriggerStay(other);
}

void DiggerScript::OnBarFull(Collider& marker) { SnapOnto(marker); }

GB_REGISTER(DiggerScript)
    .Field(GB_MEMBER(truckBackSide))
    .Field(GB_MEMBER(TruckGate))
    .Field(GB_MEMBER(min))
    .Field(GB_MEMBER(max))
    .Field(GB_MEMBER(boommin))
    .Field(GB_MEMBER(boommax));

}  // namespace gb
