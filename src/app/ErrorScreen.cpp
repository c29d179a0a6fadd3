/*
 * Builds a full-screen error page from ordinary UI objects in the running engine. Show creates a
 * canvas, a dark backdrop, the texts and one or two buttons, and hands the caller's callbacks to
 * the buttons as listeners. It decides nothing itself about what happens after a press.
 */
#include "app/ErrorScreen.hpp"

#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace gb {
namespace {

Text& Label(Engine& engine, Transform& parent, const char* name, std::string text, int fontSize, Vec2 centre,
            Vec2 size, TextAnchor alignment) {
    GameObject& object = engine.CreateObject(name, &parent);
    RectTransform::AddCentred(object, centre, size);
    auto* label = object.AddComponent<Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = {1.0f, 1.0f, 1.0f, 1.0f};
    return *label;
}

// The caption is a child of the button, centred on it and of the same size.
void AddButton(Engine& engine, Transform& parent, const char* name, const char* caption, Vec2 centre,
               std::function<void()> onPress) {
    GameObject& object = engine.CreateObject(name, &parent);
    RectTransform::AddCentred(object, centre, {220.0f, 56.0f});
    object.AddComponent<Image>()->color = {0.85f, 0.55f, 0.1f, 1.0f};
    object.AddComponent<Button>()->AddListener(std::move(onPress));
    Label(engine, object.GetTransform(), "Caption", caption, 24, {0.0f, 0.0f}, {220.0f, 56.0f}, TextAnchor::MiddleCenter)
        .bold = true;
}

}  // namespace

void ErrorScreen::Show(Engine& engine, const std::string& message, std::function<void()> back,
                       std::function<void()> quit) {
    GameObject& root = engine.CreateObject(kObjectName);
    auto* canvas = root.AddComponent<Canvas>();
    // The highest possible order, to put this canvas above others.
    canvas->sortingOrder = std::numeric_limits<int>::max();
    Transform& t = root.GetTransform();

    GameObject& shade = engine.CreateObject("Shade", &t);
    // With the anchors stretched to the parent's corners below, a size of zero means no margin, so
    // the shade fills the canvas.
    RectTransform& full = RectTransform::AddCentred(shade, {0.0f, 0.0f}, {0.0f, 0.0f});
    full.anchorMin = {0.0f, 0.0f};
    full.anchorMax = {1.0f, 1.0f};
    shade.AddComponent<Image>()->color = {0.08f, 0.08f, 0.1f, 0.96f};  // catches every click

    Label(engine, t, "Title", "The game content could not be loaded", 36, {0.0f, 220.0f}, {1100.0f, 60.0f},
          TextAnchor::MiddleCenter)
        .bold = true;
    Label(engine, t, "Message", message, 20, {0.0f, 20.0f}, {1100.0f, 300.0f}, TextAnchor::UpperLeft);
    // Taken before `back` is moved from, because the Quit button's place depends on it too.
    const bool hasBack = back != nullptr;
    if (hasBack) AddButton(engine, t, "Back", "Main menu", {-140.0f, -240.0f}, std::move(back));
    // Centred when alone. Beside Back, the centres are 280 apart and the buttons 220 wide, which
    // leaves a gap of 60.
    AddButton(engine, t, "Quit", "Quit", {hasBack ? 140.0f : 0.0f, -240.0f}, std::move(quit));
}

}  // namespace gb
