#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

class Text;

/// Reveals the objects of a multi-step objective one after another: each finished item shows
/// the next object and a short prompt; the last one ends the level.
class ObjectsManager final : public Behaviour {
public:
    /// The live manager, set when it first runs.
    static Ref<ObjectsManager> instance;

    /// The objects revealed in turn; entry 0 is in place from the start and never shown here.
    std::vector<Ref<GameObject>> Objects;
    /// The message label, taken from the level play controller when it first runs.
    Ref<Text> objText;
    /// Items the objective needs.
    int TotalObjectsCount = 0;

    void Start() override;

    /// One item is done: show the next object, or end the level after the last.
    void ShowText();

    /// Items done so far.
    int ObjectCount() const { return objectCount; }

private:
    Sequence PromptRoutine();
    int objectCount = 0;
};

}  // namespace gb
