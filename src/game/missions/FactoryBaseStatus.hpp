#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

/// Site dressing: the refinery site grows as the player advances. When it starts it reads the
/// stored level and shows the parts of the site built by then (hidden ones stay as placed).
class FactoryBaseStatus final : public Behaviour {
public:
    Ref<GameObject> factorybase;
    Ref<GameObject> gasanday;
    Ref<GameObject> Pipes;
    Ref<GameObject> fakeTowerCrane;
    Ref<GameObject> Tankers;
    Ref<GameObject> refieneryPipes;
    Ref<GameObject> Farash;
    Ref<GameObject> FakeAnday;

    void Start() override;
};

}  // namespace gb
