/*
 * Builds a complete small driving scene inside a given Engine, so that a test can hold a button,
 * run frames and read the pose. The constructor lays the ground, then creates the buttons and
 * finally the machine with its body, controller and wheels. The members are plain pointers to
 * components created through that engine, so a rig must not be used after it.
 */
#pragma once

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainCollider.hpp"
#include "engine/vehicle/DrivingButton.hpp"
#include "engine/vehicle/VehicleController.hpp"

namespace gb::test {

/// A flat 128 × 128 unit terrain at height 2, four driving buttons and a four-wheeled machine
/// (a 2.4 × 1 × 5 unit body on wheels of radius 0.5) standing on it, heading +z.
struct VehicleRig {
    static constexpr float kGround = 2.0f;

    // At the default height the wheel centres start at 2 + 1.6 - 0.6 = 3.0, half a unit higher
    // than resting wheels of radius 0.5. The machine therefore drops first, and tests give it time
    // to settle.
    explicit VehicleRig(Engine& engine, float mass = 2000.0f, Vec3 at = {64.0f, kGround + 1.6f, 20.0f}) {
        GameObject& ground = engine.CreateObject("Ground");
        ground.tag = "Terrain";
        auto* terrain = ground.AddComponent<Terrain>();
        auto data = terrain->GetTerrainData();
        data->SetHeightmapResolution(129);
        data->SetSize({128.0f, 20.0f, 128.0f});
        // Heights are stored as fractions of the terrain's vertical size: 2 / 20 = 0.1, which
        // scales back to 2 units. The 129 samples over 128 units put one on every whole unit.
        data->SetHeights(0, 0, Grid<float>(129, 129, 1, kGround / 20.0f));
        ground.AddComponent<TerrainCollider>();

        // Button() uses a role's numeric value as the index, so this order has to match the
        // enum's.
        const DrivingButtonRole roles[] = {DrivingButtonRole::Throttle, DrivingButtonRole::Brake,
                                           DrivingButtonRole::Left, DrivingButtonRole::Right};
        for (int i = 0; i < 4; ++i) {
            buttons[i] = engine.CreateObject("Button").AddComponent<DrivingButton>();
            buttons[i]->role = roles[i];
        }

        GameObject& truck = engine.CreateObject("Truck");
        truck.GetTransform().SetPosition(at);
        truck.AddComponent<BoxCollider>()->size = {2.4f, 1.0f, 5.0f};
        body = truck.AddComponent<Rigidbody>();
        body->mass = mass;
        controller = truck.AddComponent<VehicleController>();
        const Vec3 corners[] = {{-1.2f, -0.6f, 1.8f}, {1.2f, -0.6f, 1.8f}, {-1.2f, -0.6f, -1.8f}, {1.2f, -0.6f, -1.8f}};
        for (int i = 0; i < 4; ++i) {
            GameObject& wheel = engine.CreateObject("Wheel" + std::to_string(i), &truck.GetTransform());
            wheel.GetTransform().SetLocalPosition(corners[i]);
            wheel.GetTransform().SetLocalScale({0.4f, 1.0f, 1.0f});
            VehicleWheel w;
            w.wheel = &wheel;
            // The first two corners lie at z = +1.8, the front, so the machine steers with wheels
            // 0 and 1. Tests rely on wheel 0 being the front left one.
            w.front = i < 2;
            w.steered = i < 2;
            controller->wheels.push_back(w);
        }
        // Heavier machines get proportionally stronger drive and brakes.
        controller->engineForce = mass * 3.0f;
        // The default mass of 2000 gives an engine force of 6000 and a brake force of 12000.
        controller->brakeForce = mass * 6.0f;
    }

    DrivingButton& Button(DrivingButtonRole role) { return *buttons[static_cast<int>(role)]; }
    Transform& Pose() { return controller->GetTransform(); }

    DrivingButton* buttons[4] = {};
    Rigidbody* body = nullptr;
    VehicleController* controller = nullptr;
};

}  // namespace gb::test
