#include "game/missions/WallRaise.hpp"

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void WallRaise::Start() {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    filler = hub->Stonefiller;
    hub->TotalCount = Goal();
    if (hub->TotalobjectsCounterText) hub->TotalobjectsCounterText->SetText(GoalLabel(Goal()));
    if (hub->CountObjectPanel) hub->CountObjectPanel->SetActive(true);
}

void WallRaise::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("bucket") || built || !child) return;
    Transform& body = child->GetTransform();
    Vec3 p = body.LocalPosition();
    if (p.y <= 0.0f) {
        p.y += kRiseRate * Time::DeltaTime();
        body.SetLocalPosition(p);
    }
    if (p.y < kBuiltHeight) return;
    built = true;
    if (auto* box = GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->CheckCount();
    if (Transform* first = GetTransform().GetChild(0); first && first != &body) Engine::Current().Destroy(first->GetGameObject());
    // The finished wall stays where it stands, beside the hidden form: with the form's parent
    // (the site), so it goes with its site when that is built again.
    body.SetParent(GetTransform().Parent(), true);
    if (Transform* load = other.GetTransform().GetChild(0)) load->GetGameObject().SetActive(false);
    GetGameObject().SetActive(false);
}

GB_REGISTER(WallRaise).Field(GB_MEMBER(child));

}  // namespace gb
