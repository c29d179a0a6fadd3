#include "game/missions/SandFillerScript.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GamePlayScript.hpp"

namespace gb {

Ref<SandFillerScript> SandFillerScript::Instance;

GB_STATIC_RESET([] { SandFillerScript::Instance = nullptr; });

void SandFillerScript::Awake() { Instance = this; }

void SandFillerScript::Start() {
    Instance = this;
    // The site's progress is a bar of its own: the dump truck's park progress, which rises and
    // drains at each spot, keeps the park bar.
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) filler = hub->Stonefiller;
    fillingsand = 0;
}

void SandFillerScript::FillingSand() {
    ++fillingsand;
    GamePlayScript* hub = GamePlayScript::instance.Get();
    Image* bar = filler.Get();
    if (!bar) return;
    bar->SetFillAmount(bar->GetFillAmount() + 1.0f / totalVal);
    // Shares of some spot counts (12 of them, say) sum to just under 1 in single precision;
    // the last spot fills the bar, or the site could never be finished.
    const bool last = static_cast<float>(fillingsand) >= totalVal;
    if (last) bar->SetFillAmount(1.0f);
    if (!hub) return;
    if (hub->StoneFillerBg) hub->StoneFillerBg->SetActive(true);
    if ((bar->GetFillAmount() == 1.0f || last) && !GamePlayScript::GameComplete) hub->ShowGameComplete();
}

GB_REGISTER(SandFillerScript).Field(GB_MEMBER(totalVal)).Method(GB_MEMBER(FillingSand));

}  // namespace gb
