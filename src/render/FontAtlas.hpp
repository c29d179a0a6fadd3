#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gb {

/// The game's two typefaces (regular and bold) baked on demand at every pixel size asked for,
/// all into one greyscale atlas so the whole interface draws from one texture.
class FontAtlas {
public:
    static constexpr int kFirstCodepoint = 32;
    static constexpr int kLastCodepoint = 255;  ///< Latin-1; other characters show as '?'
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 200;

    /// One glyph placed by Layout: screen box (pixels from the layout's top-left, y down) and
    /// atlas coordinates (0..1).
    struct Glyph {
        float x0, y0, x1, y1;
        float s0, t0, s1, t1;
        int line;  ///< index into TextLayout::lineWidths
    };
    /// The result of laying out a text.
    struct TextLayout {
        std::vector<Glyph> glyphs;
        float width = 0.0f;   ///< widest line, pixels
        float height = 0.0f;  ///< all lines, pixels
        std::vector<float> lineWidths;
        float lineHeight = 0.0f;
    };

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// Reads both font files (an empty path: the one FontLookup finds); false with a reason
    /// when one is missing or broken.
    bool Load(std::string& error, const std::string& regular = "", const std::string& bold = "");
    /// Lays out UTF-8 `text` at `pixelSize`, breaking lines at '\n' and, when `wrapWidth` > 0,
    /// between words so that no line is wider than `wrapWidth` pixels (a single long word
    /// still overflows). Bakes the size first if needed.
    TextLayout Layout(std::string_view text, int pixelSize, bool bold, float wrapWidth = 0.0f);
    /// Layout, remembered: a text laid out again with the same size, weight and wrap width in
    /// this frame or the last (see NextFrame) answers from memory. The reference holds until the
    /// next call of this or NextFrame.
    const TextLayout& LayoutRemembered(std::string_view text, int pixelSize, bool bold, float wrapWidth = 0.0f);
    /// Starts a new frame of remembered layouts: those not asked for in the last frame are
    /// forgotten.
    void NextFrame();

    /// The atlas, one byte per texel (coverage), Size() × Size().
    const std::vector<unsigned char>& Pixels() const { return pixels; }
    int Size() const { return size; }
    /// Whether glyphs were added since the last MarkUploaded.
    bool IsDirty() const { return dirty; }
    void MarkUploaded() { dirty = false; }
    /// Counts the times the atlas started again larger: layouts made before a change point at
    /// glyphs that are no longer there and must be made again.
    int Generation() const { return generation; }

private:
    struct LayoutKey {
        std::string_view text;
        int pixelSize;
        bool bold;
        float wrapWidth;
        bool operator==(const LayoutKey&) const = default;
    };
    struct StoredKey {
        std::string text;
        int pixelSize;
        bool bold;
        float wrapWidth;
        LayoutKey View() const { return {text, pixelSize, bold, wrapWidth}; }
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const LayoutKey& k) const;
        size_t operator()(const StoredKey& k) const { return (*this)(k.View()); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const StoredKey& a, const StoredKey& b) const { return a.View() == b.View(); }
        bool operator()(const LayoutKey& a, const StoredKey& b) const { return a == b.View(); }
        bool operator()(const StoredKey& a, const LayoutKey& b) const { return a.View() == b; }
    };
    using LayoutMemo = std::unordered_map<StoredKey, TextLayout, KeyHash, KeyEqual>;

    struct Face;
    Face& GetFace(int pixelSize, bool bold);
    bool Grow();

    std::vector<unsigned char> fontData[2];
    std::vector<unsigned char> pixels;
    int size = 1024;
    bool dirty = true;
    int generation = 0;
    struct Packer;
    std::unique_ptr<Packer> packer;
    std::map<std::pair<int, bool>, std::unique_ptr<Face>> faces;
    // Layouts asked for this frame and the last, made at memoGeneration.
    LayoutMemo memo, lastMemo;
    int memoGeneration = 0;
};

}  // namespace gb
