/*
 * Runs parking and bed movement side by side each frame, then picks one of three endings when the
 * park bar fills: tip the load and win later, activate the next object, or win at once. The flags
 * rotateback and handedOver record that an ending has been chosen, which keeps further marker
 * contacts from choosing again. While tipping, Update moves the bed itself and ignores the
 * sliders.
 */
#include "game/machines/TuckScript.hpp"

#include "engine/media/Animator.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void TuckScript::Start() {
    ParkProgress::Start();
    min = -90.0f;
    max = 0.0f;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->HideAllControls();
    rotateback = false;
}

void TuckScript::Update() {
    ParkProgress::Update();
    if (rotateback) {
        // This is the inherited bed rate in degrees, not kParkRate; the two parts get equal and
        // opposite steps.
        const float step = kRate * Time::DeltaTime();
        MoveParts(-step, step);
    } else {
        FollowSliders();
    }
}

void TuckScript::OnBarFull(Collider& marker) {
    // Several colliders of the truck can stay in the marker in one step; it acts once.
    if (rotateback || handedOver) return;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    GameObject& spot = marker.GetGameObject();
    // This ending leaves the component enabled, since Update must keep running to raise the bed.
    // The other endings disable it.
    if (dropSand) {
        rotateback = true;
        if (hub && hub->Controls) hub->Controls->SetActive(false);
        Freeze();
        spot.SetActive(false);
        filler->SetFillAmount(0.0f);
        StopDriving();
        if (Sandanim) Sandanim->SetEnabled(true);
        if (Sandparti) Sandparti->SetActive(true);
        // The call is made by name, so gameComplete has to stay registered below under the same
        // spelling.
        Invoke("gameComplete", kTipSeconds);
        return;
    }
    handedOver = true;
    Freeze();
    spot.SetActive(false);
    filler->SetFillAmount(0.0f);
    if (!SecondObj) {
        SetEnabled(false);
        if (hub && !GamePlayScript::GameComplete) hub->ShowGameComplete();
        return;
    }
    Transform& t = GetTransform();
    const Transform& m = marker.GetTransform();
    // Snaps the truck to the marker's x, z and rotation but keeps its own height: a truck at y 1.2
    // and a marker at (5, 0, 8) give (5, 1.2, 8).
    t.SetPositionAndRotation(Vec3(m.Position().x, t.Position().y, m.Position().z), m.Rotation());
    StopDriving();
    SecondObj->SetActive(true);
    SetEnabled(false);
}

void TuckScript::gameComplete() {
    if (Sandparti) Sandparti->SetActive(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && !GamePlayScript::GameComplete) hub->ShowGameComplete();
}

GB_REGISTER(TuckScript)
    .Base<DumpTruckBed>()
    .Field(GB_MEMBER(SecondObj))
    .Field(GB_MEMBER(dropSand))
    .Field(GB_MEMBER(Sandparti))
    .Field(GB_MEMBER(Sandanim))
    .Method(GB_MEMBER(gameComplete));

}  // namespace gb
