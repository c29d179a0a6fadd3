/*
 * Bakes font glyphs into one square texture on demand and lays text out as quads that point into
 * it. Load opens the fonts and the packer; after that a layout asks GetFace for its size and
 * weight, which packs the glyphs and enlarges the atlas when they do not fit. Growing discards
 * each baked face and raises `generation`, which is how LayoutRemembered knows that its stored
 * layouts are stale. NextFrame ages those stored layouts.
 */
#include "render/FontAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <fmt/format.h>
#include <stb_truetype.h>

#include "render/FontLookup.hpp"

namespace gb {

// One size and weight. `chars` is indexed by codepoint minus kFirstCodepoint, and the metrics are
// in pixels.
struct FontAtlas::Face {
    std::vector<stbtt_packedchar> chars;
    float ascent = 0.0f;
    float lineHeight = 0.0f;
};

// `info` holds the regular font at 0 and the bold one at 1, matching `fontData`. `open` guards
// stbtt_PackEnd.
struct FontAtlas::Packer {
    stbtt_pack_context context{};
    stbtt_fontinfo info[2]{};
    bool open = false;
};

namespace {

// Decodes one UTF-8 character at `i`, moving past it; malformed bytes read as '?'.
int NextCodepoint(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    // Keeps the lead byte's payload bits. For C3 A9, `extra` is 1 and the mask 0x1F, giving 3; the
    // next byte makes it 3 × 64 + 41 = 233, "é".
    int cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so the next call decodes it as a character of its
        // own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

FontAtlas::FontAtlas() : packer(std::make_unique<Packer>()) {}

FontAtlas::~FontAtlas() {
    if (packer->open) stbtt_PackEnd(&packer->context);
}

bool FontAtlas::Load(std::string& error, const std::string& regular, const std::string& bold) {
    const std::string paths[2] = {regular.empty() ? FontLookup::Find(false) : regular,
                                  bold.empty() ? FontLookup::Find(true) : bold};
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(paths[i], std::ios::binary);
        fontData[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // stb_truetype keeps a pointer to these bytes, so `fontData` must stay unchanged while the
        // fonts are in use.
        if (fontData[i].empty() || !stbtt_InitFont(&packer->info[i], fontData[i].data(), 0)) {
            return error = fmt::format("cannot read the font {} (the interface needs {}: install the package {})",
                                       paths[i], FontLookup::kFamily, FontLookup::kPackage),
                   false;
        }
    }
    pixels.assign(size_t(size) * size_t(size), 0);
    if (!stbtt_PackBegin(&packer->context, pixels.data(), size, size, 0, 1, nullptr))
        return error = "cannot start the glyph atlas", false;
    packer->open = true;
    stbtt_PackSetOversampling(&packer->context, 1, 1);
    return true;
}

// Invalidates every Face reference handed out before. The packer writes into `pixels` directly, so
// it is closed before the buffer is replaced and begun again on the new one.
bool FontAtlas::Grow() {
    // A full atlas starts again twice as large; every size is baked anew on demand.
    if (size >= 4096) return false;
    stbtt_PackEnd(&packer->context);
    size *= 2;
    pixels.assign(size_t(size) * size_t(size), 0);
    faces.clear();
    ++generation;
    stbtt_PackBegin(&packer->context, pixels.data(), size, size, 0, 1, nullptr);
    dirty = true;
    return true;
}

FontAtlas::Face& FontAtlas::GetFace(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = faces.find(key); it != faces.end()) return *it->second;
    // Stays outside `faces` until it is packed, since Grow clears that map during the loop below.
    auto face = std::make_unique<Face>();
    face->chars.resize(kLastCodepoint - kFirstCodepoint + 1);
    const int which = bold ? 1 : 0;
    if (packer->open) {
        const int count = int(face->chars.size());
        while (!stbtt_PackFontRange(&packer->context, fontData[which].data(), 0, float(pixelSize), kFirstCodepoint, count,
                                    face->chars.data())) {
            if (!Grow()) break;
        }
        const float scale = stbtt_ScaleForPixelHeight(&packer->info[which], float(pixelSize));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&packer->info[which], &ascent, &descent, &gap);
        face->ascent = float(ascent) * scale;
        // The font's descent is negative below the baseline, so subtracting it adds to the height:
        // 1900, −500 and no gap at a scale of 0.01 give 24 pixels.
        face->lineHeight = float(ascent - descent + gap) * scale;
        dirty = true;
    }
    return *faces.emplace(key, std::move(face)).first->second;
}

size_t FontAtlas::KeyHash::operator()(const LayoutKey& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    // Size and weight share one integer: 16 regular gives 32, 16 bold gives 33.
    h ^= std::hash<int>{}(k.pixelSize * 2 + (k.bold ? 1 : 0)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<float>{}(k.wrapWidth) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

const FontAtlas::TextLayout& FontAtlas::LayoutRemembered(std::string_view text, int pixelSize, bool bold,
                                                         float wrapWidth) {
    // A larger atlas moved every glyph: nothing remembered from before still points right.
    if (memoGeneration != generation) {
        memo.clear();
        lastMemo.clear();
        memoGeneration = generation;
    }
    const LayoutKey key{text, pixelSize, bold, wrapWidth};
    if (auto it = memo.find(key); it != memo.end()) return it->second;
    // Moving the entry to the current frame's map saves it from the next NextFrame without laying
    // it out again.
    if (auto it = lastMemo.find(key); it != lastMemo.end()) {
        auto node = lastMemo.extract(it);
        return memo.insert(std::move(node)).position->second;
    }
    TextLayout made = Layout(text, pixelSize, bold, wrapWidth);
    // Frames never started (a caller that never calls NextFrame) keep at most this many.
    constexpr size_t kMostRemembered = 1024;
    // Layout itself may have grown the atlas. The older entries are then stale, while `made`
    // already uses the new positions.
    if (memoGeneration != generation || memo.size() >= kMostRemembered) {
        memo.clear();
        lastMemo.clear();
        memoGeneration = generation;
    }
    return memo.insert_or_assign(StoredKey{std::string(text), pixelSize, bold, wrapWidth}, std::move(made)).first->second;
}

// A layout unused for one whole frame is dropped: used in frame 1 but not in 2, it is gone when
// frame 3 starts.
void FontAtlas::NextFrame() {
    std::swap(memo, lastMemo);
    memo.clear();
}

// Positions start at the text's top left with y downwards. Empty text still yields one line, with
// its height but no glyphs.
FontAtlas::TextLayout FontAtlas::Layout(std::string_view text, int pixelSize, bool bold, float wrapWidth) {
    Face& face = GetFace(pixelSize, bold);
    TextLayout out;
    out.lineHeight = face.lineHeight;
    auto advanceOf = [&](int cp) {
        if (cp < kFirstCodepoint || cp > kLastCodepoint) cp = '?';
        return face.chars[size_t(cp - kFirstCodepoint)].xadvance;
    };

    // Split into lines first (explicit breaks, then wrapping between words).
    std::vector<std::vector<int>> lines(1);
    std::vector<int> word;
    float lineW = 0.0f, wordW = 0.0f;
    auto flushWord = [&]() {
        if (word.empty()) return;
        // A word carries its trailing space, which counts towards the width: 60 used plus 45
        // exceeds 100 and wraps. A word too wide for an empty line is not split, and a wrap width
        // of 0 turns wrapping off.
        if (wrapWidth > 0.0f && lineW > 0.0f && lineW + wordW > wrapWidth) {
            while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
            lines.emplace_back();
            lineW = 0.0f;
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        lineW += wordW;
        word.clear();
        wordW = 0.0f;
    };
    for (size_t i = 0; i < text.size();) {
        const int cp = NextCodepoint(text, i);
        if (cp == '\r') continue;
        if (cp == '\n') {
            flushWord();
            lines.emplace_back();
            lineW = 0.0f;
            continue;
        }
        word.push_back(cp);
        wordW += advanceOf(cp);
        if (cp == ' ') flushWord();
    }
    flushWord();

    // Read only after GetFace, which may have enlarged the atlas; texture coordinates divided by
    // the old side would be wrong.
    const int atlas = size;
    for (size_t l = 0; l < lines.size(); ++l) {
        float x = 0.0f, y = face.ascent + float(l) * face.lineHeight;
        const float startX = x;
        for (int cp : lines[l]) {
            // The same substitution as in `advanceOf`, so the drawn text is as wide as the
            // wrapping assumed.
            if (cp < kFirstCodepoint || cp > kLastCodepoint) cp = '?';
            stbtt_aligned_quad q;
            // Also advances `x`, so a space has to pass through here although it adds no quad.
            stbtt_GetPackedQuad(face.chars.data(), atlas, atlas, cp - kFirstCodepoint, &x, &y, &q, 0);
            if (cp != ' ') out.glyphs.push_back({q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, int(l)});
        }
        out.lineWidths.push_back(x - startX);
        out.width = std::max(out.width, x - startX);
    }
    out.height = float(lines.size()) * face.lineHeight;
    return out;
}

}  // namespace gb
