#pragma once

#include <string>

namespace gb {

/// Finds the files of the interface's typefaces through the system's font configuration. The
/// interface is laid out for DejaVu Sans: fontconfig is asked for it (or its nearest TrueType
/// match), and the file that Debian's fonts-dejavu-core installs is the fallback when
/// fontconfig knows no font at all.
class FontLookup final {
public:
    FontLookup() = delete;

    /// The family asked for.
    static constexpr const char* kFamily = "DejaVu Sans";
    static constexpr const char* kFallbackRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// What to install when neither is found.
    static constexpr const char* kPackage = "fonts-dejavu-core";

    /// The path of the regular or bold face; the fallback path when fontconfig finds nothing
    /// readable.
    static std::string Find(bool bold);
};

}  // namespace gb
