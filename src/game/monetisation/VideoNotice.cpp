/*
 * Builds a small notice from code, as a canvas holding a tinted strip with a text label, and lets
 * it time itself out. The VideoNotice component sits on the root object, so destroying that object
 * in Update ends the whole notice.
 */
#include "game/monetisation/VideoNotice.hpp"

#include <limits>

#include "engine/core/Reflection.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace gb {

void VideoNotice::Show(const std::string& text) {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    // The old notice is looked up before the new root exists, since both carry the same name and a
    // later search could find the new one.
    if (GameObject* old = engine.Find(kObjectName)) engine.Destroy(*old);
    GameObject& root = engine.CreateObject(kObjectName);
    root.AddComponent<Canvas>()->sortingOrder = std::numeric_limits<int>::max() - 2;
    root.AddComponent<VideoNotice>();
    GameObject& strip = engine.CreateObject("Text", &root.GetTransform());
    auto* rect = strip.AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {620.0f, 64.0f};
    strip.AddComponent<Image>()->color = {0.07f, 0.09f, 0.13f, 0.9f};
    GameObject& line = engine.CreateObject("Label", &strip.GetTransform());
    auto* lineRect = line.AddComponent<RectTransform>();
    lineRect->sizeDelta = {620.0f, 64.0f};
    auto* label = line.AddComponent<Text>();
    label->SetText(text);
    label->fontSize = 26;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

void VideoNotice::Update() {
    // The full frame time is added, so a single frame of 2.5 seconds or more ends the notice at
    // once.
    shownFor += Time::UnscaledDeltaTime();
    if (shownFor >= kSeconds) Engine::Current().Destroy(GetGameObject());
}

GB_REGISTER(VideoNotice);

}  // namespace gb
