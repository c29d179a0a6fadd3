/*
 * Turns a bar's fill into its label text. Each LateUpdate reads the fill, has Readout format it
 * and writes the label only when the text differs; without a fill or a label it does nothing.
 */
#include "game/core/HudBar.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace gb {
namespace {

// Bars are filled by float sums: 3 shares of 1/6 may sum to a hair under 0.5, which is 3.
constexpr float kSumSlack = 1e-4f;

int WholeUnits(float value) { return static_cast<int>(std::floor(value + kSumSlack)); }

}  // namespace

std::string HudBar::Readout(const std::string& caption, float fill, int total, bool partial) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    const std::string prefix = caption.empty() ? std::string() : caption + " ";
    if (total <= 0) return fmt::format("{}{} %", prefix, std::min(WholeUnits(fill * 100.0f), 100));
    const float shares = fill * static_cast<float>(total);
    // A fill of 0.425 with a total of 8 gives 3.4 shares, so 3 are done and the partial part reads
    // 40 %.
    const int done = std::min(WholeUnits(shares), total);
    std::string text = fmt::format("{}{} / {}", prefix, done, total);
    if (partial && done < total) {
        // The slack can round 2.99995 shares up to 3, which leaves a negative remainder; the lower
        // clamp shows it as 0.
        text += fmt::format("  {} %", std::clamp(WholeUnits((shares - static_cast<float>(done)) * 100.0f), 0, 99));
    }
    return text;
}

void HudBar::LateUpdate() {
    if (!fill || !label) return;
    const std::string text = Readout(caption, fill->GetFillAmount(), total, partial);
    if (label->GetText() != text) label->SetText(text);
}

GB_REGISTER(HudBar)
    .Field(GB_MEMBER(fill))
    .Field(GB_MEMBER(label))
    .Field(GB_MEMBER(caption))
    .Field(GB_MEMBER(total))
    .Field(GB_MEMBER(partial));

}  // namespace gb
