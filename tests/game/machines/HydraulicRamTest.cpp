#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "game/machines/HydraulicRam.hpp"

namespace gb {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_LT(glm::length(actual - expected), 1e-3f) << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z
                                                     << "), wanted (" << expected.x << ", " << expected.y << ", "
                                                     << expected.z << ")";
}

// A boom on a pivot with its ram pinned below the pivot on the machine and half way up the boom:
// however the boom is pitched and wherever the machine stands, the barrel starts on its pin, the
// rod ends on its own, and both lie on the line between the pins; a telescopic ram's stages
// share the stroke between them.
TEST(HydraulicRamTest, BarrelAndRodStayOnTheirPinsAsTheArmMoves) {
    StaticState::ResetAll();
    Debug::SetQuiet(true);
    auto engine = std::make_unique<Engine>();
    GameObject& machine = engine->CreateObject("Machine");
    GameObject& basePin = engine->CreateObject("BasePin", &machine.GetTransform());
    basePin.GetTransform().SetLocalPosition(Vec3(0.0f, 0.5f, 0.8f));
    GameObject& boom = engine->CreateObject("Boom", &machine.GetTransform());
    boom.GetTransform().SetLocalPosition(Vec3(0.0f, 1.5f, 1.0f));
    GameObject& tipPin = engine->CreateObject("TipPin", &boom.GetTransform());
    tipPin.GetTransform().SetLocalPosition(Vec3(0.0f, -0.3f, 2.5f));
    GameObject& ramObject = engine->CreateObject("Ram", &machine.GetTransform());
    GameObject& barrel = engine->CreateObject("Barrel", &ramObject.GetTransform());
    barrel.GetTransform().SetLocalScale(Vec3(0.2f, 1.8f, 0.2f));
    GameObject& rod = engine->CreateObject("Rod", &ramObject.GetTransform());
    rod.GetTransform().SetLocalScale(Vec3(0.1f, 1.6f, 0.1f));
    auto* ram = ramObject.AddComponent<HydraulicRam>();
    ram->base = &basePin;
    ram->tip = &tipPin;
    ram->barrel = &barrel;
    ram->rod = &rod;
    // Two telescopic stages between them, each as long as the barrel nearly.
    std::vector<GameObject*> stages;
    for (const char* name : {"Stage1", "Stage2"}) {
        stages.push_back(&engine->CreateObject(name, &ramObject.GetTransform()));
        stages.back()->GetTransform().SetLocalScale(Vec3(0.15f, 1.7f, 0.15f));
        ram->stages.push_back(stages.back());
    }

    struct Case {
        float boomPitch;  // degrees, negative raises the boom
        Vec3 machineAt;   // metres
        float machineYaw; // degrees
    };
    const Case cases[] = {{0.0f, {0, 0, 0}, 0.0f}, {-45.0f, {0, 0, 0}, 0.0f}, {-45.0f, {12, 0.5f, -3}, 90.0f},
                          {20.0f, {12, 0.5f, -3}, 200.0f}, {-70.0f, {-4, 0, 8}, 35.0f},
                          {80.0f, {3, 0, 1}, 10.0f}};  // the pins closer than the rod is long
    for (const Case& c : cases) {
        machine.GetTransform().SetPositionAndRotation(c.machineAt, math::FromEuler(Vec3(0.0f, c.machineYaw, 0.0f)));
        boom.GetTransform().SetLocalEulerAngles(Vec3(c.boomPitch, 0.0f, 0.0f));
        engine->Frame(0.02f);
        const std::string what = "boom " + std::to_string(c.boomPitch) + ", yaw " + std::to_string(c.machineYaw);
        const Vec3 a = basePin.GetTransform().Position(), b = tipPin.GetTransform().Position();
        const Vec3 along = glm::normalize(b - a);
        const Transform& bt = barrel.GetTransform();
        const Transform& rt = rod.GetTransform();
        ExpectNear(bt.Position() - bt.Up() * 0.9f, a, what + ", barrel foot");
        ExpectNear(bt.Up(), along, what + ", barrel axis");
        // The rod ends on the tip pin, or reaches past it where it would otherwise poke out
        // below the base pin.
        const float distance = glm::length(b - a);
        ExpectNear(rt.Position() - rt.Up() * 0.8f, a + along * std::max(distance, 1.6f), what + ", rod end");
        ExpectNear(rt.Up(), -along, what + ", rod axis");
        // The stages share the stroke evenly, lie on the line and leave no gap between tubes.
        float reached = 1.8f;  // the barrel's end, from the base pin
        for (size_t k = 0; k < stages.size(); ++k) {
            const Transform& st = stages[k]->GetTransform();
            const float start = std::max(0.0f, distance - 1.7f) * float(k + 1) / 3.0f;
            ExpectNear(st.Position() - st.Up() * 0.85f, a + along * start, what + ", stage foot");
            ExpectNear(st.Up(), along, what + ", stage axis");
            EXPECT_LE(start, reached + 1e-4f) << what << ": a gap before stage " << k + 1;
            reached = start + 1.7f;
        }
        EXPECT_LE(distance - 1.6f, reached + 1e-4f) << what << ": a gap before the rod";
    }
    engine.reset();
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
