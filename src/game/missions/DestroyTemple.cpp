#include "game/missions/DestroyTemple.hpp"

#include "engine/physics/Collider.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void DestroyTemple::OnTriggerEnter(Collider& other) {
    if (other.CompareTag("Player") && TransparentObj) TransparentObj->SetActive(false);
}

void DestroyTemple::CountCollapse() {
    // The hammer's count of broken buildings joins here once the hammer lands.
    if (auto* own = GetComponent<Collider>()) own->SetEnabled(false);
}

GB_REGISTER(DestroyTemple)
    .Base<BreakableStructure>()
    .Field(GB_MEMBER(TransparentObj));

}  // namespace gb
