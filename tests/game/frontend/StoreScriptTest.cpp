#include <climits>

#include <gtest/gtest.h>

#include "game/frontend/StoreScript.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

constexpr const char* kOffers = "/Canvas/StorePanel/Panel/Offers/Offer";

class StoreTest : public test::FrontEndScenes {
protected:
    void OpenStore() {
        PlayerPrefs::SetInt("Privacy", 1);
        Load("MainMenu");
        ASSERT_TRUE(Press("/Canvas/Buttons/Store"));
    }
    StoreScript& Store() { return *StoreScript::instance; }
    std::string Count(int k) { return TextOf(kOffers + std::to_string(k) + "/Count"); }
    /// A video for offer k watched to its end, as its button and the reward arrive.
    void Watch(int k) {
        ASSERT_TRUE(Press(kOffers + std::to_string(k) + "/Watch"));
        EXPECT_EQ(Data_GP::AdType, 6);
        Store().WatchStatus();
    }
};

TEST_F(StoreTest, OffersCountVideosAndPayAtTheirTarget) {
    // Offer 1: 3 videos for 2000 cash.
    PlayerPrefs::SetInt("Cash", 100);
    PlayerPrefs::SetInt(StoreScript::CountKey(1), 1);
    OpenStore();
    EXPECT_EQ(Count(0), "0 / 1");
    EXPECT_EQ(Count(1), "1 / 3");  // each offer shows its own stored count when the panel opens
    EXPECT_EQ(TextOf(std::string(kOffers) + "1/RewardText"), "2000");
    EXPECT_EQ(TextOf("/Canvas/StorePanel/Panel/Coins"), "100");

    Watch(1);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreScript::CountKey(1)), 2);
    EXPECT_EQ(Count(1), "2 / 3");
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
    Watch(1);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreScript::CountKey(1)), 0);
    EXPECT_EQ(Count(1), "0 / 3");
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2100);
    EXPECT_EQ(TextOf("/Canvas/StorePanel/Panel/Coins"), "2100");
    EXPECT_EQ(TextOf("/Canvas/CashPanel/CashText"), "2100");

    // Another offer keeps its own count; reopening the panel shows what is stored.
    Watch(0);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 2600);
    Watch(2);
    ASSERT_TRUE(Press("/Canvas/StorePanel/Panel/Close"));
    ASSERT_TRUE(Press("/Canvas/Buttons/Store"));
    EXPECT_EQ(Count(2), "1 / 5");
}

TEST_F(StoreTest, ADamagedStoredCountStartsOverWithoutPaying) {
    // Offer 1 needs 3 videos; these counts could never meet it or would wrap.
    for (const int stored : {INT_MAX, 3, 99, -5, INT_MIN}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt("Cash", 100);
        PlayerPrefs::SetInt(StoreScript::CountKey(1), stored);
        OpenStore();
        EXPECT_EQ(Count(1), "0 / 3");
        Watch(1);
        EXPECT_EQ(PlayerPrefs::GetInt(StoreScript::CountKey(1)), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 100);
    }
}

TEST_F(StoreTest, ATargetOfZeroNeverPaysAndAnUnknownOfferCountsNothing) {
    OpenStore();
    Store().numberOfvideo[0] = 0;
    for (int i = 0; i < 3; ++i) Watch(0);
    EXPECT_EQ(PlayerPrefs::GetInt(StoreScript::CountKey(0)), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Cash"), 0);
    Store().CurrentVideoNo = 7;
    Store().WatchStatus();
    EXPECT_FALSE(PlayerPrefs::HasKey(StoreScript::CountKey(7)));
}

}  // namespace
}  // namespace gb
