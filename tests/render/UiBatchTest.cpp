/*
 * Checks how the UI becomes quads: partly filled rectangles and radial fans in UiBatch, text
 * layout in FontAtlas, and whole canvases built by UiRenderer. Fills are judged by their geometry,
 * and remembered results by comparing them with ones made afresh. Layouts are kept in FontAtlas
 * and finished labels in UiTextCache, and both move on with NextFrame. The renderer tests also
 * cover the atlas growing in the middle of a build, which changes where glyphs lie in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "render/FontAtlas.hpp"
#include "render/UiBatch.hpp"
#include "render/UiRenderer.hpp"
#include "render/UiTextCache.hpp"

namespace gb {
namespace {

// Half the size of the cross product of two sides; the absolute value makes the corners' order
// irrelevant. Corners (0,0), (100,0) and (0,100) give 5000.
float TriangleArea(Vec2 c, Vec2 p, Vec2 q) {
    const Vec2 a = p - c, b = q - c;
    return std::abs(a.x * b.y - a.y * b.x) * 0.5f;
}

// The area a radial fill's fan covers, and every point it reaches.
float FanArea(const std::vector<UiQuad>& quads, std::vector<Vec2>* points = nullptr) {
    float sum = 0.0f;
    for (const UiQuad& q : quads) {
        EXPECT_EQ(q.shape.w, float(UiBatch::kFan));
        // A fan quad carries four points in place of a rectangle and texture coordinates: the
        // centre and first rim point in rect, the next two rim points in uv.
        const Vec2 c{q.rect.x, q.rect.y}, p0{q.rect.z, q.rect.w}, p1{q.uv.x, q.uv.y}, p2{q.uv.z, q.uv.w};
        // The two triangles share the centre and p1, so a quad whose last two points coincide
        // simply adds nothing for the second.
        sum += TriangleArea(c, p0, p1) + TriangleArea(c, p1, p2);
        if (points) points->insert(points->end(), {c, p0, p1, p2});
    }
    return sum;
}

TEST(UiBatchTest, FillRectangles) {
    const UiRect r{100, 50, 200, 40};
    struct Row {
        FillMethod method;
        int origin;
        float amount;
        UiRect expect;
    };
    // Origin 1 fills from the far side: a quarter of 200 is 50, so the left edge moves to 100 +
    // 200 - 50 = 250. y grows downwards, so a half fill from the bottom starts at 50 + 40 - 20 =
    // 70. With FillMethod::None the amount has no effect.
    const Row rows[] = {
        {FillMethod::Horizontal, 0, 0.25f, {100, 50, 50, 40}},
        {FillMethod::Horizontal, 1, 0.25f, {250, 50, 50, 40}},
        {FillMethod::Vertical, 0, 0.5f, {100, 70, 200, 20}},   // grows up from the bottom
        {FillMethod::Vertical, 1, 0.5f, {100, 50, 200, 20}},
        {FillMethod::Horizontal, 0, 1.7f, {100, 50, 200, 40}},  // clamped
        {FillMethod::None, 0, 0.1f, {100, 50, 200, 40}},
    };
    for (const Row& row : rows) EXPECT_EQ(UiBatch::FillRect(r, row.method, row.origin, row.amount), row.expect);
}

TEST(UiBatchTest, RadialFillCoversItsShareOfTheRectangleFromItsOrigin) {
    const UiRect r{0, 0, 100, 100};
    for (float amount : {0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        UiBatch batch;
        // The clip rectangle is huge so that it cuts nothing off. The square's area is 10000, so
        // the fan's area divided by that should be the amount itself.
        batch.Fill(r, FillMethod::Radial360, 2, amount, Vec4(1), 0.0f, Vec4(-1e9f, -1e9f, 1e9f, 1e9f));
        EXPECT_NEAR(FanArea(batch.Quads()) / 10000.0f, amount, 0.01f) << amount;
    }
    // From the top, a quarter sweeps clockwise into the top-right quadrant only.
    UiBatch quarter;
    quarter.Fill(r, FillMethod::Radial360, 2, 0.25f, Vec4(1), 0.0f, Vec4(-1e9f, -1e9f, 1e9f, 1e9f));
    std::vector<Vec2> points;
    FanArea(quarter.Quads(), &points);
    for (const Vec2& p : points) {
        // The centre is at (50, 50) and y grows downwards, so the top-right quadrant has x of at
        // least 50 and y of at most 50.
        EXPECT_GE(p.x, 50.0f - 1e-3f);
        EXPECT_LE(p.y, 50.0f + 1e-3f);
    }
    // An amount of zero must add no quad at all, whether the fill is radial or straight.
    UiBatch empty;
    empty.Fill(r, FillMethod::Radial360, 0, 0.0f, Vec4(1), 0.0f, Vec4(0));
    empty.Fill(r, FillMethod::Horizontal, 0, 0.0f, Vec4(1), 0.0f, Vec4(0));
    EXPECT_TRUE(empty.Quads().empty());
}

TEST(FontAtlasTest, LayoutWrapsBetweenWordsAndGrowsWithSize) {
    FontAtlas fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(error)) << error;
    const auto one = fonts.Layout("Load the sand into the truck", 20, false);
    EXPECT_EQ(one.lineWidths.size(), 1u);
    // Six tenths of the one-line width cannot hold the whole text, so it must break at least once,
    // while each single word still fits.
    const auto wrapped = fonts.Layout("Load the sand into the truck", 20, false, one.width * 0.6f);
    EXPECT_GE(wrapped.lineWidths.size(), 2u);
    for (float w : wrapped.lineWidths) EXPECT_LE(w, one.width * 0.6f);
    // Breaking lines must neither lose nor add glyphs.
    EXPECT_EQ(wrapped.glyphs.size(), one.glyphs.size());

    const auto big = fonts.Layout("Level3", 40, true);
    const auto small = fonts.Layout("Level3", 20, true);
    EXPECT_NEAR(big.width / small.width, 2.0f, 0.15f);
    // The newline at the end opens a third, empty line.
    EXPECT_EQ(fonts.Layout("a\nb\n", 16, false).lineWidths.size(), 3u);
    // Characters beyond the atlas still take a place (shown as '?') rather than vanishing.
    EXPECT_EQ(fonts.Layout("\xe2\x82\xac", 16, false).glyphs.size(), 1u);
    for (const auto& g : big.glyphs) {
        EXPECT_GE(g.s0, 0.0f);
        EXPECT_LE(g.s1, 1.0f);
    }
}

// A remembered layout answers only for the very text, size, weight and wrap width it was made
// for, in this frame or the next.
TEST(FontAtlasTest, RememberedLayoutsMatchFreshOnes) {
    FontAtlas fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(error)) << error;
    struct Ask {
        const char* text;
        int size;
        bool bold;
        float wrap;
    };
    // Each row differs from the one before it in a single thing: wrap width, then size, then
    // weight, then text. A lookup that left one of them out would return its neighbour's layout.
    const Ask asks[] = {
        {"Load the sand into the truck", 20, false, 0.0f}, {"Load the sand into the truck", 20, false, 120.0f},
        {"Load the sand into the truck", 24, false, 120.0f}, {"Load the sand into the truck", 24, true, 120.0f},
        {"Load the sand", 24, true, 120.0f},
    };
    for (int frame = 0; frame < 3; ++frame) {
        for (const Ask& a : asks) {
            const FontAtlas::TextLayout fresh = fonts.Layout(a.text, a.size, a.bold, a.wrap);
            const FontAtlas::TextLayout& kept = fonts.LayoutRemembered(a.text, a.size, a.bold, a.wrap);
            EXPECT_EQ(kept.lineWidths, fresh.lineWidths) << a.text << " " << a.size << " " << a.bold << " " << a.wrap;
            EXPECT_EQ(kept.glyphs.size(), fresh.glyphs.size()) << a.text;
            EXPECT_FLOAT_EQ(kept.width, fresh.width) << a.text;
        }
        // Called only after the second pass, so the first two passes share a frame and the third
        // falls in the next, where the layouts must still be right.
        if (frame == 1) fonts.NextFrame();
    }
}

// A big title drawn first, then texts at sizes that overflow the atlas: the title's glyphs must
// still point at its own letters, not at whatever the grown atlas holds there now.
TEST(UiRendererTest, TextsDrawnBeforeTheAtlasGrowsAreMadeAgainAgainstTheGrownAtlas) {
    StaticState::ResetAll();
    FontAtlas fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(error)) << error;
    Engine engine;
    GameObject& root = engine.CreateObject("Canvas");
    const Canvas* canvas = root.AddComponent<Canvas>();
    RectTransform::AddCentred(root, {0.0f, 0.0f}, {1280.0f, 720.0f});
    int order = 0;
    // The smallest size comes first, so its label is the title whose quads open the batch; the
    // larger ones after it fill the atlas.
    for (int size : {80, 90, 100, 110, 120, 130}) {
        GameObject& label = engine.CreateObject("Label" + std::to_string(order++), &root.GetTransform());
        RectTransform::AddCentred(label, {0.0f, 0.0f}, {1280.0f, 200.0f});
        auto* text = label.AddComponent<Text>();
        text->SetText("GROUNDBREAK");
        text->fontSize = size;
        text->bold = true;
        text->color = {0.2f, 0.2f, 0.2f, 1.0f};  // dark: no drop shadow, so the title's glyphs come first
    }
    UiBatch batch;
    UiRenderer::BuildCanvases({canvas}, UiLayout(1280, 720), fonts, batch);
    // Without growth the comparison below would pass and prove nothing, so the test stops here.
    ASSERT_GT(fonts.Generation(), 0) << "the texts must be large enough to make the atlas grow";

    const int generation = fonts.Generation();
    const auto title = fonts.Layout("GROUNDBREAK", 80, true);
    // Laying out the title again must not make the atlas grow once more, or these coordinates
    // would belong to a newer atlas than the batch does.
    ASSERT_EQ(fonts.Generation(), generation);
    const auto& q = batch.Quads();
    ASSERT_GE(q.size(), title.glyphs.size());
    // Quads and glyphs are matched by index, which relies on the title being drawn first and
    // without a shadow. Stale coordinates from before the growth would differ in s0 or t0.
    for (size_t g = 0; g < title.glyphs.size(); ++g) {
        EXPECT_FLOAT_EQ(q[g].uv.x, title.glyphs[g].s0) << "glyph " << g;
        EXPECT_FLOAT_EQ(q[g].uv.y, title.glyphs[g].t0) << "glyph " << g;
    }
}

// A label kept from the last frame must be made again when anything that decides its glyphs
// changes: each row changes one thing between two frames, and the kept frame must equal one
// built from nothing (and differ from the frame before, or the row would prove nothing).
TEST(UiRendererTest, KeptLabelsAreMadeAgainWhenWhatTheyShowChanges) {
    // Borrowed pointers to one row's components; the engine made for that row owns them, so they
    // are of no use after its iteration.
    struct Scene {
        Text* label;
        RectTransform* labelRect;
        RectTransform* viewRect;  // a scroll view: its rectangle clips the label
        Button* button;           // tints what it holds when held or disabled
    };
    struct Row {
        const char* change;
        // Takes the layout as well as the scene, because the window row replaces the layout and
        // touches no component.
        std::function<void(Scene&, UiLayout&)> apply;
    };
    // The "same length" row changes only the last letter's case, which catches a check that looks
    // at the text's length alone. The clip and button rows change the parent and leave the label's
    // own fields as they were.
    const Row rows[] = {
        {"text", [](Scene& s, UiLayout&) { s.label->SetText("Drive the truck home"); }},
        {"same length", [](Scene& s, UiLayout&) { s.label->SetText("Load the sand into the trucK"); }},
        {"colour", [](Scene& s, UiLayout&) { s.label->color = {1.0f, 0.9f, 0.2f, 1.0f}; }},
        {"dark: no shadow", [](Scene& s, UiLayout&) { s.label->color = {0.1f, 0.1f, 0.1f, 1.0f}; }},
        {"position", [](Scene& s, UiLayout&) { s.labelRect->anchoredPosition.x += 3.0f; }},
        {"width: wraps", [](Scene& s, UiLayout&) { s.labelRect->sizeDelta.x = 150.0f; }},
        {"size", [](Scene& s, UiLayout&) { s.label->fontSize = 30; }},
        {"weight", [](Scene& s, UiLayout&) { s.label->bold = true; }},
        {"alignment", [](Scene& s, UiLayout&) { s.label->alignment = TextAnchor::LowerRight; }},
        {"clip", [](Scene& s, UiLayout&) { s.viewRect->sizeDelta = {200.0f, 40.0f}; }},
        {"button held", [](Scene& s, UiLayout&) { s.button->SetPressedLook(true); }},
        {"button disabled", [](Scene& s, UiLayout&) { s.button->SetInteractable(false); }},
        {"window", [](Scene&, UiLayout& layout) { layout = UiLayout(1920, 1080); }},
    };
    FontAtlas fonts;
    std::string error;
    ASSERT_TRUE(fonts.Load(error)) << error;
    for (const Row& row : rows) {
        StaticState::ResetAll();
        Engine engine;
        GameObject& root = engine.CreateObject("Canvas");
        const Canvas* canvas = root.AddComponent<Canvas>();
        RectTransform::AddCentred(root, {640.0f, 360.0f}, {1280.0f, 720.0f});
        GameObject& view = engine.CreateObject("View", &root.GetTransform());
        Scene scene;
        scene.viewRect = &RectTransform::AddCentred(view, {0.0f, 0.0f}, {600.0f, 200.0f});
        // The scroll view and the button sit on the label's parent, so clipping and tint reach the
        // label from above.
        view.AddComponent<ScrollRect>();
        scene.button = view.AddComponent<Button>();
        GameObject& label = engine.CreateObject("Label", &view.GetTransform());
        scene.labelRect = &RectTransform::AddCentred(label, {0.0f, 0.0f}, {400.0f, 100.0f});
        scene.label = label.AddComponent<Text>();
        scene.label->SetText("Load the sand into the truck");
        scene.label->fontSize = 24;
        scene.label->color = {1.0f, 1.0f, 1.0f, 1.0f};  // light: drawn over a shadow

        // New for each row, so no label from an earlier row can be found in it; the font atlas is
        // shared by them all.
        UiTextCache kept;
        UiLayout layout(1280, 720);
        UiBatch before, after, fresh;
        UiRenderer::BuildCanvases({canvas}, layout, fonts, before, &kept);
        row.apply(scene, layout);
        // Both caches step to the next frame between the builds, so the second build meets the
        // label as one kept from the frame before.
        kept.NextFrame();
        fonts.NextFrame();
        UiRenderer::BuildCanvases({canvas}, layout, fonts, after, &kept);
        // No label cache is passed, so this build makes every label anew and serves as the
        // reference.
        UiRenderer::BuildCanvases({canvas}, layout, fonts, fresh);
        EXPECT_FALSE(after.Quads() == before.Quads()) << row.change << ": the change shows nothing";
        EXPECT_TRUE(after.Quads() == fresh.Quads()) << row.change << ": the kept label was not made again";
    }
}

}  // namespace
}  // namespace gb
