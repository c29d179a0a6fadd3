/*
 * Checks how cash and garage markers are kept in PlayerPrefs. Cash cases write a raw balance, pass
 * it through SetCash and DeductCash, and compare both the getter and the stored value. Marker
 * cases set one garage index at a time and look at all 14 keys.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/PrefsManger.hpp"

namespace gb {
namespace {

// The store is static state shared by the whole process, so it is reset on both sides of each
// test.
class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }
};

TEST_F(ProgressStoreTest, SetCashAddsToTheBalanceAndTheBalanceStaysBetweenZeroAndTheTop) {
    EXPECT_EQ(DatabaseManager::GetCash(), 0);
    DatabaseManager::SetCash(1180);
    EXPECT_EQ(DatabaseManager::GetCash(), 1180);
    DatabaseManager::SetCash(1180);
    EXPECT_EQ(DatabaseManager::GetCash(), 2360);
    // A negative amount takes away: 2360 - 60 leaves 2300.
    DatabaseManager::SetCash(-60);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2300);

    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int stored;
        int add;     // given to SetCash
        int deduct;  // then given to DeductCash
        int expect;
    };
    const Case cases[] = {
        {300, 0, 500, 0},
        {kMax - 100, 1075, 0, kMax},
        {kMax, kMax, 0, kMax},
        {1000, kMin, 0, 0},
        {1000, 0, kMin, kMax},  // taking a negative price adds it, up to the top
        {kMin + 100, 0, 500, 0},  // a wrapped balance from an older version reads and stays at 0
        {-5, 10, 0, 10},
    };
    // In the first case 300 - 500 stops at 0. A stored -5 counts as 0 before the addition, so
    // adding 10 gives 10, not 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " + " << c.add << " - " << c.deduct);
        // Writing the key directly bypasses the limits, which is how a negative balance gets into
        // the store.
        PlayerPrefs::SetInt("Cash", c.stored);
        if (c.stored < 0) {
            EXPECT_EQ(DatabaseManager::GetCash(), 0);
        }
        DatabaseManager::SetCash(c.add);
        DatabaseManager::DeductCash(c.deduct);
        EXPECT_EQ(DatabaseManager::GetCash(), c.expect);
        EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.expect);
    }
}

TEST_F(ProgressStoreTest, ProMarkersFollowTheGarageMapAndOtherIndicesWriteNothing) {
    const int expected[] = {1, 2, 3, 4, 5, 6, 8, 9, 12, 14, 11, 7, 13};  // marker number by garage index
    for (int index = -1; index <= 13; ++index) {
        SCOPED_TRACE(index);
        // Without a reset per index, markers written by earlier passes would still be found.
        StaticState::ResetAll();
        PrefsManger::SetVehicleStatus(index, 1);
        for (int n = 1; n <= 14; ++n) {
            const std::string key = "Vehicle" + std::to_string(n) + "Pro";
            // The range test must come first, as it keeps -1 and 13 from indexing the array. Index
            // 6 maps to Vehicle8Pro, and number 10 is not in the map, so its key must stay absent.
            const bool written = index >= 0 && index <= 12 && expected[index] == n;
            EXPECT_EQ(PlayerPrefs::HasKey(key), written) << key;
            if (written) {
                EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
            }
        }
    }
}

}  // namespace
}  // namespace gb
