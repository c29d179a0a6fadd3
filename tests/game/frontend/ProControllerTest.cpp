/*
 * Checks how a level's roster becomes the machine number held in the static PreviousNum and
 * nextNum, and how the roster component lives across scene loads. The first test builds the
 * component in code and calls GetVehiclesNum directly. The other two write JSON scenes into a
 * temporary content folder and go through LoadSceneNow, which returns an error text on failure and
 * an empty result on success. The instance and both numbers are static, so the fixture resets
 * static state before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "game/frontend/ProController.hpp"
#include "support/TempContent.hpp"

namespace gb {
namespace {

using VT = ProController::VehicleType;

class ProControllerTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }
    test::TempContent content;
};

TEST_F(ProControllerTest, FirstMachineTypeOfTheLevelIsPublishedAndOtherEntriesChangeNothing) {
    Engine engine({content.Root()});
    auto* roster = engine.CreateObject("Roster").AddComponent<ProController>();
    // Levels count from 1, so level 1 reads entry 0. Only the first type of an entry matters, so
    // the Truck behind HukCrane has no effect.
    roster->levelType = {{"one", {VT::HukCrane, VT::Truck}},
                         {"two", {}},
                         {"three", {VT::TransportTruck}},
                         {"four", {static_cast<VT>(12)}}};
    struct Case {
        int level;
        int expect;  // PreviousNum and nextNum afterwards
    };
    // Each row starts from the previous row's result.
    for (const Case c : {Case{1, 4}, Case{2, 4}, Case{3, 6}, Case{4, 6}, Case{27, 6}}) {
        // Level 1 publishes 4 and level 3 publishes 6. Level 2 has an empty list, level 4 holds
        // the cast value 12 and level 27 lies past the four entries, so these leave the earlier
        // number standing.
        roster->GetVehiclesNum(c.level);
        EXPECT_EQ(ProController::PreviousNum, c.expect) << "level " << c.level;
        EXPECT_EQ(ProController::nextNum, c.expect) << "level " << c.level;
    }
}

TEST_F(ProControllerTest, FirstRosterSurvivesSceneLoadsAndLaterOnesDoNotReplaceIt) {
    content.Write("scenes/Menu.json", R"({"objects": [
        {"name": "Roster", "components": [{"type": "ProController",
          "levelType": [{"name": "Level 1", "vehicleTypes": ["HukCrane", "Truck"]}]}]}]})");
    content.Write("scenes/Other.json", R"({"objects": []})");
    Engine engine({content.Root()});
    ASSERT_FALSE(engine.LoadSceneNow("Menu"));
    ProController* first = ProController::Instance.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->levelType.size(), 1u);
    EXPECT_EQ(first->levelType[0].vehicleTypes, (std::vector<VT>{VT::HukCrane, VT::Truck}));

    // The roster has to outlive the scene that brought it, so the same pointer is expected after a
    // scene with no objects.
    ASSERT_FALSE(engine.LoadSceneNow("Other"));
    EXPECT_EQ(ProController::Instance.Get(), first);
    ASSERT_FALSE(engine.LoadSceneNow("Menu"));
    EXPECT_EQ(ProController::Instance.Get(), first);
    // Each load brings a copy; the later ones remove themselves, so one roster survives.
    for (int load = 0; load < 3; ++load) ASSERT_FALSE(engine.LoadSceneNow("Menu"));
    // A frame runs before the count, so duplicates that removed themselves during the loads are no
    // longer found.
    engine.Frame(0.02f);
    EXPECT_EQ(engine.FindObjectsOfType<ProController>().size(), 1u);
    EXPECT_EQ(ProController::Instance.Get(), first);
}

TEST_F(ProControllerTest, BrokenRosterEntryIsRefusedWithItsPointer) {
    content.Write("scenes/Menu.json", R"({"objects": [
        {"name": "Roster", "components": [{"type": "ProController",
          "levelType": [{"name": "ok", "vehicleTypes": []}, {"name": "bad", "vehicleTypes": ["Tractor"]}]}]}]})");
    Engine engine({content.Root()});
    const auto error = engine.LoadSceneNow("Menu");
    ASSERT_TRUE(error);
    // Both indexes count from 0: entry 1 is "bad" and its type 0 is "Tractor". The empty list of
    // entry 0 is accepted.
    EXPECT_NE(error->find("levelType/1/vehicleTypes/0"), std::string::npos) << *error;
    EXPECT_NE(error->find("Tractor"), std::string::npos) << *error;
}

}  // namespace
}  // namespace gb
