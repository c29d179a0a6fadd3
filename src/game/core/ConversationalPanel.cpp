#include "game/core/ConversationalPanel.hpp"

#include <cstdint>

namespace gb {

void ConversationalPanel::ActivePanel(int num) {
    for (const auto& dial : Dials) {
        if (dial) dial->SetActive(false);
    }
    // 64-bit: the panel after INT_MAX is past the list, not a wrapped index.
    const int64_t next = int64_t{num} + 1;
    if (next >= 0 && next < static_cast<int64_t>(Dials.size()) && Dials[static_cast<size_t>(next)]) {
        Dials[static_cast<size_t>(next)]->SetActive(true);
    }
}

GB_REGISTER(ConversationalPanel)
    .Field(GB_MEMBER(Dials))
    .Method(GB_MEMBER(ActivePanel));

}  // namespace gb
