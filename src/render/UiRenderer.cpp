/*
 * Turns canvas object trees into a flat list of shapes and draws that list with one instanced GL
 * call per pass. A recursive walk lays out each object from its parent's frame, passes the clip
 * rectangle and the governing selectable down to the children, and appends shapes to a shared
 * batch, so paint order is simply list order. Label shapes can be copied from a text cache, whose
 * keys include the font atlas generation because a restarted atlas makes old glyph coordinates
 * wrong. Initialize must succeed before drawing, and BeginFrame must come before the frame's draw
 * calls, since it resets the layout, the caches and the remembered root canvases. Each pass then
 * fills the batch and flushes it, which leaves it empty for the next.
 */
#include "render/UiRenderer.hpp"

#include "render/DriverClock.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <fmt/format.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "render/ShaderSources.hpp"

namespace gb {
namespace {

Vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Boxes are x0, y0, x1, y1, not x, y, width, height: {0, 0, 100, 100} with {50, 20, 200, 80} gives
// {50, 20, 100, 80}. Boxes that do not overlap give x0 > x1 or y0 > y1, which is passed on
// unchanged as an empty clip.
Vec4 Intersect(const Vec4& a, const Vec4& b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

// Corner radius of an image by its sprite name, in reference pixels.
float RadiusFor(const Image& image, const UiRect& ref) {
    if (image.sprite == "square") return 0.0f;
    if (image.sprite == "circle") return std::min(ref.w, ref.h) * 0.5f;
    if (image.sprite == "rounded") return 16.0f;
    // Any other sprite name gets a slight rounding, held to half the shorter side so that a tiny
    // image does not ask for more than a full round.
    return std::min(6.0f, std::min(ref.w, ref.h) * 0.5f);
}

// How a selectable tints what it draws: darker while held, faded and grey when disabled.
Vec4 LookOf(const Vec4& c, const Selectable* s) {
    if (!s) return c;
    if (!s->IsUsable()) {
        const float grey = (c.r + c.g + c.b) / 3.0f;
        // Moves 70% of the way to the average grey, then darkens: (1, 0.5, 0) with alpha 1
        // averages 0.5, mixes to (0.65, 0.5, 0.35) and ends as (0.5525, 0.425, 0.2975) with alpha
        // 0.6.
        return {glm::mix(Vec3(c), Vec3(grey), 0.7f) * 0.85f, c.a * 0.6f};
    }
    if (s->IsPressed()) return {Vec3(c) * 0.75f, c.a};
    return c;
}

// What an interface object draws with, as GetComponent would find it (the first live component of
// each kind), gathered in one pass over its components.
struct Parts {
    const RectTransform* rect = nullptr;
    bool canvas = false;
    const Selectable* selectable = nullptr;
    const Button* button = nullptr;
    const Image* image = nullptr;
    const Slider* slider = nullptr;
    const Toggle* toggle = nullptr;
    const Text* text = nullptr;
    bool scroll = false;
};

// One component can carry several bits: a Slider is also a Selectable, so it sets both. The values
// must stay distinct powers of two, and kScroll already needs more than eight bits.
enum PartBit : uint16_t {
    kRect = 1, kCanvas = 2, kSelectable = 4, kButton = 8, kImage = 16, kSlider = 32, kToggle = 64, kText = 128, kScroll = 256
};

// The kinds a component of this registered type is, worked out with dynamic_cast the first time
// the type is met: seven casts for every component of every object each frame were most of the
// interface's CPU time. A type's answers never change, so one table serves every walk.
uint16_t BitsOf(const Component& c) {
    static std::unordered_map<const TypeInfo*, uint16_t> known;
    // Keyed by the address of the type record, so a lookup costs one hash. Types that draw nothing
    // are stored too, with 0, and are not cast again. The table is filled without a lock, so the
    // walks must stay on one thread.
    const auto [it, added] = known.try_emplace(&c.Type(), uint16_t(0));
    if (added) {
        it->second = uint16_t((dynamic_cast<const RectTransform*>(&c) ? kRect : 0) |
                             (dynamic_cast<const Canvas*>(&c) ? kCanvas : 0) |
                             (dynamic_cast<const Selectable*>(&c) ? kSelectable : 0) |
                             (dynamic_cast<const Button*>(&c) ? kButton : 0) | (dynamic_cast<const Image*>(&c) ? kImage : 0) |
                             (dynamic_cast<const Slider*>(&c) ? kSlider : 0) | (dynamic_cast<const Toggle*>(&c) ? kToggle : 0) |
                             (dynamic_cast<const Text*>(&c) ? kText : 0) | (dynamic_cast<const ScrollRect*>(&c) ? kScroll : 0));
    }
    return it->second;
}

// The static_cast holds because the bit is set only where dynamic_cast to that kind succeeded;
// slot type and bit must therefore name the same kind. A filled slot is left alone, which makes
// the first component win.
template <class T>
void Keep(const T*& slot, const Component& c, uint16_t bits, PartBit bit) {
    if (!slot && (bits & bit)) slot = static_cast<const T*>(&c);
}

Parts PartsOf(const GameObject& go) {
    Parts p;
    for (const auto& owned : go.Components()) {
        const Component& c = *owned;
        // Only components about to be destroyed are passed over here. Disabled ones still take
        // their slot, and Object checks IsEnabled later, so a disabled first image hides a second,
        // enabled one on the same object.
        if (c.IsDestroyPending()) continue;
        const uint16_t bits = BitsOf(c);
        if (!bits) continue;
        Keep(p.rect, c, bits, kRect);
        p.canvas = p.canvas || (bits & kCanvas);
        Keep(p.selectable, c, bits, kSelectable);
        Keep(p.button, c, bits, kButton);
        Keep(p.image, c, bits, kImage);
        Keep(p.slider, c, bits, kSlider);
        Keep(p.toggle, c, bits, kToggle);
        Keep(p.text, c, bits, kText);
        p.scroll = p.scroll || (bits & kScroll);
    }
    return p;
}

// Walks one canvas tree, parents before children, so that children paint over their parents and
// later siblings over earlier ones. It holds references only and must not outlive the call that
// made it. With `texts` null each label is laid out anew.
struct Walker {
    const UiLayout& layout;
    FontAtlas& fonts;
    UiBatch& batch;
    UiTextCache* texts = nullptr;
    std::vector<float> offsets{};  // kept between texts so that each does not allocate its own

    // `clip` and `look` are passed by value, so what an object changes reaches its own subtree but
    // not its siblings. An inactive object ends the walk for everything below it.
    void Object(const GameObject& go, const RectTransform::Frame& parentFrame, Vec4 clip, const Selectable* look) {
        if (!go.IsActiveInHierarchy()) return;
        const Parts parts = PartsOf(go);
        // Each object is laid out from its parent's frame, not again from the canvas down.
        const RectTransform::Frame frame = RectTransform::FrameIn(go, parentFrame, parts.rect, parts.canvas);
        const UiRect ref = RectTransform::ToRect(frame);
        const UiRect win = layout.ToWindow(ref);
        const float s = layout.Scale();
        // The nearest selectable at or above an object decides its tint, so a button's label fades
        // and darkens with the button.
        if (parts.selectable) look = parts.selectable;

        const Button* button = parts.button;
        const Image* image = parts.image;
        if (image && image->IsEnabled()) {
            const Vec4 color = LookOf(Rgba(image->color), look);
            const float radius = RadiusFor(*image, ref) * s;
            const bool round = image->sprite == "circle";
            // Tested after tinting: a button image of alpha 0.8 drops to 0.48 when disabled and
            // loses shadow and highlight, while an opaque one drops to 0.6 and keeps them.
            if (button && color.a > 0.5f) {
                // The shadow takes the button's own shape: a disc under a round one.
                batch.Shadow({win.x, win.y + 3.0f * s, win.w, win.h}, {0, 0, 0, 0.35f * color.a}, 5.0f * s, clip,
                             std::max(radius, 5.0f * s));
            }
            if (image->sprite == "star") {
                // A darker rim under the star keeps its points readable on any backdrop.
                batch.Star({win.x - 2.0f * s, win.y - 2.0f * s, win.w + 4.0f * s, win.h + 4.0f * s},
                           {color.r * 0.45f, color.g * 0.4f, color.b * 0.3f, color.a}, clip);
                batch.Star(win, color, clip);
            } else {
                batch.Fill(win, image->fillMethod, image->fillOrigin, image->GetFillAmount(), color, radius, clip);
            }
            if (button && color.a > 0.5f && !(look && look->IsPressed())) {
                // A light band along the top gives buttons some depth; on a round one a rounded
                // highlight inside the disc.
                if (round) {
                    // On a 100 by 100 disc the highlight covers x 22 to 78 and y 8 to 38 with a
                    // corner radius of 15, which is half its height.
                    batch.Rect({win.x + win.w * 0.22f, win.y + win.h * 0.08f, win.w * 0.56f, win.h * 0.3f},
                               {1, 1, 1, 0.13f * color.a}, win.h * 0.15f, clip);
                } else {
                    batch.Rect({win.x + 2.0f * s, win.y + 2.0f * s, win.w - 4.0f * s, win.h * 0.38f},
                               {1, 1, 1, 0.12f * color.a}, std::max(radius - 2.0f * s, 0.0f), clip);
                }
            }
        }
        if (const Slider* slider = parts.slider; slider && slider->IsEnabled()) DrawSlider(*slider, win, clip);
        if (const Toggle* toggle = parts.toggle; toggle && toggle->IsEnabled()) DrawToggle(*toggle, win, clip);
        if (const Text* text = parts.text; text && text->IsEnabled() && !text->text.empty()) {
            DrawText(*text, win, LookOf(Rgba(text->color), look), clip);
        }
        // Narrowed only after the object's own shapes are added, so a scroll view's background
        // keeps the outer clip and just its children are cut to its rectangle. Nested views
        // intersect.
        if (parts.scroll) clip = Intersect(clip, {win.x, win.y, win.x + win.w, win.y + win.h});
        for (const Transform* child : go.GetTransform().Children()) Object(child->GetGameObject(), frame, clip, look);
    }

    void DrawText(const Text& text, const UiRect& win, const Vec4& color, const Vec4& clip) {
        // Glyphs are made at their final window size: font size 24 at scale 1.5 gives 36 pixels.
        // The lower bound of 1 covers very small windows, where rounding would give 0.
        const int px = std::max(1, int(std::lround(float(text.fontSize) * layout.Scale())));
        // Cached shapes hold finished window positions, colours and clips, so the key must contain
        // everything LayOutText depends on. A new text property that alters the drawing has to be
        // added here as well, or stale shapes would be shown.
        UiTextCache::Key key{text.text, px, text.bold, static_cast<int>(text.alignment), win, color, clip, fonts.Generation()};
        if (texts) {
            if (const std::vector<UiQuad>* kept = texts->Find(&text, key)) return batch.Append(kept->data(), kept->size());
        }
        // Remembered as an index, not a pointer, because adding glyphs can make the batch's vector
        // move its storage.
        const size_t first = batch.Quads().size();
        LayOutText(text, px, win, color, clip);
        if (!texts) return;
        // Laying the text out may have made the atlas start again larger: its shapes belong to the new one.
        key.atlasGeneration = fonts.Generation();
        texts->Store(&text, key, batch.Quads().data() + first, batch.Quads().size() - first);
    }

    void LayOutText(const Text& text, int px, const UiRect& win, const Vec4& color, const Vec4& clip) {
        const FontAtlas::TextLayout& t = fonts.LayoutRemembered(text.text, px, text.bold, win.w);
        const int a = static_cast<int>(text.alignment);
        // The nine alignments are numbered row by row: 5 gives column 2 and row 1, which is right
        // and middle.
        const int column = a % 3, row = a / 3;  // left/centre/right, upper/middle/lower
        offsets.clear();
        for (float w : t.lineWidths) offsets.push_back(column == 0 ? 0.0f : column == 1 ? (win.w - w) * 0.5f : win.w - w);
        // Text taller than its box is not shrunk: in the middle row, 140 pixels of text in a box
        // of 100 starts 20 above it and overhangs equally below.
        const float y = row == 0 ? win.y : row == 1 ? win.y + (win.h - t.height) * 0.5f : win.y + win.h - t.height;
        // A faint drop shadow keeps light labels readable over the bright 3D view.
        if ((color.r + color.g + color.b) > 1.8f)
            batch.Text(t, {std::round(win.x) + 1.0f, std::round(y) + 1.0f}, offsets, {0, 0, 0, 0.45f * color.a}, clip);
        // Drawn after the shadow so that it lies on top. Starting on a whole pixel keeps glyphs
        // from being smeared by the atlas's linear filtering, though a centred line's own offset
        // may still be fractional.
        batch.Text(t, {std::round(win.x), std::round(y)}, offsets, color, clip);
    }

    // Paints track, fill, knob shadow, knob and knob centre in that order, each over the last.
    // Colours follow the slider's own state, not the look inherited in the walk.
    void DrawSlider(const Slider& slider, const UiRect& win, const Vec4& clip) {
        const bool horizontal = slider.direction == SliderDirection::LeftToRight || slider.direction == SliderDirection::RightToLeft;
        const bool reversed = slider.direction == SliderDirection::RightToLeft || slider.direction == SliderDirection::TopToBottom;
        const float thick = (horizontal ? win.h : win.w) * 0.3f;
        const UiRect track = horizontal ? UiRect{win.x, win.y + (win.h - thick) * 0.5f, win.w, thick}
                                        : UiRect{win.x + (win.w - thick) * 0.5f, win.y, thick, win.h};
        const Vec4 base = LookOf({0.1f, 0.12f, 0.15f, 0.75f}, &slider);
        batch.Rect(track, base, thick * 0.5f, clip);
        float t = slider.GetNormalizedValue();
        // Sliders whose range straddles zero fill from their middle, the rest from their start.
        const float zero = slider.minValue < 0.0f && slider.maxValue > 0.0f
                               ? (0.0f - slider.minValue) / (slider.maxValue - slider.minValue) : 0.0f;
        float lo = std::min(zero, t), hi = std::max(zero, t);
        // Mirrors the span and keeps lo <= hi. For a range of -10 to 10 at t = 0.75, zero is 0.5
        // and the span 0.5 to 0.75, which becomes 0.25 to 0.5. Both ends are set together because
        // each needs the other's old value.
        if (reversed) std::tie(lo, hi) = std::make_pair(1.0f - hi, 1.0f - lo);
        const Vec4 accent = LookOf({1.0f, 0.72f, 0.16f, 1.0f}, &slider);
        // Window y grows downwards, so the vertical case measures from the bottom with 1 - hi.
        // When t equals zero the span is empty and Rect adds nothing.
        const UiRect fill = horizontal ? UiRect{track.x + track.w * lo, track.y, track.w * (hi - lo), track.h}
                                       : UiRect{track.x, track.y + track.h * (1.0f - hi), track.w, track.h * (hi - lo)};
        batch.Rect(fill, accent, thick * 0.5f, clip);
        const float pos = reversed ? 1.0f - t : t;
        const float knob = (horizontal ? win.h : win.w) * 0.9f;
        // The knob's centre travels the whole track, so at either end half of the knob reaches
        // past the slider's rectangle.
        const Vec2 c = horizontal ? Vec2(track.x + track.w * pos, win.y + win.h * 0.5f)
                                  : Vec2(win.x + win.w * 0.5f, track.y + track.h * (1.0f - pos));
        const UiRect k{c.x - knob * 0.5f, c.y - knob * 0.5f, knob, knob};
        batch.Shadow({k.x, k.y + 2.0f, k.w, k.h}, {0, 0, 0, 0.35f}, knob * 0.15f, clip);
        batch.Rect(k, LookOf({0.97f, 0.97f, 0.95f, 1.0f}, &slider), knob * 0.5f, clip);
        batch.Rect({k.x + knob * 0.3f, k.y + knob * 0.3f, knob * 0.4f, knob * 0.4f}, accent, knob * 0.2f, clip);
    }

    void DrawToggle(const Toggle& toggle, const UiRect& win, const Vec4& clip) {
        // The box is at most 32 reference pixels, at the left edge and centred in height. The mark
        // is inset by 22% on each side, leaving 56% of the box: about 18 pixels of 32.
        const float box = std::min(win.h, 32.0f * layout.Scale());
        const UiRect b{win.x, win.y + (win.h - box) * 0.5f, box, box};
        batch.Rect(b, LookOf({0.95f, 0.95f, 0.95f, 1.0f}, &toggle), box * 0.2f, clip);
        if (toggle.IsOn()) {
            const float m = box * 0.22f;
            batch.Rect({b.x + m, b.y + m, box - 2 * m, box - 2 * m}, LookOf({0.2f, 0.7f, 0.3f, 1.0f}, &toggle), box * 0.12f, clip);
        }
    }
};

}  // namespace

UiRenderer::UiRenderer() = default;

// Needs the GL context still current. The names stay 0 until Initialize generates them, so a
// renderer that was never initialized, or failed to, deletes nothing.
UiRenderer::~UiRenderer() {
    if (atlas) glDeleteTextures(1, &atlas);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

// On failure returns false with the reason in `error`, before any of the vertex array, buffer or
// texture names are generated.
bool UiRenderer::Initialize(std::string& error) {
    if (!shader.Create(shaders::kUiVertex, shaders::kUiFragment, error)) return error = "interface " + error, false;
    if (!fonts.Load(error)) return false;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // One instance a shape: five vec4 attributes, each read once per instance.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        // Relies on UiQuad being exactly five consecutive Vec4 members in shader attribute order;
        // attribute 3, the shape, starts at byte 48. The call also records the bound buffer in the
        // vertex array, so vbo must be bound here, and Flush can later resize that same buffer
        // without setting the attributes again.
        glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(UiQuad), (void*)(size_t(i) * sizeof(Vec4)));
        glVertexAttribDivisor(i, 1);
    }
    glBindVertexArray(0);
    glGenTextures(1, &atlas);
    return true;
}

void UiRenderer::BeginFrame(int width, int height) {
    layout = UiLayout(width, height);
    fonts.NextFrame();
    texts.NextFrame();
    // Forces a new search, as canvases found last frame may have been destroyed since.
    rootsFound = false;
}

const std::vector<Canvas*>& UiRenderer::Roots() {
    // The tree does not change while a frame is drawn: one search serves every camera and the overlay.
    if (!rootsFound) roots = Canvas::RootCanvases();
    rootsFound = true;
    return roots;
}

void UiRenderer::BuildCanvas(const Canvas& canvas, const UiLayout& layout, FontAtlas& fonts, UiBatch& batch,
                             UiTextCache* texts) {
    Walker w{layout, fonts, batch, texts};
    const Vec2 o = layout.Offset();
    // The 1280 by 720 reference area in window pixels, which keeps shapes out of the letterbox
    // bars. At scale 1.5 with offset (0, 60) it is {0, 60, 1920, 1140}.
    const Vec4 clip{o.x, o.y, o.x + 1280.0f * layout.Scale(), o.y + 720.0f * layout.Scale()};
    // A canvas fills the reference canvas whatever it sits under.
    w.Object(canvas.GetGameObject(), RectTransform::CanvasFrame(), clip, nullptr);
}

void UiRenderer::BuildCanvases(const std::vector<const Canvas*>& canvases, const UiLayout& layout, FontAtlas& fonts,
                               UiBatch& batch, UiTextCache* texts) {
    // Shapes already in the batch before this call are kept; only those added here are dropped and
    // rebuilt.
    const size_t start = batch.Quads().size();
    // The atlas only grows up to its largest size, so this ends after a few rounds at most.
    for (;;) {
        const int generation = fonts.Generation();
        for (const Canvas* c : canvases) BuildCanvas(*c, layout, fonts, batch, texts);
        // An unchanged generation means all glyphs added in this round point into the same atlas.
        // Otherwise the next round starts from the new generation, and labels cached under the old
        // one carry a different key.
        if (fonts.Generation() == generation) return;
        batch.Truncate(start);
    }
}

void UiRenderer::DrawCameraCanvases(Engine&, Camera& camera, FrameStats& stats) {
    drawn.clear();
    for (Canvas* c : Roots()) {
        if (c->renderMode == RenderMode::ScreenSpaceCamera && c->worldCamera.Get() == &camera) drawn.push_back(c);
    }
    BuildCanvases(drawn, layout, fonts, batch, &texts);
    // Flushed per camera, so these canvases land on the view just drawn and before the next
    // camera's.
    Flush(&stats);
}

void UiRenderer::DrawOverlayCanvases(Engine&, FrameStats& stats) {
    drawn.clear();
    for (Canvas* c : Roots()) {
        // A camera canvas whose camera is gone is drawn as an overlay rather than lost.
        if (c->renderMode == RenderMode::ScreenSpaceOverlay || !c->worldCamera.Get()) drawn.push_back(c);
    }
    BuildCanvases(drawn, layout, fonts, batch, &texts);
    Flush(&stats);
}

void UiRenderer::DrawStats(const FrameStats& stats) {
    // The scale is held to at least 0.75 so the figures stay legible in a small window.
    const float s = std::max(layout.Scale(), 0.75f);
    const std::string lines =
        fmt::format("{:.0f} fps   {:.2f} ms\ncpu {:.2f} ms (sim {:.2f}, draw {:.2f})\ngl driver {:.2f} ms\n{} draw calls\n"
                    "{} triangles",
                    stats.FramesPerSecond(), stats.FrameMilliseconds(), stats.CpuMilliseconds(),
                    stats.SimulationMilliseconds(), stats.DrawMilliseconds(), stats.DriverMilliseconds(),
                    stats.DrawCalls(), stats.Triangles());
    // The figures change about twice a second: most frames find their layout remembered.
    const FontAtlas::TextLayout& t = fonts.LayoutRemembered(lines, int(std::lround(15.0f * s)), false);
    // Sized from the laid-out text plus padding: at scale 1, text of 200 by 90 gives a panel of
    // 220 by 104 at (8, 8), with the text starting at (18, 15).
    const UiRect panel{8.0f * s, 8.0f * s, t.width + 20.0f * s, t.height + 14.0f * s};
    const Vec4 noClip{-1e9f, -1e9f, 1e9f, 1e9f};
    batch.Rect(panel, {0.05f, 0.06f, 0.08f, 0.72f}, 8.0f * s, noClip);
    batch.Text(t, {panel.x + 10.0f * s, panel.y + 7.0f * s}, {}, {0.6f, 1.0f, 0.6f, 1.0f}, noClip);
    // Passing no stats keeps the panel's own draw call and triangles out of the counts it shows.
    Flush(nullptr);
}

// Uploads and draws the whole batch, then empties it. An empty batch returns at once, with no GL
// calls and no draw counted.
void UiRenderer::Flush(FrameStats* stats) {
    const auto& q = batch.Quads();
    if (q.empty()) return;
    DriverClock::Scope driver;
    glBindTexture(GL_TEXTURE_2D, atlas);
    if (fonts.IsDirty() || atlasSize != fonts.Size()) {
        // Atlas rows are one byte per pixel with no padding; the default alignment of 4 would
        // misread rows whose width is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fonts.Size(), fonts.Size(), 0, GL_RED, GL_UNSIGNED_BYTE, fonts.Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        fonts.MarkUploaded();
        atlasSize = fonts.Size();
    }
    glViewport(0, 0, layout.WindowWidth(), layout.WindowHeight());
    // Shapes overlap in list order, so depth must not reject later ones. Depth test, culling and
    // scissor stay off after this call, and a later 3D pass has to enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha uses its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5
    // + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader.Use();
    shader.Set("uScreen", Vec2(float(layout.WindowWidth()), float(layout.WindowHeight())));
    shader.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    if (q.size() > capacity) {
        // Doubling leaves room for growth: 300 shapes reserve 600 slots, and the buffer is not
        // allocated again until a batch exceeds that.
        capacity = q.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity * sizeof(UiQuad)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(q.size() * sizeof(UiQuad)), q.data());
    // Six vertices per instance and no index buffer: the corners come from the vertex number, the
    // shape from the per-instance attributes.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(q.size()));
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Must come before Clear, since the triangles are counted from the shapes still in the batch.
    if (stats) stats->AddDraw(batch.Triangles());
    batch.Clear();
}

}  // namespace gb
