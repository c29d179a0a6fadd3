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
        // The drawn disc may sit on the coin or below it (a turning disc over a still trigger).
        for (auto* mesh : c->GetComponentsInChildren<MeshRenderer>(true)) mesh->SetEnabled(false);
        // Off in the frame of the pick-up, so one coin is taken once.
        if (auto* box = c->GetComponent<BoxCollider>()) box->SetEnabled(false);
    }
    co_await Wait(kRemoveSeconds);
    if (GameObject* c = coin.Get()) Engine::Current().Destroy(*c);
}

GB_REGISTER(CoinScript);

}  // namespace gb
