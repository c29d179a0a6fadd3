#include "game/frontend/AnimateLevel.hpp"

#include <algorithm>

namespace gb {

GB_REGISTER(AnimateLevel).Field(GB_MEMBER(waitTime)).Field(GB_MEMBER(upVal));

void AnimateLevel::Start() { StartSequence(PopIn()); }

Sequence AnimateLevel::PopIn() {
    co_await Wait(waitTime);
    co_await Grow(&GetGameObject(), upVal);
}

Sequence AnimateLevel::Grow(Ref<GameObject> obj, float seconds) {
    for (float t = 0.0f; t <= seconds; t += Time::DeltaTime()) {
        if (!obj) co_return;
        const float f = seconds > 0.0f ? std::clamp(t / seconds, 0.0f, 1.0f) : 1.0f;
        obj->GetTransform().SetLocalScale(Vec3(f));
        co_await NextFrame();
    }
    // The float sum of frame steps may pass `seconds` just before the last step, which would
    // leave the object a little short of its size: it always ends whole.
    if (obj) obj->GetTransform().SetLocalScale(Vec3(1.0f));
}

}  // namespace gb
