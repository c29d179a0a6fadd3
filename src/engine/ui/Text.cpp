#include "engine/ui/Text.hpp"

namespace gb {

GB_REGISTER(Text)
    .Base<Graphic>()
    .Field("text", &Text::text)
    .Field("fontSize", &Text::fontSize)
    .Field("alignment", &Text::alignment)
    .Field("bold", &Text::bold)
    .Method("SetText", &Text::SetText);

}  // namespace gb
