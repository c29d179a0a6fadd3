#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Image;
class ParticleSystem;
class Rigidbody;

/// A mud area cleared with a bucket: a bucket in it draws a trail over the mud, and every
/// physics step it spends there while `rb` moves faster than 1 unit per second adds 0.0004 to
/// the hub's objective bar; the level is won when the bar reads exactly 1.
class MudScript final : public Behaviour {
public:
    /// Bar per qualifying physics step.
    static constexpr float kStep = 0.0004f;
    /// Speed of `rb` above which the bucket works, units per second.
    static constexpr float kWorkingSpeed = 1.0f;

    Ref<GameObject> trailObj;         ///< the trail copied for each visit (an inactive template)
    Ref<Rigidbody> rb;                ///< the body whose speed counts; empty: the bucket's own
    Ref<ParticleSystem> particles;    ///< mud splashes while the bucket is in

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool IsComplete() const { return complete; }
    GameObject* CurrentTrail() const { return currentTrail.Get(); }

private:
    void SetEmitting(bool emitting);

    Ref<GameObject> currentTrail;
    Ref<Image> filler;
    bool complete = false;
};

}  // namespace gb
