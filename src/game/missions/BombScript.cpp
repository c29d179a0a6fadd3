/*
 * Swaps two objects on request, skipping either one that is not set.
 */
#include "game/missions/BombScript.hpp"

namespace gb {

void BombScript::ActiveBomb() {
    if (Bomb) Bomb->SetActive(true);
    if (Point) Point->SetActive(false);
}

GB_REGISTER(BombScript).Field(GB_MEMBER(Bomb)).Field(GB_MEMBER(Point)).Method(GB_MEMBER(ActiveBomb));

}  // namespace gb
