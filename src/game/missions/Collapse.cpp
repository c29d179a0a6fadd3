#include "game/missions/Collapse.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace gb {

void LoosenPiece(GameObject& piece) {
    piece.tag = "Untagged";
    if (auto* body = piece.GetComponent<Rigidbody>()) {
        body->SetKinematic(false);
        body->SetConstraints(RigidbodyConstraints::None);
    }
}

void CollapseChildren(GameObject& structure, float minDelay, float maxDelay,
                      const std::function<void(GameObject&)>& perChild) {
    for (Transform* child : structure.GetTransform().Children()) {
        GameObject& piece = child->GetGameObject();
        LoosenPiece(piece);
        if (perChild) perChild(piece);
        Engine::Current().Destroy(piece, Random::Range(minDelay, maxDelay));
    }
}

}  // namespace gb
