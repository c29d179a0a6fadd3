#pragma once

#include <vector>

#include "engine/core/Engine.hpp"

namespace gb {

/// Keeps a screen's dialogs to one at a time. Code opens and closes dialogs as it always has;
/// at the end of each frame's steps, before anything is drawn, this puts the first dialog of
/// `dialogs` that is open or waiting on screen and hides every later one. A hidden dialog waits
/// its turn and opens again once every dialog before it has closed, unless the dialog on screen
/// is one of `closers` (a level's result): then the later ones are closed for good.
class DialogQueue final : public Behaviour {
public:
    /// The screen's dialogs, the one that wins first.
    std::vector<Ref<GameObject>> dialogs;
    /// Dialogs that close the later ones instead of making them wait.
    std::vector<Ref<GameObject>> closers;

    void LateUpdate() override;

    /// Puts the queue in order now (also run at the end of each frame's steps).
    void Arrange();
    /// The dialog on screen, or nullptr.
    GameObject* Shown() const;
    /// Whether `dialog` is hidden waiting for its turn.
    bool IsWaiting(const GameObject* dialog) const;

private:
    bool IsCloser(const GameObject* dialog) const;
    void StopWaiting(const GameObject* dialog);

    std::vector<Ref<GameObject>> waiting;
};

}  // namespace gb
