/*
 * Plays a short meeting scene as a chain of gates in Update: walk, greeting, camera settling,
 * panel. Update returns early until the worker stands at the target, so the later steps wait for
 * the arrival. ActiveNext then starts a timed sequence that ends the scene, gives back driving and
 * reports the win to the hub.
 */
#include "game/machines/WorkerScript.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/media/Animator.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/SceneHelpers.hpp"

namespace gb {

namespace {

// World positions pass through matrices, so "arrived" allows a rounding error far below what
// a player could see.
constexpr float kArrivedSq = 1e-8f;

// Compares squared lengths, so the 1e-8 limit means a distance of 0.0001 units.
bool Reached(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) <= kArrivedSq;
}

// The absolute dot product treats q and -q as the same rotation, and the cap at 1 keeps acos in
// its domain. With 90 degrees left and a 7 degree limit, slerp goes 7/90 of the way; a remainder
// within the limit lands exactly on the goal.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(cosHalf));
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, maxDegrees / angle));
}

void SetGreeting(const Ref<Animator>& animator, const char* parameter) {
    if (animator) animator->SetBool(parameter, true);
}

}  // namespace

void WorkerScript::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->HideCarControls();
}

void WorkerScript::Update() {
    if (!target) return;
    const float dt = Time::DeltaTime();
    Transform& self = GetTransform();
    if (moveToPos) {
        self.SetPosition(math::MoveTowards(self.Position(), target->GetTransform().Position(), kWalkSpeed * dt));
        if (Cam && CamTarget) {
            Transform& cam = Cam->GetTransform();
            cam.SetPosition(math::MoveTowards(cam.Position(), CamTarget->GetTransform().Position(), speed * dt));
        }
    }
    if (!Reached(self.Position(), target->GetTransform().Position())) return;
    // Runs on every frame after arrival, so the camera keeps settling.
    moveToPos = false;
    SetGreeting(W_Anim, "salam");
    SetGreeting(C_Anim, "salam");
    if (!Cam || !CamTrans) return;
    Transform& cam = Cam->GetTransform();
    const Transform& shot = CamTrans->GetTransform();
    cam.SetPosition(math::MoveTowards(cam.Position(), shot.Position(), kShotSpeed * dt));
    cam.SetRotation(RotateTowards(cam.Rotation(), shot.Rotation(), kShotTurn * dt));
    // Only the position is tested, so the camera may still be turning when the panel appears.
    if (!panelShown && Reached(cam.Position(), shot.Position())) {
        panelShown = true;
        SetShown(Panel, true);
    }
}

void WorkerScript::ActiveNext() {
    // A second press while the car is being handed back would win the level twice.
    if (handingOver) return;
    handingOver = true;
    StartSequence(ActiveCar());
}

// The blank panel covers the view from 2 s to 4 s after the press; the scene camera goes off at 3
// s, behind it, so the switch is not seen.
Sequence WorkerScript::ActiveCar() {
    SetGreeting(W_Anim, "salam1");
    SetGreeting(C_Anim, "salam1");
    co_await Wait(2.0f);
    SetShown(EmptyPanel, true);
    co_await Wait(1.0f);
    SetShown(Cam, false);
    if (rDrive) rDrive->SetEnabled(true);
    co_await Wait(1.0f);
    SetShown(EmptyPanel, false);
    // The level may have ended during the 4 s of waiting, so the flag is read here and not at the
    // press.
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && !GamePlayScript::GameComplete) hub->ShowGameComplete();
}

GB_REGISTER(WorkerScript)
    .Field(GB_MEMBER(target))
    .Field(GB_MEMBER(CamTarget))
    .Field(GB_MEMBER(moveToPos))
    .Field(GB_MEMBER(W_Anim))
    .Field(GB_MEMBER(C_Anim))
    .Field(GB_MEMBER(Panel))
    .Field(GB_MEMBER(CamTrans))
    .Field(GB_MEMBER(Cam))
    .Field(GB_MEMBER(speed))
    .Field(GB_MEMBER(rDrive))
    .Field(GB_MEMBER(EmptyPanel))
    .Method(GB_MEMBER(ActiveNext));

}  // namespace gb
