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

private:
    Sequence TypeRoutine();
};

}  // namespace gb
