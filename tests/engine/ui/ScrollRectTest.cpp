/*
 * Drives a ScrollRect with pointer events and checks its normalized position, the hit test and a
 * row's press count. The test builds a viewport over a taller list with two button rows, drags the
 * list from the first row, then jumps to the end. A drag must not press the row it began on, and a
 * row outside the viewport must not be hit.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UiInput.hpp"

namespace gb {
namespace {

TEST(ScrollRect, DragScrollsTheListInsteadOfPressingAndHiddenRowsCannotBeTouched) {
    StaticState::ResetAll();
    Engine engine;
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // A 400 × 300 viewport in the middle (x 440..840, y 210..510) over a 900 px tall list.
    GameObject& viewport = engine.CreateObject("Viewport", &canvas.GetTransform());
    viewport.AddComponent<RectTransform>()->sizeDelta = {400, 300};
    auto* scroll = viewport.AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject& list = engine.CreateObject("Content", &viewport.GetTransform());
    auto* content = list.AddComponent<RectTransform>();
    // Pinned to the viewport's top edge and as wide as the viewport; 900 is the list's height.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 900};
    scroll->content = content;
    // The top argument is the distance from the list's top edge to the row's. Layout y points up,
    // hence the minus below: Row1 at 20 covers y 230 to 290.
    auto row = [&](const char* name, float top) {
        GameObject& o = engine.CreateObject(name, &list.GetTransform());
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 1};
        rt->anchoredPosition = {0, -top};
        rt->sizeDelta = {200, 60};
        auto* b = o.AddComponent<Button>();
        return b;
    };
    int presses = 0;
    row("Row1", 20)->AddListener([&] { ++presses; });
    row("Row9", 800);

    EXPECT_EQ(scroll->GetNormalizedPosition(), Vec2(0.0f, 1.0f));  // showing the top
    UiInput& input = UiInput::Get();
    EXPECT_EQ(input.HitTestReference({640, 1040}), nullptr);  // Row9 lies below the viewport

    input.PointerDown(0, {640, 260});  // on Row1
    input.PointerMove(0, {640, 200});
    input.PointerMove(0, {640, 110});  // 150 px up in all
    input.PointerUp(0, {640, 110});
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(scroll->GetNormalizedPosition().y, 0.75f);  // 150 of 600 px of scroll range

    scroll->SetNormalizedPosition({0.0f, -3.0f});  // clamped to the bottom
    EXPECT_EQ(scroll->GetNormalizedPosition(), Vec2(0.0f, 0.0f));
    // At the bottom the list has moved up 600 px, so Row9 runs from 210 + 800 - 600 = 410 to 470
    // and y 440 is its middle.
    EXPECT_EQ(input.HitTestReference({640, 440}), engine.Find("/Canvas/Viewport/Content/Row9"));
}

}  // namespace
}  // namespace gb
