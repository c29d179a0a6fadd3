#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gb {

/// The game's own promotions, shown where no paid ad stands: a short line for the banner strip
/// and a sentence for the full-screen ad panel. Each is shown only where it fits: the free mode
/// is not offered inside the free mode, nor play without a clock in a timed level.
class HouseMessages {
public:
    /// Banner lines that fit the scene named `scene`, in showing order (never empty).
    static std::vector<std::string> BannerLines(std::string_view scene);
    /// Full-screen panel sentences that fit the scene named `scene` (never empty).
    static std::vector<std::string> Promotions(std::string_view scene);
    /// The same for the engine's active scene (the menus' set without an engine).
    static std::vector<std::string> BannerLinesHere();
    static std::vector<std::string> PromotionsHere();
};

}  // namespace gb
