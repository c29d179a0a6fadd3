/*
 * Lends a hub bar or the objective counter its caption for as long as this component is enabled.
 * Apply saves the old values before writing its own, and OnDisable writes them back and clears the
 * references, so a later enable starts afresh.
 */
#include "game/core/HudBarSetup.hpp"

#include "engine/core/Debug.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/HudBar.hpp"

namespace gb {

void HudBarSetup::OnEnable() { Apply(); }

// The hub may start after the level's objects: try again once all is there.
void HudBarSetup::Start() { Apply(); }

void HudBarSetup::Apply() {
    // A held reference means the values are already swapped. Without this test the call from Start
    // would save this component's own caption as the old one, and OnDisable could no longer
    // restore the original.
    if (target || counterLabel) return;
    const GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub) return;
    if (bar == Bar::Counter) {
        Transform* label = hub->CountObjectPanel ? hub->CountObjectPanel->GetTransform().Find("Caption") : nullptr;
        Text* text = label ? label->GetGameObject().GetComponent<Text>() : nullptr;
        if (!text) {
            Debug::Warning(GetGameObject().Path() + ": HudBarSetup: the hub's counter has no child \"Caption\" with a text");
            return;
        }
        counterLabel = text;
        savedCaption = text->GetText();
        text->SetText(caption);
        return;
    }
    // Objective is the fallback of this choice; the HudBar is then looked up on the fill image's
    // parent.
    const Ref<Image>& fill = bar == Bar::Park ? hub->filler : bar == Bar::Health ? hub->healthbar : hub->Stonefiller;
    Transform* root = fill ? fill->GetTransform().Parent() : nullptr;
    HudBar* hudBar = root ? root->GetGameObject().GetComponent<HudBar>() : nullptr;
    if (!hudBar) {
        Debug::Warning(GetGameObject().Path() + ": HudBarSetup: the hub's bar has no HudBar on its root");
        return;
    }
    target = hudBar;
    savedCaption = hudBar->caption;
    savedTotal = hudBar->total;
    savedPartial = hudBar->partial;
    hudBar->caption = caption;
    hudBar->total = total;
    hudBar->partial = partial;
}

void HudBarSetup::OnDisable() {
    // Whichever reference Apply left empty is skipped; at most one of the two is set.
    if (Text* text = counterLabel.Get()) text->SetText(savedCaption);
    counterLabel = nullptr;
    if (HudBar* hudBar = target.Get()) {
        hudBar->caption = savedCaption;
        hudBar->total = savedTotal;
        hudBar->partial = savedPartial;
    }
    target = nullptr;
}

GB_REGISTER(HudBarSetup)
    .Field(GB_MEMBER(bar))
    .Field(GB_MEMBER(caption))
    .Field(GB_MEMBER(total))
    .Field(GB_MEMBER(partial));

}  // namespace gb
