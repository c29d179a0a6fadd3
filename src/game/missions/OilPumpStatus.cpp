/*
 * Reads the stored level once, at start, and only reveals pumps; the two tests are independent, so
 * level 30 passes both.
 */
#include "game/missions/OilPumpStatus.hpp"

#include "engine/services/PlayerPrefs.hpp"
#include "game/core/SceneHelpers.hpp"
#include "game/core/StoredKeys.hpp"

namespace gb {

void OilPumpStatus::Start() {
    const int level = PlayerPrefs::GetInt(StoredKeys::kCurrentLevel);
    if (level >= kFirstPumpLevel) SetShown(OilPump, true);
    if (level >= kSecondPumpLevel) SetShown(Oilpump2, true);
}

GB_REGISTER(OilPumpStatus).Field(GB_MEMBER(OilPump)).Field(GB_MEMBER(Oilpump2));

}  // namespace gb
