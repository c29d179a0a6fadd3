#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/machines/TransporterTuckScript.hpp"
#include "game/machines/VehicleTrigger.hpp"

namespace gb {
namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

/// The hub with its park bar, one park marker at the origin, and vehicles made on demand.
class ParkMembersTest : public ::testing::Test {
protected:
    void SetUp() override { Rebuild(); }
    void TearDown() override {
        world.reset();
        StaticState::ResetAll();
    }

    /// A fresh engine with the hub and the marker.
    void Rebuild() {
        world.reset();
        StaticState::ResetAll();
        Debug::ClearLines();
        world = std::make_unique<Engine>();
        Engine& engine = *world;
        PlayerPrefs::SetInt("C_Level", 3);
        GameObject& barObject = engine.CreateObject("ParkBar");
        bar = barObject.AddComponent<Image>();
        bar->SetFillAmount(0.0f);
        GameObject& hubObject = engine.CreateObject("Hub");
        hub = hubObject.AddComponent<GamePlayScript>();
        hub->LevelTime = {100.0f, 100.0f, 100.0f};
        hub->filler = bar;
        marker = &engine.CreateObject("Marker");
        marker->tag = "park";
        auto* trigger = marker->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = Vec3(6.0f, 3.0f, 12.0f);
    }

    /// A vehicle body floating at `position` (no gravity, so it stays where it is put).
    template <class Member>
    GameObject& Vehicle(const char* name, Vec3 position) {
        GameObject& v = world->CreateObject(name);
        v.GetTransform().SetPosition(position);
        auto* body = v.AddComponent<Rigidbody>();
        body->mass = 12000.0f;
        body->useGravity = false;
        v.AddComponent<BoxCollider>()->size = Vec3(2.5f, 2.0f, 10.0f);
        v.AddComponent<Member>();
        return v;
    }

    void Frame() { world->Frame(kStep); }

    std::unique_ptr<Engine> world;
    Image* bar = nullptr;
    GamePlayScript* hub = nullptr;
    GameObject* marker = nullptr;
};

TEST_F(ParkMembersTest, TwoTrucksOnOneMarkerAddTheirWritesInEachFrame) {
    Vehicle<TransporterTuckScript>("TruckA", Vec3(0, 0, 0));
    Vehicle<TransporterTuckScript>("TruckB", Vec3(1, 0, 2));
    float expected = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        for (int truck = 0; truck < 2; ++truck) expected = std::min(1.0f, expected + TransporterTuckScript::kRate * kStep);
        ASSERT_EQ(bar->FillAmount(), expected) << "frame " << frame;
    }
    EXPECT_GT(bar->FillAmount(), 0.59f);
    EXPECT_FALSE(GamePlayScript::GameComplete);
}

TEST_F(ParkMembersTest, TransportTruckHeldOnTheMarkerFillsDrainsAndCompletesOnceTheBarIsFull) {
    GameObject& truck = Vehicle<TransporterTuckScript>("Truck", Vec3(0, 0, 0));
    auto* body = truck.GetComponent<Rigidbody>();
    auto* member = truck.GetComponent<TransporterTuckScript>();

    for (int frame = 0; frame < 40; ++frame) Frame();
    const float parked = bar->FillAmount();
    EXPECT_NEAR(parked, 0.2f, 1e-5f);

    // Driving out drains the bar at the same rate; it does not go below 0.
    body->SetVelocity(Vec3(0.0f, 0.0f, 60.0f));
    for (int frame = 0; frame < 30 && member->IsParked(); ++frame) Frame();
    body->SetVelocity(Vec3(0.0f));
    ASSERT_FALSE(member->IsParked());
    const float left = bar->FillAmount();
    for (int frame = 0; frame < 20; ++frame) Frame();
    EXPECT_NEAR(bar->FillAmount(), left - 20 * TransporterTuckScript::kRate * kStep, 1e-5f);
    for (int frame = 0; frame < 100; ++frame) Frame();
    EXPECT_EQ(bar->FillAmount(), 0.0f);

    // Back on the marker it fills from where it stands; the step after it reads exactly 1 wins.
    truck.GetTransform().SetPosition(Vec3(0, 0, 0));
    int fullAt = -1;
    for (int frame = 0; frame < 400 && !GamePlayScript::GameComplete; ++frame) {
        const bool fullBefore = bar->FillAmount() == 1.0f;
        Frame();
        if (fullBefore) fullAt = frame;
        ASSERT_EQ(GamePlayScript::GameComplete, fullBefore) << "frame " << frame;
    }
    ASSERT_TRUE(GamePlayScript::GameComplete);
    EXPECT_GE(fullAt, 199);  // 0.25 per second from empty takes four seconds
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(marker->IsActiveSelf());
    EXPECT_TRUE(member->IsEnabled());
    EXPECT_EQ(DatabaseManager::GetCash(), 1000 + static_cast<int>(GamePlayScript::currentTime));
}

TEST_F(ParkMembersTest, VehicleTriggerCompletesOnceAndNotAfterTheLevelHasEnded) {
    struct Case {
        bool endedBefore;  // the countdown has already failed the level
        bool expectWin;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.endedBefore);
        Rebuild();
        GameObject& car = Vehicle<VehicleTrigger>("Car", Vec3(0, 0, 0));
        Frame();
        GamePlayScript::GameComplete = c.endedBefore;
        for (int frame = 0; frame < 400; ++frame) Frame();
        EXPECT_EQ(DatabaseManager::GetCash() > 0, c.expectWin);
        EXPECT_EQ(marker->IsActiveSelf(), !c.expectWin);
        EXPECT_EQ(car.GetComponent<Rigidbody>()->IsKinematic(), c.expectWin);
        EXPECT_EQ(car.GetComponent<VehicleTrigger>()->IsEnabled(), !c.expectWin);
        if (c.expectWin) {
            EXPECT_EQ(bar->FillAmount(), 0.0f);
            EXPECT_EQ(std::count(Debug::Lines().begin(), Debug::Lines().end(), "Here"), 1);
        }
    }
}

}  // namespace
}  // namespace gb
