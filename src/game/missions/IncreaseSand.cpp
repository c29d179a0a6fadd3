#include "game/missions/IncreaseSand.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "game/missions/SandFillerScript.hpp"

namespace gb {

void IncreaseSand::Start() {
    if (Transform* child = GetTransform().GetChild(0)) mound = &child->GetGameObject();
    box = GetComponent<BoxCollider>();
}

void IncreaseSand::OnTriggerEnter(Collider& other) {
    // Each spot is one share of the site: a second load on the same spot counts nothing, or a
    // few spots dumped twice would finish a site that is half bare.
    if (!other.CompareTag("Dest") || counted) return;
    counted = true;
    if (SandFillerScript* counter = SandFillerScript::Instance.Get()) counter->FillingSand();
    StartSequence(Rise());
}

Sequence IncreaseSand::Rise() {
    while (mound) {
        Transform& t = mound->GetTransform();
        Vec3 p = t.LocalPosition();
        if (p.y >= targetValue) {
            co_await NextFrame();
            co_return;
        }
        p.y += kRiseRate * Time::DeltaTime();
        t.SetLocalPosition(p);
        if (p.y >= targetValue && box) box->SetEnabled(false);
        co_await Wait(0.01f);
    }
}

GB_REGISTER(IncreaseSand).Field(GB_MEMBER(targetValue));

}  // namespace gb
