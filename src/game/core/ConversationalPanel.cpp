/*
 * Switches a list of panels so that at most one shows.
 */
#include "game/core/ConversationalPanel.hpp"

namespace gb {

void ConversationalPanel::ActivePanel(int num) {
    for (const auto& dial : Dials) {
        if (dial) dial->SetActive(false);
    }
    // A num of -1 shows Dials[0]; one past the end leaves all hidden.
    const int next = num + 1;
    if (next >= 0 && next < static_cast<int>(Dials.size()) && Dials[next]) Dials[next]->SetActive(true);
}

GB_REGISTER(ConversationalPanel)
    .Field(GB_MEMBER(Dials))
    .Method(GB_MEMBER(ActivePanel));

}  // namespace gb
