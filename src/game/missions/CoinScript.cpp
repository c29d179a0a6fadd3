#include "game/missions/CoinScript.hpp"

#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"

namespace gb {

namespace {
void ShowEffect(GameObject& coin) {
    if (Transform* effect = coin.GetTransform().GetChild(0)) effect->GetGameObject().SetActive(true);
}
}  // namespace

void CoinScript::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("coin")) return;
    GameObject& coin = other.GetGameObject();
    ShowEffect(coin);
    StartSequence(ActiveCointAgain(Ref<GameObject>(&coin)));
}

Sequence CoinScript::ActiveCointAgain(Ref<GameObject> coin) {
    if (GameObject* c = coin.Get()) {
        ShowEffect(*c);
        if (auto* mesh = c->GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
        // Off in the frame of the pick-up, so one coin is taken once.
        if (auto* box = c->GetComponent<BoxCollider>()) box->SetEnabled(false);
    }
    co_await Wait(kRemoveSeconds);
    if (GameObject* c = coin.Get()) Engine::Current().Destroy(*c);
}

GB_REGISTER(CoinScript);

}  // namespace gb
