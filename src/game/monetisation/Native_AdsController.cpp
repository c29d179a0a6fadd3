#include "game/monetisation/Native_AdsController.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace gb {

std::string Native_AdsController::nativeAdsID;
GB_STATIC_RESET([] { Native_AdsController::nativeAdsID.clear(); });

void Native_AdsController::Awake() { adStatus = AdStatus::FirstCall; }

void Native_AdsController::OnEnable() {
    if (nativePanel) nativePanel->SetActive(false);
    if (adStatus != AdStatus::Progress) RequestNativeAd();
}

void Native_AdsController::RequestNativeAd() {
    nativeAd.reset();
    adStatus = AdStatus::Progress;
    // The loader's handlers only store the ad; the panel is filled on the frame loop.
    if (!RemoteSettings::GetBool("MobileAdsReady", true)) {
        adStatus = AdStatus::Failed;
        return;
    }
    nativeAd = NativeAd{"Try the pro machines", "Faster and stronger, in the garage", "SEE THEM"};
    adStatus = AdStatus::Loaded;
    unifiedNativeAdLoaded = true;
}

void Native_AdsController::Update() {
    if (!unifiedNativeAdLoaded) return;
    unifiedNativeAdLoaded = false;
    newNativeAd = nativeAd;
    if (!newNativeAd) return;
    if (headline) headline->SetText(newNativeAd->headline);
    if (mainBodyText) mainBodyText->SetText(newNativeAd->body);
    if (text_btn) {
        text_btn->SetText(newNativeAd->callToAction);
        RegisterCallToAction(text_btn->GetGameObject());
    }
    if (nativePanel) nativePanel->SetActive(true);
}

// The call to action is the button that holds the label; a press is reported like the network's
// own click report, once per press of whichever ad is on display.
void Native_AdsController::RegisterCallToAction(GameObject& label) {
    if (callToActionRegistered) return;
    Transform* parent = label.GetTransform().Parent();
    Button* action = parent ? parent->GetGameObject().GetComponent<Button>() : nullptr;
    if (!action) return;
    callToActionRegistered = true;
    Ref<Native_AdsController> self(this);
    action->AddListener([self] {
        Native_AdsController* c = self.Get();
        if (!c || !c->newNativeAd) return;
        Analytics::Get().LogEvent("NativeAdClicked", Json{{"Headline", c->newNativeAd->headline}});
    });
}

GB_REGISTER(Native_AdsController)
    .Field(GB_MEMBER(nativePanel))
    .Field(GB_MEMBER(headline))
    .Field(GB_MEMBER(mainBodyText))
    .Field(GB_MEMBER(text_btn))
    .Field(GB_MEMBER(adStatus))
    .Field(GB_MEMBER(unifiedNativeAdLoaded))
    .Field(GB_MEMBER(nativeAdsID))
    .Method(GB_MEMBER(RequestNativeAd));

}  // namespace gb
