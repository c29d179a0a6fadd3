#include "game/core/PlayText.hpp"

#include "engine/ui/Text.hpp"

namespace gb {

void PlayText::Start() { StartSequence(TypeRoutine()); }

Sequence PlayText::TypeRoutine() {
    const std::string text = _string;
    for (char c : text) {
        if (objectiveText) objectiveText->SetText(objectiveText->GetText() + c);
        co_await Wait(kLetterSeconds);
    }
    if (gotItButton) gotItButton->SetActive(true);
}

GB_REGISTER(PlayText)
    .Field("objectiveText", &PlayText::objectiveText)
    .Field("_string", &PlayText::_string)
    .Field("gotItButton", &PlayText::gotItButton);

}  // namespace gb
