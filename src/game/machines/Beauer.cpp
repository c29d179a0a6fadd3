/*
 * Runs the rig in two stages: parking through the base class's bar, then drilling with the two
 * sliders. A full bar starts a delayed routine that poses and freezes the rig and shows the first
 * tutorial hand; raising the mast fully swaps it for the second. The drill button toggles a static
 * flag that the spin and the sound follow.
 */
#include "game/machines/Beauer.hpp"

#include <algorithm>

#include "engine/core/StaticState.hpp"
#include "engine/core/Time.hpp"
#include "engine/media/Spin.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

Ref<Beauer> Beauer::instance;
bool Beauer::isDrilling = false;
GB_STATIC_RESET([] {
    Beauer::instance = nullptr;
    Beauer::isDrilling = false;
});

namespace {

// Pitch read from the engine lies in [0, 360); the rig works in (−180, 180].
float SignedPitch(float pitch) { return pitch > 180.0f ? pitch - 360.0f : pitch; }

}  // namespace

void Beauer::Start() {
    ParkProgress::Start();
    instance = this;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
        // Hiding comes first, because the truck controls are to be the ones left visible.
        hub->HideAllControls();
        SetShown(hub->TruckControls, true);
    }
    ac1 = false;
}

void Beauer::Update() {
    ParkProgress::Update();
    const float dt = Time::DeltaTime();
    // A positive slider 1 lowers the pitch towards -80, which raises the mast. The full 80 degrees
    // take about 2.7 seconds at 30 degrees per second.
    if (SliderHandler::Slider1Val > kDeadZone) MoveMast(-kMastSpeed * dt);
    if (SliderHandler::Slider1Val < -kDeadZone) MoveMast(kMastSpeed * dt);
    if (SliderHandler::Slider2Val > kDeadZone) MoveHead(smoothVal * dt);
    if (SliderHandler::Slider2Val < -kDeadZone) MoveHead(-smoothVal * dt);
}

void Beauer::MoveMast(float degrees) {
    if (!truckBackSide) return;
    Transform& mast = truckBackSide->GetTransform();
    const Vec3 euler = mast.EulerAngles();
    // The signed form is needed for the clamp: a raw reading of 350 would be cut to 0 and drop the
    // mast flat, whereas -10 lies inside the limits.
    const float pitch = std::clamp(SignedPitch(euler.x) + degrees, kMastMin, kMastMax);
    mast.SetEulerAngles(Vec3(pitch, euler.y, euler.z));
    // The hand moves on to the drill-head slider the first time the mast stands upright.
    if (pitch == kMastMin && !ac1) {
        ac1 = true;
        if (GamePlayScript* hub = GamePlayScript::instance.Get()) {
            SetShown(hub->BeuerTutorialhand1, false);
            SetShown(hub->BeuerTutorialhand2, true);
        }
    }
}

void Beauer::MoveHead(float units) {
    if (!Ramba) return;
    Transform& head = Ramba->GetTransform();
    Vec3 local = head.LocalPosition();
    // `min` must not exceed `max`, as clamp requires. With both at their default of 0 the head is
    // held at local z 0.
    local.z = std::clamp(local.z + units, min, max);
    head.SetLocalPosition(local);
}

void Beauer::OnBarFull(Collider& marker) {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) SetShown(hub->FadePanel, true);
    // Started on every step while the bar is full; the runs that overlap in the first second
    // all end in the same pose.
    StartSequence(ParkRoutine(&marker.GetGameObject()));
}

// The marker is taken by value so that the coroutine keeps its own reference across the wait.
Sequence Beauer::ParkRoutine(Ref<GameObject> marker) {
    // The fade panel is already shown, so this second gives it time before the rig jumps to its
    // pose.
    co_await Wait(1.0f);
    SetShown(digPoint, true);
    SetShown(marker, false);
    if (const GameObject* pose = drillingPose.Get()) {
        GetTransform().SetPositionAndRotation(pose->GetTransform().Position(), pose->GetTransform().Rotation());
    } else {
        // The fallback mixes spaces: the position is in world space, but the angles are relative
        // to the rig's parent.
        GetTransform().SetPosition(targetPos);
        GetTransform().SetLocalEulerAngles(targetRotation);
    }
    if (Image* bar = filler.Get()) {
        bar->SetFillAmount(0.0f);
        bar->GetGameObject().SetActive(false);
    }
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) SetShown(hub->CarControls, false);
    // Freezing comes after the pose is set, so the rig is held where it will drill.
    Freeze();
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) SetShown(hub->BeuerTutorialhand1, true);
}

void Beauer::OilDrill() {
    isDrilling = !isDrilling;
    if (anim) anim->SetEnabled(isDrilling);
    SetDrillSound(isDrilling);
}

// `isDrilling` keeps its value here, so code reading the flag cannot tell from it that the drill
// was stopped this way.
void Beauer::StopDrilling() {
    if (anim) anim->SetEnabled(false);
    SetDrillSound(false);
}

GB_REGISTER(Beauer)
    .Field(GB_MEMBER(truckBackSide))
    .Field(GB_MEMBER(Ramba))
    .Field(GB_MEMBER(min))
    .Field(GB_MEMBER(max))
    .Field(GB_MEMBER(smoothVal))
    .Field(GB_MEMBER(anim))
    .Field(GB_MEMBER(targetPos))
    .Field(GB_MEMBER(targetRotation))
    .Field(GB_MEMBER(drillingPose))
    .Field(GB_MEMBER(digPoint))
    .Method(GB_MEMBER(OilDrill))
    .Method(GB_MEMBER(StopDrilling));

}  // namespace gb
