/*
 * Looks up its own object's renderer once at start, then works out the texture offset afresh each
 * frame without keeping a running total.
 */
#include "game/machines/ChainHandler.hpp"

#include "engine/media/MeshRenderer.hpp"
#include "engine/vehicle/VehicleController.hpp"

#include "engine/core/Time.hpp"

namespace gb {

void ChainHandler::Start() { meshrenderer = GetComponent<MeshRenderer>(); }

void ChainHandler::Update() {
    MeshRenderer* renderer = meshrenderer.Get();
    if (!renderer) return;
    // With no controller the speed counts as 0, which holds the offset at 0.
    const float speed = cantroller ? cantroller->Speed() : 0.0f;
    renderer->SetTextureOffset(Vec2(Time::Elapsed() * speed * scrollSpeedmove, 0.0f));
}

GB_REGISTER(ChainHandler)
    .Field("scrollSpeedmove", &ChainHandler::scrollSpeedmove)
    .Field("cantroller", &ChainHandler::cantroller);

}  // namespace gb
