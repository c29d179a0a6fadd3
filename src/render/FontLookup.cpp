/*
 * Builds a fontconfig query for an upright face of the wanted weight, matches it and checks the
 * result before returning its file path. A missing configuration, match or file name, a wrong
 * format or an unreadable file leads to the fixed path for that weight, which is returned
 * unchecked.
 */
#include "render/FontLookup.hpp"

#include <memory>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace gb {

std::string FontLookup::Find(bool bold) {
    const char* fallback = bold ? kFallbackBold : kFallbackRegular;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return fallback;
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configOwner(config, FcConfigDestroy);
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // The glyph baker reads TrueType outlines only.
    FcPatternAddString(pattern.get(), FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pattern.get(), &result),
                                                                   FcPatternDestroy);
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return fallback;
    // Matching returns the nearest font, not an exact one, so the requested format can still
    // differ and is tested again.
    if (FcPatternGetString(match.get(), FC_FONTFORMAT, 0, &format) == FcResultMatch && format &&
        std::string(reinterpret_cast<const char*>(format)) != "TrueType") {
        return fallback;
    }
    // The file string belongs to the match pattern, which is freed on return, so it is copied.
    const std::string path(reinterpret_cast<const char*>(file));
    return access(path.c_str(), R_OK) == 0 ? path : fallback;
}

}  // namespace gb
