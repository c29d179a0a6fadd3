/*
 * Rewards moving a bucket through the mud, not just holding it there. Entering makes a fresh trail
 * copy, each step inside drags that copy along and may add to the bar, and leaving stops the
 * effects but keeps the progress. From an empty bar about 2500 qualifying steps are needed.
 */
#include "game/missions/MudScript.hpp"

#include "engine/media/ParticleSystem.hpp"
#include "engine/media/TrailRenderer.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

namespace {
constexpr float kTrailLift = 0.03f;  // trail height over the mud area, units
}  // namespace

void MudScript::Start() {
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->Stonefiller;
}

void MudScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("bucket") || !trailObj) return;
    GameObject* trail = Engine::Current().Instantiate(*trailObj);
    if (!trail) return;
    trail->SetActive(true);
    // Replaces the reference to the last visit's trail, which stays in the scene as a finished
    // track.
    currentTrail = trail;
}

void MudScript::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("bucket")) return;
    if (currentTrail) {
        const Vec3 bucket = other.GetTransform().Position();
        // The trail follows the bucket across the ground but keeps the area's height, however high
        // the bucket is lifted.
        currentTrail->GetTransform().SetPosition(Vec3(bucket.x, GetTransform().Position().y + kTrailLift, bucket.z));
        SetEmitting(true);
    }
    if (particles && !particles->IsEmitting()) particles->Play();
    Image* bar = filler.Get();
    // Without a body set on the area, the body that carries the bucket counts.
    Rigidbody* body = rb ? rb.Get() : other.GetAttachedRigidbody();
    // Speed counts in any direction: a velocity of (1, 0, 1) is about 1.41 and works, while 0.9
    // along one axis adds nothing.
    if (!bar || !body || glm::length(body->Velocity()) <= kWorkingSpeed) return;
    bar->SetFillAmount(bar->GetFillAmount() + kStep);
    if (bar->GetFillAmount() != 1.0f || complete) return;
    // Set even if the level has already ended another way; only the win call depends on
    // GameComplete.
    complete = true;
    if (GamePlayScript* hub = GamePlayScript::instance.Get(); hub && !GamePlayScript::GameComplete) hub->ShowGameComplete();
}

void MudScript::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("bucket")) return;
    SetEmitting(false);
    if (particles) particles->Stop();
}

void MudScript::SetEmitting(bool emitting) {
    if (!currentTrail) return;
    if (auto* trail = currentTrail->GetComponent<TrailRenderer>()) trail->emitting = emitting;
}

GB_REGISTER(MudScript)
    .Field(GB_MEMBER(trailObj))
    .Field(GB_MEMBER(rb))
    .Field(GB_MEMBER(particles));

}  // namespace gb
