#pragma once

namespace gb {

class Transform;

/// Hears of writes to the transforms it watches (Transform::AddWatcher), so it can look at
/// exactly what changed instead of polling every transform it depends on.
class TransformWatcher {
public:
    /// `t` was written: its local pose, its parent or its place in the tree. Called inside the
    /// write, so it must not write transforms or add or remove watchers itself.
    virtual void TransformWritten(const Transform& t) = 0;
    /// `t` is being destroyed and has already forgotten this watcher.
    virtual void TransformDestroyed(const Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

}  // namespace gb
