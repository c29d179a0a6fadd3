#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiLayout.hpp"

namespace gb {
namespace {

RectTransform& AddRect(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto* rt = o.AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *rt;
}

void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

TEST(UiLayout, AnchoredElementsOnTheReferenceCanvas) {
    Engine engine;
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Transform* root = &canvas.GetTransform();

    // Anchored to the top-left corner, 20 px right and 10 px down (layout y is up).
    GameObject& corner = engine.CreateObject("Corner", root);
    AddRect(corner, {0, 1}, {0, 1}, {0, 1}, {20, -10}, {200, 50});
    ExpectRect(corner.GetComponent<RectTransform>()->ComputeRect(), 20, 10, 200, 50);

    // Stretched over the canvas with a 20 px margin.
    GameObject& stretch = engine.CreateObject("Stretch", root);
    AddRect(stretch, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
    ExpectRect(RectTransform::ComputeRect(stretch), 20, 20, 1240, 680);

    // A half-size panel: its scale shrinks it about its pivot and everything inside it.
    GameObject& panel = engine.CreateObject("Panel", root);
    AddRect(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ExpectRect(RectTransform::ComputeRect(panel), 540, 310, 200, 100);
    GameObject& badge = engine.CreateObject("Badge", &panel.GetTransform());
    AddRect(badge, {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50});
    ExpectRect(RectTransform::ComputeRect(badge), 685, 380, 50, 25);
    // Without a rect of its own an object fills its parent.
    GameObject& plain = engine.CreateObject("Plain", &panel.GetTransform());
    ExpectRect(RectTransform::ComputeRect(plain), 540, 310, 200, 100);
    // The canvas is the whole reference canvas.
    ExpectRect(RectTransform::ComputeRect(canvas), 0, 0, 1280, 720);
}

TEST(UiLayout, ReferenceCanvasIsFittedWithUniformScaleAndLetterbox) {
    struct Row {
        int w, h;
        float scale, offsetX, offsetY;
    };
    const Row rows[] = {
        {1280, 720, 1.0f, 0.0f, 0.0f},
        {1920, 1080, 1.5f, 0.0f, 0.0f},
        {1000, 1000, 0.78125f, 0.0f, 218.75f},  // bars above and below
        {2560, 1080, 1.5f, 320.0f, 0.0f},       // bars left and right
    };
    for (const Row& r : rows) {
        const UiLayout layout(r.w, r.h);
        SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h));
        EXPECT_FLOAT_EQ(layout.Scale(), r.scale);
        ExpectRect(layout.ToWindow(UiRect{0, 0, 1280, 720}), r.offsetX, r.offsetY, 1280 * r.scale, 720 * r.scale);
        const Vec2 centre = layout.ToReference({r.w * 0.5f, r.h * 0.5f});
        EXPECT_FLOAT_EQ(centre.x, 640.0f);
        EXPECT_FLOAT_EQ(centre.y, 360.0f);
    }
    ExpectRect(UiLayout(1920, 1080).ToWindow(UiRect{20, 10, 200, 50}), 30, 15, 300, 75);
}

}  // namespace
}  // namespace gb
