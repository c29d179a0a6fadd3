#include "game/missions/Collapse.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace gb {

void LoosenPiece(GameObject& piece) {
    piece.tag = "Untagged";
    auto* body = piece.GetComponent<Rigidbody>();
    if (!body) {
        // A piece may stand as a plain collider until it breaks: a structure of many pieces then
        // costs the physics nothing while it stands.
        body = piece.AddComponent<Rigidbody>();
        body->SetMass(kLoosePieceMass);
    }
    body->SetKinematic(false);
    body->SetConstraints(RigidbodyConstraints::None);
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
