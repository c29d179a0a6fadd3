/*
 * Registers the label's fields and its SetText method with the reflection system.
 */
#include "engine/ui/Text.hpp"

namespace gb {

GB_REGISTER(Text)
    .Base<Graphic>()
    .Field(GB_MEMBER(text))
    .Field(GB_MEMBER(fontSize))
    .Field(GB_MEMBER(alignment))
    .Field(GB_MEMBER(bold))
    .Method(GB_MEMBER(SetText));

}  // namespace gb
