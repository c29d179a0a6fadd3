/*
 * Swaps the text of the "Caption" child beside the hub's filler for its own while enabled, and
 * restores it on disable. OnEnable and Start both try; a set label marks a swap in force, so the
 * second attempt does nothing after a successful first.
 */
#include "game/core/ParkBarCaption.hpp"

#include "engine/core/Debug.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

void ParkBarCaption::OnEnable() { Apply(); }

// The hub may start after the level's objects: try again once all is there.
void ParkBarCaption::Start() { Apply(); }

void ParkBarCaption::Apply() {
    // Running again after a swap would save the replacement as the original text.
    if (label || caption.empty()) return;
    const GamePlayScript* hub = GamePlayScript::instance.Get();
    const Transform* bar = hub && hub->filler ? hub->filler->GetTransform().Parent() : nullptr;
    if (!bar) return;
    Transform* captionObject = bar->Find("Caption");
    Text* text = captionObject ? captionObject->GetGameObject().GetComponent<Text>() : nullptr;
    if (!text) {
        Debug::Warning(GetGameObject().Path() + ": ParkBarCaption: the park bar " + bar->GetGameObject().Path() +
                       " has no child \"Caption\" with a text");
        return;
    }
    label = text;
    saved = text->GetText();
    text->SetText(caption);
}

void ParkBarCaption::OnDisable() {
    if (label) label->SetText(saved);
    // Lets the next OnEnable swap again and save the text found then.
    label = nullptr;
}

GB_REGISTER(ParkBarCaption).Field(GB_MEMBER(caption));

}  // namespace gb
