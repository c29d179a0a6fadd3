/*
 * Builds a line of text out of box objects, one for each horizontal run of lit cells in a 5 × 7
 * glyph table. Awake and SetText both go through Layout, which destroys the boxes of the previous
 * text, picks a cell size that fits the width, then creates child objects and remembers them in
 * cells. That list is what the next Layout clears, so a box left out of it would outlive its text.
 */
#include "engine/media/BlockText.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Engine.hpp"
#include "engine/media/MeshRenderer.hpp"

namespace gb {

namespace {

// Layout reads this many characters from each glyph row without checking the string's length, so
// no row in the table may be shorter.
constexpr int kColumns = 5;
constexpr int kRows = 7;

/// A glyph: seven rows top down, five columns each, '#' lit.
struct Glyph {
    // Stored as a capital, since Find compares against the upper-cased character.
    char c;
    // Each entry needs all seven strings; one left out would be a null pointer that Layout then
    // reads.
    std::array<const char*, kRows> rows;
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'-', {"     ", "     ", "     ", " ### ", "     ", "     ", "     "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'&', {" ##  ", "#  # ", "# #  ", " #   ", "# # #", "#  # ", " ## #"}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
};
// clang-format on

const Glyph* Find(char c) {
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kGlyphs) {
        if (g.c == upper) return &g;
    }
    // Null tells Layout to leave a gap, which is also how a space is drawn.
    return nullptr;
}

}  // namespace

// If SetText has already built boxes before the object wakes, they are kept rather than built a
// second time.
void BlockText::Awake() {
    if (cells.empty()) Layout();
}

void BlockText::SetText(std::string value) {
    text = std::move(value);
    Layout();
}

// Rebuilds everything from the current fields. Changing width, cellSize, depth or color afterwards
// has no effect on existing boxes until this runs again.
void BlockText::Layout() {
    Engine& engine = Engine::Current();
    for (const Ref<GameObject>& c : cells) {
        if (c) engine.Destroy(*c);
    }
    cells.clear();
    // Without this return an empty text would give a span of -1 and so a negative cell size.
    if (text.empty()) return;
    // One cell of space between letters.
    const int span = static_cast<int>(text.size()) * (kColumns + 1) - 1;
    // The span counts cells: "HI" takes 2 × 6 - 1 = 11, as the last letter has no space after it.
    // At the default sizes 5 / 11 is above 0.1, so the cell stays 0.1; twenty letters span 119
    // cells and shrink it to about 0.042.
    laidOutCell = std::min(cellSize, width / static_cast<float>(span));
    // Half the line lies on each side of the object: "HI" with 0.1 cells starts at -0.55, its
    // second letter starts at 0.05 and ends at 0.55.
    const float left = -0.5f * static_cast<float>(span) * laidOutCell;
    for (size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = Find(text[i]);
        // The index still advances, so an unknown character keeps its full width as a gap.
        if (!g) continue;
        const float x0 = left + static_cast<float>(i * (kColumns + 1)) * laidOutCell;
        for (int row = 0; row < kRows; ++row) {
            const char* line = g->rows[row];
            for (int col = 0; col < kColumns;) {
                if (line[col] != '#') {
                    ++col;
                    continue;
                }
                // Neighbouring lit cells merge into one box to keep the object count down. The top
                // row of H gives two boxes one cell wide, its middle row a single box five cells
                // wide.
                int end = col;
                while (end < kColumns && line[end] == '#') ++end;
                GameObject& cell = engine.CreateObject("Cell", &GetTransform());
                const float run = static_cast<float>(end - col);
                // Boxes are placed by their centres, hence the half run. Rows count downward while
                // y points up, so row 0 sits 3 cells above the object and row 6 sits 3 below.
                // Shifting z by half the depth puts the back face at z = 0 and the front at
                // -depth.
                cell.GetTransform().SetLocalPosition(Vec3(x0 + (static_cast<float>(col) + 0.5f * run) * laidOutCell,
                                                          (0.5f * (kRows - 1) - static_cast<float>(row)) * laidOutCell,
                                                          -0.5f * depth));
                // The box mesh is a unit cube, so the scale is its size in metres.
                cell.GetTransform().SetLocalScale(Vec3(run * laidOutCell, laidOutCell, depth));
                auto* box = cell.AddComponent<MeshRenderer>();
                box->mesh = PrimitiveMesh::Box;
                box->color = color;
                box->castShadows = false;
                cells.push_back(&cell);
                // Continues after the run; end is past col here, so the loop always moves on.
                col = end;
            }
        }
    }
}

GB_REGISTER(BlockText)
    .Field(GB_MEMBER(text))
    .Field(GB_MEMBER(width))
    .Field(GB_MEMBER(cellSize))
    .Field(GB_MEMBER(depth))
    .Field(GB_MEMBER(color));

}  // namespace gb
