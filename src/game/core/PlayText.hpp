#pragma once

#include <string>

#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// Types a prompt into a label letter by letter, then shows its "got it" button.
class PlayText final : public Behaviour {
public:
    /// Seconds between two letters.
    static constexpr float kLetterSeconds = 0.05f;

    Ref<Text> objectiveText;
    /// The text to type.
    std::string _string;
    Ref<GameObject> gotItButton;

    void Start() override;
    /// Typing stops while the panel is hidden (a dialog before it is up); shown again, it goes
    /// on from the next letter.
    void OnEnable() override;

private:
    Sequence TypeRoutine();

    bool started = false;
    bool done = false;  ///< every letter typed and the button shown
    size_t typed = 0;   ///< letters of _string typed so far
};

}  // namespace gb
