/*
 * Compares the cash balance with the extra-time price each time the panel is enabled and shows the
 * matching button; a balance equal to the price counts as enough.
 */
#include "game/core/TimeUpScript.hpp"

#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void TimeUpScript::OnEnable() {
    const bool affordable = DatabaseManager::GetCash() >= GamePlayScript::kExtraTimePrice;
    if (VideoBtn) VideoBtn->SetActive(!affordable);
    if (CashBtn) CashBtn->SetActive(affordable);
}

GB_REGISTER(TimeUpScript).Field(GB_MEMBER(CashBtn)).Field(GB_MEMBER(VideoBtn));

}  // namespace gb
