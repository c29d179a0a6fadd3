/*
 * Writes the zone's title in capitals on its sign when the zone wakes; a zone without a sign or
 * letters is left alone.
 */
#include "game/missions/FreeZone.hpp"

#include <algorithm>
#include <cctype>

#include "engine/media/BlockText.hpp"

namespace gb {

void FreeZone::Awake() {
    Transform* board = GetTransform().Find("Sign/Text");
    BlockText* letters = board ? board->GetGameObject().GetComponent<BlockText>() : nullptr;
    if (!letters) return;
    std::string upper = title;
    // Works byte by byte; the unsigned char parameter matters because toupper is undefined for
    // negative values other than EOF.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    letters->SetText(upper);
}

GB_REGISTER(FreeZone)
    .Field(GB_MEMBER(title))
    .Field(GB_MEMBER(machine))
    .Field(GB_MEMBER(start))
    .Field(GB_MEMBER(controls))
    .Field(GB_MEMBER(prefab))
    .Field(GB_MEMBER(shownWhileDriven))
    .Field(GB_MEMBER(barCaption));

}  // namespace gb
