/*
 * Picks one of two area objects at start from the stored level number; an unset reference is
 * skipped, leaving the other unaffected.
 */
#include "game/missions/AreaCheck.hpp"

#include "engine/services/PlayerPrefs.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

void AreaCheck::Start() {
    const int level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    const bool old = level == 1 || level == 2;
    if (OldArea) OldArea->SetActive(old);
    if (NewArea) NewArea->SetActive(!old);
}

GB_REGISTER(AreaCheck).Field(GB_MEMBER(OldArea)).Field(GB_MEMBER(NewArea));

}  // namespace gb
