#include "game/missions/DescreaseSand.hpp"

#include "engine/physics/Collider.hpp"
#include "game/machines/RoadRollerScript.hpp"

namespace gb {

void DescreaseSand::Start() {
    if (Transform* first = GetTransform().GetChild(0)) heap = &first->GetGameObject();
    if (Transform* second = GetTransform().GetChild(1)) ground = &second->GetGameObject();
}

void DescreaseSand::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Roller")) return;
    // Every pass settles the heap further, but a spot is one patch of the site: only its first
    // pass counts, or rolling one heap over and over would finish the level.
    if (!counted) {
        counted = true;
        if (RoadRollerScript* roller = RoadRollerScript::Instance.Get()) roller->FillingSand();
    }
    StartSequence(Settle());
}

Sequence DescreaseSand::Settle() {
    while (heap) {
        Transform& h = heap->GetTransform();
        Vec3 hp = h.LocalPosition();
        if (hp.y <= kHeapDown) break;
        hp.y -= kHeapRate * Time::DeltaTime();
        h.SetLocalPosition(hp);
        if (ground) {
            Transform& g = ground->GetTransform();
            Vec3 gp = g.LocalPosition();
            if (gp.y < kGroundUp) {
                gp.y += kGroundRate * Time::DeltaTime();
                g.SetLocalPosition(gp);
            }
        }
        co_await NextFrame();
    }
    Engine::Current().Destroy(*this);
}

GB_REGISTER(DescreaseSand);

}  // namespace gb
