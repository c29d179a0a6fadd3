/*
 * Snaps a pipe into its slot by borrowing the marker as a parent, then frees the pipe again before
 * the marker is destroyed.
 */
#include "game/missions/PipeScript.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/ObjectsManager.hpp"

namespace gb {

void PipeScript::OnTriggerEnter(Collider& other) {
    // A pipe set down after the level has ended counts for nothing.
    if (!other.CompareTag("PipePos") || GamePlayScript::GameComplete) return;
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->CheckCount();
    Transform& pipe = GetTransform();
    GameObject& marker = other.GetGameObject();
    // Under the marker, a zero local position and an identity local rotation give exactly the
    // marker's world pose.
    pipe.SetParent(&marker.GetTransform(), true);
    pipe.SetLocalPosition(Vec3(0.0f));
    pipe.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = GetComponent<Rigidbody>()) Engine::Current().Destroy(*body);
    SetEnabled(false);
    // Must come before the marker's destruction, or the pipe would be removed along with its
    // parent.
    pipe.SetParent(nullptr, true);
    if (ObjectsManager* manager = ObjectsManager::instance.Get()) manager->ShowText();
    Engine::Current().Destroy(marker);
}

GB_REGISTER(PipeScript);

}  // namespace gb
