/*
 * Pins down how cash and the pro markers are stored. Cases write through DatabaseManager or
 * PrefsManger and read the raw PlayerPrefs keys, or plant a raw key first, so the key names are
 * under test too. The store is shared static state, hence the reset around each case.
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

class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override { StaticState::ResetAll(); }
    void TearDown() override { StaticState::ResetAll(); }
};

TEST_F(ProgressStoreTest, SetCashAddsToTheBalanceAndDeductCashMayGoBelowZero) {
    EXPECT_EQ(DatabaseManager::GetCash(), 0);
    DatabaseManager::SetCash(1180);
    EXPECT_EQ(DatabaseManager::GetCash(), 1180);
    DatabaseManager::SetCash(1180);
    EXPECT_EQ(DatabaseManager::GetCash(), 2360);
    DatabaseManager::SetCash(-60);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2300);

    // Planted directly, because SetCash(300) would add to the 2300 already held; 300 - 500 then
    // gives -200.
    PlayerPrefs::SetInt("Cash", 300);
    DatabaseManager::DeductCash(500);
    EXPECT_EQ(DatabaseManager::GetCash(), -200);
}

TEST_F(ProgressStoreTest, BalanceStopsAtTheEndsOfItsRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Only 100 of room is left, so adding 1075 has to clamp.
    PlayerPrefs::SetInt("Cash", kMax - 100);
    DatabaseManager::SetCash(1075);
    EXPECT_EQ(DatabaseManager::GetCash(), kMax);
    PlayerPrefs::SetInt("Cash", kMin + 100);
    DatabaseManager::DeductCash(500);
    EXPECT_EQ(DatabaseManager::GetCash(), kMin);
}

TEST_F(ProgressStoreTest, ProMarkersFollowTheGarageMapAndOtherIndicesWriteNothing) {
    // No index maps to marker 10, so that key stays absent in every pass.
    const int expected[] = {1, 2, 3, 4, 5, 6, 8, 9, 12, 14, 11, 7, 13};  // marker number by garage index
    for (int index = -1; index <= 13; ++index) {
        SCOPED_TRACE(index);
        // Without this, markers written for earlier indices would fail the absence checks.
        StaticState::ResetAll();
        PrefsManger::SetVehicleStatus(index, 1);
        for (int n = 1; n <= 14; ++n) {
            const std::string key = "Vehicle" + std::to_string(n) + "Pro";
            // The range checks come first, so expected is not read at -1 or 13.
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
