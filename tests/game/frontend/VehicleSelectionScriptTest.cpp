/*
 * Drives the garage of the LevelSelection scene through its buttons and its script, and checks the
 * models drawn, the stepping between machines, the purchase and the start of a level. Stored
 * values go into PlayerPrefs before the scene loads, and results are read back from the interface,
 * the preferences and static fields. The pick crosses the scene change in the static isProVehicle,
 * and the machine slot of GamePlay then combines it with ownership to choose a child.
 */
#include <gtest/gtest.h>

#include "engine/media/MeshRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/frontend/ProSelectionFinalizer.hpp"
#include "game/frontend/VehicleSelectionScript.hpp"
#include "support/FrontEndScenes.hpp"

namespace gb {
namespace {

constexpr const char* kUi = "/Canvas/Garage_UI";

class GarageTest : public test::FrontEndScenes {
protected:
    // Dereferences a static instance, so a scene that holds the garage must be loaded first.
    VehicleSelectionScript& Garage() { return *VehicleSelectionScript::instance; }
    void OpenGarage() {
        Load("LevelSelection");
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Press("/Canvas/LevelPanel/Header/Garage"));
    }
    bool BuyShown() { return Shown(std::string(kUi) + "/BottomBar/BuyPro"); }
    bool ProPlayShown() { return Shown(std::string(kUi) + "/BottomBar/PlayPro"); }
};

TEST_F(GarageTest, ShowsEveryMachineAsADrawnModelWithItsBarsAndPrice) {
    OpenGarage();
    ASSERT_EQ(Garage().Vehicles.size(), 9u);
    for (const auto& v : Garage().Vehicles) {
        ASSERT_TRUE(v);
        // Only what draws the machine is kept: no body, script or sound wakes in the garage.
        for (gb::Component* c : v->GetComponentsInChildren<gb::Component>(true)) {
            // Destruction is deferred, so a component already marked for it may still be listed
            // and counts as removed.
            EXPECT_TRUE(dynamic_cast<Transform*>(c) || dynamic_cast<MeshRenderer*>(c) || c->IsDestroyPending())
                << c->Type().name << " on " << v->name;
        }
    }
    // Machine 0 has acceleration 70: regular bar 0.4 labelled 40, pro bar 0.7 labelled 70.
    EXPECT_FLOAT_EQ(Component<Image>(std::string(kUi) + "/Stats/Regular/Back/Fill").GetFillAmount(), 0.4f);
    EXPECT_EQ(TextOf(std::string(kUi) + "/Stats/Regular/Value"), "40");
    EXPECT_FLOAT_EQ(Component<Image>(std::string(kUi) + "/Stats/Pro/Back/Fill").GetFillAmount(), 0.7f);
    EXPECT_EQ(TextOf(std::string(kUi) + "/Stats/Pro/Value"), "70");
    EXPECT_EQ(TextOf(std::string(kUi) + "/Stats/Price"), "5000");
    EXPECT_TRUE(Garage().Vehicles[0]->IsActiveSelf());
    EXPECT_FALSE(Garage().Vehicles[1]->IsActiveSelf());
    // Each model is the very prefab of the levels, not the stand-in.
    for (size_t k = 0; k < Garage().Vehicles.size(); ++k) EXPECT_EQ(Garage().Vehicles[k]->name, Garage().VehiclePrefabs[k]);
}

TEST_F(GarageTest, ArrowsStepWithinTheMachinesWithoutWrapping) {
    OpenGarage();
    EXPECT_FALSE(Shown(std::string(kUi) + "/Left"));
    EXPECT_TRUE(Shown(std::string(kUi) + "/Right"));
    // Called on the script because the left arrow is hidden at machine 0; the step must then have
    // no effect.
    Garage().LeftClicked();
    EXPECT_EQ(Garage().currentCar, 0);
    // Twelve steps from 0 run past the last index, 8. Wrapping over nine machines would end at 3
    // instead.
    for (int i = 0; i < 12; ++i) Garage().RightClicked();
    EXPECT_EQ(Garage().currentCar, 8);
    EXPECT_EQ(VehicleSelectionScript::currentVehicle, 8);
    EXPECT_FALSE(Shown(std::string(kUi) + "/Right"));
    EXPECT_TRUE(Shown(std::string(kUi) + "/Left"));
    EXPECT_TRUE(Garage().Vehicles[8]->IsActiveSelf());
    EXPECT_FALSE(Garage().Vehicles[7]->IsActiveSelf());
}

TEST_F(GarageTest, BuyingTakesThePriceOnlyWhenTheCashCoversIt) {
    struct Case {
        int cash;
        bool owned;
        bool confirms;     // the buy dialog opens (else not-enough-cash, or nothing to buy)
        int cashAfter;
        bool ownedAfter;
    };
    // The price of machine 0 is 5000, so 5000 and 4999 sit on either side of the limit.
    const Case cases[] = {
        {5000, false, true, 0, true},      // exactly the price
        {7500, false, true, 2500, true},
        {4999, false, false, 4999, false},  // not enough
        {9000, true, false, 9000, true},    // owned: nothing to buy
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("cash " + std::to_string(c.cash) + (c.owned ? " owned" : ""));
        StaticState::ResetAll();
        PlayerPrefs::SetInt("Cash", c.cash);
        if (c.owned) PlayerPrefs::SetInt("Vehicle0Status", 1);
        OpenGarage();
        EXPECT_EQ(BuyShown(), !c.owned);
        EXPECT_EQ(ProPlayShown(), c.owned);
        // The result is not asserted, because an owned machine has its buy button hidden and there
        // is nothing to press.
        Press(std::string(kUi) + "/BottomBar/BuyPro");
        EXPECT_EQ(Shown("/Canvas/BuyDialog"), c.confirms);
        EXPECT_EQ(Shown("/Canvas/NotEnoughCashDialog"), !c.owned && !c.confirms);
        if (Shown("/Canvas/BuyDialog")) {
            ASSERT_TRUE(Press("/Canvas/BuyDialog/Panel/Yes"));
            // Goes straight to the script, so it tests the handler's own guard: from 7500 the cash
            // must stay at 2500 after both calls.
            Garage().YesButtonClickedBuyDialog();  // a second confirmation takes nothing more
        }
        if (Shown("/Canvas/NotEnoughCashDialog")) {
            ASSERT_TRUE(Press("/Canvas/NotEnoughCashDialog/Panel/Ok"));
        }
        EXPECT_EQ(PlayerPrefs::GetInt("Cash"), c.cashAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("Vehicle0Status") == 1, c.ownedAfter);
        EXPECT_EQ(TextOf(std::string(kUi) + "/TopBar/CashPanel/CashText"), std::to_string(c.cashAfter));
        EXPECT_EQ(ProPlayShown(), c.ownedAfter);
        EXPECT_EQ(BuyShown(), !c.ownedAfter);
        EXPECT_EQ(TextOf(std::string(kUi) + "/Stats/Price"), c.ownedAfter ? "" : "5000");
        if (c.confirms) {
            EXPECT_TRUE(Shown("/SelectionVehicles/Confetti"));
            // The confetti shows right after the purchase and must be gone 3.1 seconds later.
            Seconds(3.1f);
            EXPECT_FALSE(Shown("/SelectionVehicles/Confetti"));
        }
    }
}

TEST_F(GarageTest, ThePickReachesTheMachineSlotOfTheLevel) {
    // Level 3 is played with the transport truck, machine 6; its slot holds the regular model
    // as child 0 and the pro model as child 1.
    struct Case {
        bool owned;
        bool pickPro;
        size_t child;
    };
    // The remaining combination, a pro pick without ownership, starts no level and has its own
    // test below.
    for (const Case c : {Case{false, false, 0}, Case{true, false, 0}, Case{true, true, 1}}) {
        SCOPED_TRACE(std::string(c.owned ? "owned, " : "") + (c.pickPro ? "pro pick" : "regular pick"));
        StaticState::ResetAll();
        PlayerPrefs::SetInt("T_Levels", 3);
        if (c.owned) PlayerPrefs::SetInt("Vehicle6Status", 1);
        Load("LevelSelection");
        ASSERT_TRUE(Press("/Canvas/LevelPanel/Footer/Next"));
        ASSERT_EQ(Garage().currentCar, 6);
        ASSERT_TRUE(Press(std::string(kUi) + (c.pickPro ? "/BottomBar/PlayPro" : "/BottomBar/PlayRegular")));
        // The two stored flags are opposites: a regular pick sets FreeVehicle to 1 and
        // PremiumVehicle to 0, a pro pick the reverse.
        EXPECT_EQ(PlayerPrefs::GetInt("FreeVehicle"), c.pickPro ? 0 : 1);
        EXPECT_EQ(PlayerPrefs::GetInt("PremiumVehicle"), c.pickPro ? 1 : 0);
        EXPECT_EQ(VehicleSelectionScript::isProVehicle, c.pickPro);
        EXPECT_TRUE(Shown("/Canvas/LoadingFreeMode"));
        EXPECT_FALSE(Shown(kUi));
        // The loading panel holds the old scene for a while: after 1.9 seconds it is still there,
        // after 2.2 the level is loaded.
        Seconds(1.9f);
        EXPECT_EQ(SceneName(), "LevelSelection");
        Seconds(0.3f);
        ASSERT_EQ(SceneName(), "GamePlay");
        // The slot chooses its child while frames run, so the new scene needs some before Vehicle
        // is read.
        Frames(2);
        auto* slot = engine.FindObjectOfType<ProSelectionFinalizer>();
        ASSERT_NE(slot, nullptr);
        GameObject* chosen = &slot->GetTransform().GetChild(c.child)->GetGameObject();
        EXPECT_EQ(slot->Vehicle.Get(), chosen);
        // Checks the whole parent chain, since an active model under an inactive parent would not
        // be seen.
        EXPECT_TRUE(chosen->IsActiveInHierarchy());
    }
}

TEST_F(GarageTest, ProPickOfAMachineNotOwnedOffersItForSale) {
    PlayerPrefs::SetInt("Cash", 100);
    OpenGarage();
    // Called directly because the pro play button is hidden until the machine is owned. With 100
    // cash against a price of 5000, the offer ends in the not-enough-cash dialog.
    Garage().SelectProVehicle();
    EXPECT_TRUE(Shown("/Canvas/NotEnoughCashDialog"));
    EXPECT_FALSE(VehicleSelectionScript::isProVehicle);
    // Three seconds is longer than the loading delay of a real start, so remaining in this scene
    // shows that no level was launched.
    Seconds(3);
    EXPECT_EQ(SceneName(), "LevelSelection");
}

}  // namespace
}  // namespace gb
