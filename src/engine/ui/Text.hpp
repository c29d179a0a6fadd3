#pragma once

#include <string>

#include "engine/core/Reflection.hpp"
#include "engine/ui/Graphic.hpp"

namespace gb {

/// Where text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
GB_ENUM(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight});

/// A text label. Labels do not catch the pointer unless raycastTarget is set.
class Text final : public Graphic {
public:
    Text() {
        color = {0.196f, 0.196f, 0.196f, 1.0f};
        raycastTarget = false;
    }

    std::string text;
    int fontSize = 14;  ///< reference pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace gb
