#include "game/machines/SliderCaptions.hpp"

#include "engine/core/Debug.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/machines/SliderHandler.hpp"

namespace gb {

void SliderCaptions::OnEnable() { Apply(); }

// The controls may come with a scene loaded after the machine's: try again once all is there.
void SliderCaptions::Start() { Apply(); }

void SliderCaptions::Apply() {
    if (!replaced.empty()) return;
    const SliderHandler* handler = Engine::Current().FindObjectOfType<SliderHandler>(true);
    if (!handler) return;
    for (size_t i = 0; i < captions.size(); ++i) {
        if (captions[i].empty()) continue;
        const int channel = firstChannel + static_cast<int>(i);
        const Slider* slider = handler->Channel(channel);
        Transform* caption = slider ? slider->GetTransform().Find("Caption") : nullptr;
        Text* label = caption ? caption->GetGameObject().GetComponent<Text>() : nullptr;
        if (!label) {
            Debug::Warning(GetGameObject().Path() + ": SliderCaptions: no captioned slider on channel " + std::to_string(channel));
            continue;
        }
        replaced.emplace_back(label, label->GetText());
        label->SetText(captions[i]);
    }
}

void SliderCaptions::OnDisable() {
    // A machine that took the slider after this one (a zone built again, say) keeps it: it is
    // handed the caption this one saved, to put back when it lets go in turn.
    const auto others = Engine::Current().FindObjectsOfType<SliderCaptions>();
    for (auto& [label, text] : replaced) {
        if (!label) continue;
        bool heldByAnother = false;
        for (SliderCaptions* other : others) {
            if (other == this) continue;
            for (auto& [otherLabel, saved] : other->replaced) {
                if (otherLabel == label) {
                    saved = text;
                    heldByAnother = true;
                }
            }
        }
        if (!heldByAnother) label->SetText(text);
    }
    replaced.clear();
}

GB_REGISTER(SliderCaptions).Field(GB_MEMBER(firstChannel)).Field(GB_MEMBER(captions));

}  // namespace gb
