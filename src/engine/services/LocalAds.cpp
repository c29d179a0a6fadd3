/*
 * Shows a home-made full-screen ad by building its UI in code: a canvas with a shade, a band,
 * labels and a close button. Show then hands the callback and timings to a LocalAdPanel on the
 * root object, stops game time and returns; the panel later ends the ad and reports. The service
 * itself keeps only its settings and a counter that rotates the promotions.
 */
#include "engine/services/LocalAds.hpp"

#include <limits>

#include "engine/core/Time.hpp"
#include "engine/services/LocalAdPanel.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace gb {
namespace {

Text& Label(Engine& engine, Transform& parent, const char* name, std::string text, int fontSize, Vec2 centre, Vec2 size) {
    GameObject& object = engine.CreateObject(name, &parent);
    RectTransform::AddCentred(object, centre, size);
    auto* label = object.AddComponent<Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    return *label;
}

}  // namespace

LocalAds::LocalAds() = default;
LocalAds::LocalAds(Settings s) : settings(std::move(s)) {}

// Without a current engine there is nowhere to create the panel's objects. The format makes no
// difference.
bool LocalAds::IsReady(AdFormat) { return settings.ready && Engine::HasCurrent(); }

void LocalAds::Show(AdFormat format, std::function<void(AdResult)> done) {
    if (!IsReady(format)) {
        if (done) done(AdResult::Failed);
        return;
    }
    Engine& engine = Engine::Current();
    GameObject& root = engine.CreateObject(kPanelName);
    // Keeps the ad alive across a scene load, so that its callback and the time scale are not lost
    // with the scene.
    engine.DontDestroyOnLoad(root);
    // Sorts above canvases of lower order, with one value left free above it.
    root.AddComponent<Canvas>()->sortingOrder = std::numeric_limits<int>::max() - 1;
    Transform& t = root.GetTransform();

    GameObject& shade = engine.CreateObject("Shade", &t);
    RectTransform& full = RectTransform::AddCentred(shade, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Anchors at opposite corners with a zero size stretch the shade over the whole canvas,
    // whatever its resolution.
    full.anchorMin = {0.0f, 0.0f};
    full.anchorMax = {1.0f, 1.0f};
    shade.AddComponent<Image>()->color = {0.05f, 0.07f, 0.1f, 1.0f};  // covers and catches everything under it

    GameObject& band = engine.CreateObject("Band", &t);
    RectTransform::AddCentred(band, {0.0f, 40.0f}, {1280.0f, 260.0f});
    band.AddComponent<Image>()->color = {0.85f, 0.55f, 0.1f, 1.0f};
    Label(engine, t, "Title", format == AdFormat::Rewarded ? "GROUNDBREAK VIDEO" : "GROUNDBREAK", 54, {0.0f, 110.0f},
          {1100.0f, 80.0f})
        .bold = true;
    std::vector<std::string> here = settings.promotionsHere ? settings.promotionsHere() : std::vector<std::string>();
    // Promotions for the current place win; the general list serves when there are none.
    const std::vector<std::string>& promotions = here.empty() ? settings.promotions : here;
    // The counter moves on with each ad that has a promotion: three entries give 0, 1, 2, then 0
    // again. It is shared by both lists, and the empty check also avoids a modulo by zero.
    const std::string promotion = promotions.empty() ? "" : promotions[shown++ % promotions.size()];
    Label(engine, t, "Promotion", promotion, 28, {0.0f, 10.0f}, {1100.0f, 80.0f});
    Text& countdown = Label(engine, t, "Countdown", "", 24, {0.0f, -200.0f}, {600.0f, 40.0f});

    GameObject& close = engine.CreateObject("Close", &t);
    RectTransform& corner = RectTransform::AddCentred(close, {-90.0f, -50.0f}, {150.0f, 56.0f});
    // Both anchors sit in the top right corner, so the offset of (-90, -50) keeps the button
    // inside the screen.
    corner.anchorMin = corner.anchorMax = {1.0f, 1.0f};
    close.AddComponent<Image>()->color = {0.32f, 0.36f, 0.42f, 1.0f};
    auto* button = close.AddComponent<Button>();
    Label(engine, close.GetTransform(), "Caption", format == AdFormat::Rewarded ? "SKIP" : "CLOSE", 22, {0.0f, 0.0f},
          {150.0f, 56.0f});

    auto* panel = root.AddComponent<LocalAdPanel>();
    panel->seconds = settings.videoSeconds;
    // A rewarded ad can be skipped from the start, at the price of a Skipped result; an
    // interstitial holds its button back for the set time.
    panel->closableAfter = format == AdFormat::Interstitial ? settings.interstitialClosableAfter : 0.0f;
    // Must be read before the scale is set to 0 below, or End would restore 0 and leave the game
    // frozen.
    panel->pausedTimeScale = Time::TimeScale();
    panel->countdown = &countdown;
    panel->closeButton = button;
    panel->done = std::move(done);
    // The raw pointer is enough because button and panel sit under the same root, which End
    // destroys as a whole.
    button->AddListener([panel] { panel->Close(); });
    // Sets the right state at once, before the panel's first Update does so.
    button->SetInteractable(panel->closableAfter <= 0.0f);
    // Stops scaled time behind the ad; the panel counts unscaled time and so keeps running.
    Time::SetTimeScale(0.0f);
}

}  // namespace gb
