/*
 * Appends a string to a label one char at a time, then reveals a button. Start and OnEnable both
 * launch the same sequence, which resumes from the shared position.
 */
#include "game/core/PlayText.hpp"

#include "engine/ui/Text.hpp"

namespace gb {

void PlayText::Start() {
    started = true;
    StartSequence(TypeRoutine());
}

void PlayText::OnEnable() {
    // Before Start has run this does nothing, so the first enabling does not type the text twice.
    if (started && !done) StartSequence(TypeRoutine());
}

Sequence PlayText::TypeRoutine() {
    const std::string text = _string;
    while (typed < text.size()) {
        if (objectiveText) objectiveText->SetText(objectiveText->GetText() + text[typed]);
        ++typed;
        co_await Wait(kLetterSeconds);
    }
    done = true;
    if (gotItButton) gotItButton->SetActive(true);
}

GB_REGISTER(PlayText)
    .Field(GB_MEMBER(objectiveText))
    .Field(GB_MEMBER(_string))
    .Field(GB_MEMBER(gotItButton));

}  // namespace gb
