/*
 * Appends a string to a label one character per wait, then activates the button; 40 characters
 * take about 2 seconds.
 */
#include "game/core/PlayText.hpp"

#include "engine/ui/Text.hpp"

namespace gb {

void PlayText::Start() { StartSequence(TypeRoutine()); }

Sequence PlayText::TypeRoutine() {
    // The loop runs over a copy, so changing _string between waits cannot invalidate it.
    const std::string text = _string;
    for (char c : text) {
        if (objectiveText) objectiveText->SetText(objectiveText->GetText() + c);
        co_await Wait(kLetterSeconds);
    }
    if (gotItButton) gotItButton->SetActive(true);
}

GB_REGISTER(PlayText)
    .Field(GB_MEMBER(objectiveText))
    .Field(GB_MEMBER(_string))
    .Field(GB_MEMBER(gotItButton));

}  // namespace gb
