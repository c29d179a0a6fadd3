#include "game/monetisation/Data_GP.hpp"

#include <functional>
#include <map>

#include "engine/core/Debug.hpp"
#include "engine/core/Reflection.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/Analytics.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/frontend/MainMenuScript.hpp"
#include "game/frontend/StoreScript.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"

namespace gb {

int Data_GP::AdType = 0;
GB_STATIC_RESET([] { Data_GP::AdType = 0; });

// No object carries this class; its class-wide fields are read and written by class name.
GB_REGISTER(Data_GP).Field(GB_MEMBER(AdType));

namespace {

/// Runs `grant` on the screen's registered instance, when that screen is still loaded.
template <class Screen>
std::function<void()> On(Ref<Screen>& instance, void (Screen::*grant)()) {
    // Captures the class-wide Ref itself, not the object it holds now. The table is built once, so
    // this is what lets it reach a screen instance registered later.
    return [&instance, grant] {
        if (Screen* screen = instance.Get()) (screen->*grant)();
    };
}

constexpr int kButtonVideoCash = 500;  // codes 7 and 8

const std::map<int, std::function<void()>>& Rewards() {
    static const std::map<int, std::function<void()>> rewards = {
        {2, On(MainMenuScript::instance, &MainMenuScript::AddCashOnRewardedVideo)},
        {3, On(GamePlayScript::instance, &GamePlayScript::Add10MintsOnVideo)},
        {5, On(VehicleSelectionScript::instance, &VehicleSelectionScript::AddCashOnRewardedVideo)},
        {6, On(StoreScript::instance, &StoreScript::WatchStatus)},
        {7, [] { DatabaseManager::SetCash(kButtonVideoCash); }},
        {8,
         [] {
             // The cash call does not depend on the garage being loaded; that screen is needed
             // just for refreshing its text.
             DatabaseManager::SetCash(kButtonVideoCash);
             if (VehicleSelectionScript* garage = VehicleSelectionScript::instance.Get()) garage->UpdateCashText();
         }},
        {9, On(MainMenuScript::instance, &MainMenuScript::Add1000CashOnRewardedVideo)},
        {10, On(GamePlayScript::instance, &GamePlayScript::UnlockVehicleOnRewardedVideo)},
        {11, On(GamePlayScript::instance, &GamePlayScript::DoubleCashReward)},
        {12, On(GamePlayScript::instance, &GamePlayScript::SkipLevelOnVideo)},
        {13, On(MainMenuScript::instance, &MainMenuScript::DoubleRewardAdded)},
    };
    return rewards;
}

}  // namespace

void Data_GP::RewardedAdWatched() {
    Debug::Log("Reward Received");
    Analytics::Get().LogEvent("RewardedVideoWatched", Json{{"AdType", AdType}});
    const auto& rewards = Rewards();
    // A reward's every write is one transaction (a count and the cash it pays, a level and its
    // unlock): a kill part way keeps all of it or none.
    if (auto it = rewards.find(AdType); it != rewards.end()) PlayerPrefs::Atomically(it->second);
}

}  // namespace gb
