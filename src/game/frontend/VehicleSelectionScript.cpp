/*
 * Runs the garage: it builds a display copy of each machine, shows one at a time on a slowly
 * turning table, sells machines for cash and records the player's pick before the level loads.
 * Start fills Vehicles so that the position in the list is the machine index, which also selects
 * its name, price, power and stored ownership. The step and jump handlers share one pattern: hide
 * all the models, show one, then let VehicleStatus redraw the labels and buttons. currentCar is
 * the index that buying and picking act on, while the static currentVehicle follows the last
 * machine VehicleStatus described. Picks are stored first and the scene change follows after a
 * delay.
 */
#include "game/frontend/VehicleSelectionScript.hpp"

#include <algorithm>
#include <cfloat>
#include <set>

#include <fmt/format.h>

#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/services/PlayerPrefs.hpp"
#include "engine/ui/DragRotate.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DatabaseManager.hpp"
#include "game/core/PrefsManger.hpp"
#include "game/core/StoredKeys.hpp"
#include "game/frontend/ProController.hpp"
#include "game/machines/HydraulicRam.hpp"
#include "game/monetisation/Data_GP.hpp"
#include "game/monetisation/RewardedAdsController.hpp"

namespace gb {

Ref<VehicleSelectionScript> VehicleSelectionScript::instance;
int VehicleSelectionScript::currentVehicle = 0;
bool VehicleSelectionScript::isProVehicle = false;
// Statics outlive the garage object, so this puts back the same values as the definitions above.
GB_STATIC_RESET([] {
    VehicleSelectionScript::instance = nullptr;
    VehicleSelectionScript::currentVehicle = 0;
    VehicleSelectionScript::isProVehicle = false;
});

GB_REGISTER(VehicleSelectionScript)
    .Field(GB_MEMBER(isProVehicle))
    .Field(GB_MEMBER(currentVehicle))
    .Field(GB_MEMBER(totalVehicles))
    .Field(GB_MEMBER(VehiclesTemplate))
    .Field(GB_MEMBER(VehiclePrefabs))
    .Field(GB_MEMBER(FallbackPrefab))
    .Field(GB_MEMBER(VehicleNames))
    .Field(GB_MEMBER(VehiclePrices))
    .Field(GB_MEMBER(VS_free))
    .Field(GB_MEMBER(cashText))
    .Field(GB_MEMBER(VehiclePriceText))
    .Field(GB_MEMBER(VehicleNameText))
    .Field(GB_MEMBER(BuyButton))
    .Field(GB_MEMBER(SelectButton))
    .Field(GB_MEMBER(BuyDialog))
    .Field(GB_MEMBER(NotEnoughCashDialog))
    .Field(GB_MEMBER(right))
    .Field(GB_MEMBER(left))
    .Field(GB_MEMBER(LevelLeftRightButtons))
    .Field(GB_MEMBER(AccBar))
    .Field(GB_MEMBER(AccBarPro))
    .Field(GB_MEMBER(powerPercentFree))
    .Field(GB_MEMBER(powerPercentPro))
    .Field(GB_MEMBER(LoadingFreeMode))
    .Field(GB_MEMBER(Garage_UI))
    .Field(GB_MEMBER(SelectionVehicles))
    .Field(GB_MEMBER(confetiParti))
    .Field(GB_MEMBER(turnSpeed))
    .Field(GB_MEMBER(turntableDrag))
    .Field(GB_MEMBER(displaySize))
    .Field(GB_MEMBER(displayHeight))
    .Method(GB_MEMBER(VehicleStatus))
    .Method(GB_MEMBER(LeftPress))
    .Method(GB_MEMBER(RightPress))
    .Method(GB_MEMBER(ShowFirstVehicle))
    .Method(GB_MEMBER(LeftClicked))
    .Method(GB_MEMBER(RightClicked))
    .Method(GB_MEMBER(CheckNextVehicle))
    .Method(GB_MEMBER(HideAllVehicles))
    .Method(GB_MEMBER(ShowLeftRightButtons))
    .Method(GB_MEMBER(HideLeftRightButtons))
    .Method(GB_MEMBER(HideGarageLeftRightButtons))
    .Method(GB_MEMBER(BuyButtonClicked))
    .Method(GB_MEMBER(YesButtonClickedBuyDialog))
    .Method(GB_MEMBER(NoButtonClickedBuyDialog))
    .Method(GB_MEMBER(OkButtonNotEnoughCash))
    .Method(GB_MEMBER(SelectButtonClicked))
    .Method(GB_MEMBER(SelectProVehicle))
    .Method(GB_MEMBER(LoadNextScene))
    .Method(GB_MEMBER(LoadLevelNextttt))
    .Method(GB_MEMBER(BackButtonClicked))
    .Method(GB_MEMBER(ShowRewardedVideo))
    .Method(GB_MEMBER(AddCashOnRewardedVideo))
    .Method(GB_MEMBER(UpdateCashText))
    .Method(GB_MEMBER(AddCoins));

namespace {

// Scene references may be left unset; going through here makes a missing panel or button a no-op.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// A float in its shortest general form: 70 is "70", 72.5 is "72.5".
std::string Number(float v) { return fmt::format("{}", v); }

// Lists the object and all its descendants, parents first. BuildModel walks this flat list twice,
// once to place the rams and once to measure and strip, without repeating the recursion.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.GetTransform().Children()) CollectTree(c->GetGameObject(), out);
}

}  // namespace

void VehicleSelectionScript::Awake() {
    instance = this;
    PlayerPrefs::SetInt(StoredKeys::kSelectedVehicle, 1);
    PlayerPrefs::SetInt(StoredKeys::kProVehicle, 1);
    currentCar = 0;
    currentVehicle = 0;
    // The garage runs at normal speed, whatever time scale was set before it.
    Time::SetTimeScale(1.0f);
    UpdateCashText();
    // Only labels and buttons are set here; the models do not exist until Start, which then shows
    // machine 0.
    VehicleStatus(0);
}

void VehicleSelectionScript::Start() {
    Vehicles.clear();
    // BuildModel parents its result to VehiclesTemplate without testing it, so this check is its
    // precondition.
    if (VehiclesTemplate) {
        for (int k = 0; k < totalVehicles; ++k) {
            const std::string name = k < static_cast<int>(VehiclePrefabs.size()) ? VehiclePrefabs[static_cast<size_t>(k)] : "";
            // A failed build still adds its empty handle. Skipping it would shift the later
            // models, and machine 5 would appear under the name and price of machine 4.
            Vehicles.emplace_back(BuildModel(name));
        }
    }
    HideAllVehicles();
    ShowVehicle(0);
}

GameObject* VehicleSelectionScript::BuildModel(const std::string& prefab) {
    Engine& engine = Engine::Current();
    // The model is built under an inactive holder and keeps only what draws it, so none of the
    // machine's behaviours, bodies or sounds ever wakes in the garage.
    GameObject& holder = engine.CreateObject("GarageModelHolder");
    // Must come before Instantiate: under an active parent the machine's behaviours would wake at
    // once.
    holder.SetActive(false);
    BuildResult built = prefab.empty() ? BuildResult{} : engine.Instantiate(Prefab{prefab}, &holder.GetTransform());
    if (!built) {
        // Said once per run: the garage is built again at every visit.
        static std::set<std::string> told;
        // insert reports true only for a name not seen before, so each missing prefab is logged
        // once. An empty name goes straight to the fallback without a message.
        if (!prefab.empty() && told.insert(prefab).second) {
            Debug::Log("garage: no model \"" + prefab + "\" yet, showing a stand-in: " + built.error);
        }
        built = engine.Instantiate(Prefab{FallbackPrefab}, &holder.GetTransform());
    }
    if (!built) {
        Debug::Warning("garage: cannot build the stand-in model: " + built.error);
        engine.Destroy(holder);
        return nullptr;
    }
    GameObject& model = *built.object;
    Transform& t = model.GetTransform();
    // The rotation is cleared before the rams are placed and the box is measured, so both see the
    // pose that is displayed.
    t.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    std::vector<GameObject*> tree;
    CollectTree(model, tree);
    // Nothing of the machine wakes here, so its rams, which place themselves when they wake, are
    // put between their pins now, before they are measured and their behaviour is dropped.
    for (GameObject* o : tree) {
        for (HydraulicRam* ram : o->GetComponents<HydraulicRam>()) ram->Place();
    }
    // The box starts inside out, so the first mesh sets both corners. If no mesh is found, lo.x
    // stays above hi.x and the fitting step below is skipped.
    Vec3 lo(FLT_MAX), hi(-FLT_MAX);
    for (GameObject* o : tree) {
        o->tag = "Untagged";
        for (Component* c : o->GetComponents<Component>()) {
            // The transform holds the object's place in the tree, so it has to survive the
            // stripping along with the renderers.
            if (dynamic_cast<Transform*>(c)) continue;
            if (dynamic_cast<MeshRenderer*>(c)) {
                // Primitive meshes are unit sized: the object's scale is its extent.
                const Vec3 p = o->GetTransform().Position();
                // A mirrored part has a negative scale; without abs its half extent would be
                // negative and shrink the box. A part's own rotation is not counted, so the box is
                // approximate for tilted parts.
                const Vec3 half = glm::abs(o->GetTransform().LossyScale()) * 0.5f;
                lo = glm::min(lo, p - half);
                hi = glm::max(hi, p + half);
                continue;
            }
            engine.Destroy(*c);
        }
    }
    t.SetParent(&VehiclesTemplate->GetTransform(), false);
    if (lo.x <= hi.x) {
        // Every machine is shown at about the same size, standing on the turntable, centred:
        // its footprint fills the turntable unless it would stand taller than the view.
        const float ground = std::max({hi.x - lo.x, hi.z - lo.z, 0.01f});
        // The smaller factor wins, so neither limit is exceeded. With displaySize 4 and
        // displayHeight 3, a model with an 8 by 2 footprint and a height of 5 gets min(4 / 8, 3 /
        // 5) = 0.5. The 0.01 floors prevent a division by zero for flat models.
        const float s = std::min(displaySize / ground, displayHeight / std::max(hi.y - lo.y, 0.01f));
        const Vec3 origin = model.GetTransform().Position();
        const Vec3 centre = (lo + hi) * 0.5f - origin;
        t.SetLocalScale(t.LocalScale() * s);
        // Scaling happens about the model's own origin, so the offsets are scaled too. With s =
        // 0.5, a lowest point 1 below the origin lifts the model by 0.5, which puts that point at
        // height 0.
        t.SetLocalPosition(Vec3(-centre.x * s, -(lo.y - origin.y) * s, -centre.z * s));
    }
    // By now the model hangs under VehiclesTemplate. Destroying the holder before that move would
    // take the model with it.
    engine.Destroy(holder);
    return &model;
}

void VehicleSelectionScript::Update() {
    // While the player holds the turntable, the automatic turn pauses so that it does not work
    // against the drag.
    if (turntableDrag && turntableDrag->IsHeld()) return;
    if (VehiclesTemplate) VehiclesTemplate->GetTransform().Rotate(Vec3(0.0f, turnSpeed * Time::DeltaTime(), 0.0f));
}

// Redraws everything the garage says about machine n, but neither shows its model nor moves
// currentCar; callers do that themselves.
void VehicleSelectionScript::VehicleStatus(int n) {
    if (!ValidIndex(n)) return;
    const float a = n < static_cast<int>(VS_free.size()) ? VS_free[static_cast<size_t>(n)].Acceleration : 0.0f;
    // The free version is rated 30 points below the pro one. An Acceleration of 72.5 shows "42.5"
    // with the bar at 0.425 for free, and "72.5" with the bar at 0.725 for pro.
    if (AccBar) AccBar->SetFillAmount((a - 30.0f) / 100.0f);
    if (powerPercentFree) powerPercentFree->SetText(Number(a - 30.0f));
    if (AccBarPro) AccBarPro->SetFillAmount(a / 100.0f);
    if (powerPercentPro) powerPercentPro->SetText(Number(a));
    currentVehicle = n;
    if (VehicleNameText) {
        VehicleNameText->SetText(n < static_cast<int>(VehicleNames.size()) ? VehicleNames[static_cast<size_t>(n)] : "");
    }
    const int s = PlayerPrefs::GetInt(StoredKeys::VehicleStatus(n), 0);
    // 1 means owned and 0 means for sale; with another stored value the buttons and the price stay
    // as they were.
    if (s == 1) {
        SetShown(SelectButton, true);
        SetShown(BuyButton, false);
        if (VehiclePriceText) VehiclePriceText->SetText("");
    } else if (s == 0) {
        SetShown(BuyButton, true);
        SetShown(SelectButton, false);
        const int price = n < static_cast<int>(VehiclePrices.size()) ? VehiclePrices[static_cast<size_t>(n)] : 0;
        if (VehiclePriceText) VehiclePriceText->SetText(std::to_string(price));
    }
}

void VehicleSelectionScript::ShowVehicle(int n) {
    // The range test also covers calls made before Start has filled the list.
    if (n >= 0 && n < static_cast<int>(Vehicles.size())) SetShown(Vehicles[static_cast<size_t>(n)], true);
}

// Jumps to the machine that ProController published for the chosen level, rather than stepping by
// one. RightPress does the same with nextNum.
void VehicleSelectionScript::LeftPress() {
    const int m = ProController::PreviousNum;
    // Tested before anything is hidden, so a rejected index leaves the current machine on show.
    if (!ValidIndex(m)) return;
    HideAllVehicles();
    ShowVehicle(m);
    VehicleStatus(m);
    currentCar = m;
}

void VehicleSelectionScript::RightPress() {
    const int m = ProController::nextNum;
    if (!ValidIndex(m)) return;
    HideAllVehicles();
    ShowVehicle(m);
    VehicleStatus(m);
    currentCar = m;
}

void VehicleSelectionScript::ShowFirstVehicle() {
    HideAllVehicles();
    currentCar = 0;
    currentVehicle = 0;
    Time::SetTimeScale(1.0f);
    ShowVehicle(0);
    HideLeftRightButtons();
    SetShown(left, false);
    // On the first machine there is nothing to the left, and with a single machine nothing to the
    // right either.
    SetShown(right, totalVehicles > 1);
    VehicleStatus(0);
}

void VehicleSelectionScript::LeftClicked() {
    // Stepping stops at the first machine: the arrows never wrap.
    if (currentCar > 0) --currentCar;
    HideAllVehicles();
    ShowVehicle(currentCar);
    VehicleStatus(currentCar);
    CheckNextVehicle();
}

void VehicleSelectionScript::RightClicked() {
    // With 9 machines, index 8 is the last: 8 + 1 < 9 is false, so the press shows the same
    // machine again.
    if (currentCar + 1 < totalVehicles) ++currentCar;
    HideAllVehicles();
    ShowVehicle(currentCar);
    VehicleStatus(currentCar);
    CheckNextVehicle();
}

void VehicleSelectionScript::CheckNextVehicle() {
    // Each arrow disappears at its end of the list; with 9 machines the right one is hidden at
    // index 8.
    SetShown(right, currentCar + 1 != totalVehicles);
    SetShown(left, currentCar != 0);
}

void VehicleSelectionScript::HideAllVehicles() {
    for (int n = 0; n < totalVehicles && n < static_cast<int>(Vehicles.size()); ++n) {
        SetShown(Vehicles[static_cast<size_t>(n)], false);
    }
}

void VehicleSelectionScript::ShowLeftRightButtons() {
    // The level arrows and the garage's own arrows are alternatives, so one pair is hidden before
    // the other appears.
    HideGarageLeftRightButtons();
    SetShown(LevelLeftRightButtons, true);
}

void VehicleSelectionScript::HideLeftRightButtons() { SetShown(LevelLeftRightButtons, false); }

void VehicleSelectionScript::HideGarageLeftRightButtons() {
    SetShown(right, false);
    SetShown(left, false);
}

void VehicleSelectionScript::BuyButtonClicked() {
    if (!ValidIndex(currentCar)) return;
    const int price = currentCar < static_cast<int>(VehiclePrices.size()) ? VehiclePrices[static_cast<size_t>(currentCar)] : 0;
    // Nothing is charged here; this only picks the dialog. Cash equal to the price is enough: 500
    // against a price of 500 opens the purchase dialog.
    if (DatabaseManager::GetCash() < price) SetShown(NotEnoughCashDialog, true);
    else SetShown(BuyDialog, true);
}

void VehicleSelectionScript::YesButtonClickedBuyDialog() {
    SetShown(BuyDialog, false);
    if (!ValidIndex(currentCar)) return;
    const int price = currentCar < static_cast<int>(VehiclePrices.size()) ? VehiclePrices[static_cast<size_t>(currentCar)] : 0;
    // A second confirmation of a machine already owned, or one the cash no longer covers,
    // takes nothing: the balance is tested again at the moment of paying.
    // The machine and its price are one transaction: a kill in between keeps both or neither.
    bool bought = false;
    bool tooDear = false;
    // A return inside the block leaves only the block, so the two flags carry the outcome out. The
    // dialogs and labels are updated after the transaction has ended.
    PlayerPrefs::Atomically([&] {
        if (PlayerPrefs::GetInt(StoredKeys::VehicleStatus(currentCar)) == 1) return;
        if (DatabaseManager::GetCash() < price) {
            tooDear = true;
            return;
        }
        PlayerPrefs::SetInt(StoredKeys::VehicleStatus(currentCar), 1);
        DatabaseManager::DeductCash(price);
        bought = true;
    });
    if (tooDear) SetShown(NotEnoughCashDialog, true);
    // Also reached when the machine was already owned; then the dialog just closes, with no charge
    // and no confetti.
    if (!bought) return;
    UpdateCashText();
    if (VehiclePriceText) VehiclePriceText->SetText("");
    SetShown(SelectButton, true);
    SetShown(BuyButton, false);
    StartSequence(ConfetiRoutine());
}

void VehicleSelectionScript::NoButtonClickedBuyDialog() {
    SetShown(BuyDialog, false);
    SetShown(BuyButton, true);
}

void VehicleSelectionScript::OkButtonNotEnoughCash() {
    SetShown(NotEnoughCashDialog, false);
    SetShown(BuyButton, true);
}

Sequence VehicleSelectionScript::ConfetiRoutine() {
    SetShown(confetiParti, true);
    // The routine is suspended here while the garage keeps running, and hides the confetti when it
    // resumes.
    co_await Wait(kConfettiSeconds);
    SetShown(confetiParti, false);
}

void VehicleSelectionScript::SelectButtonClicked() {
    PlayerPrefs::SetInt(StoredKeys::kSelectedVehicle, currentCar);
    PlayerPrefs::SetInt(StoredKeys::kFreeVehicle, 1);
    PlayerPrefs::SetInt(StoredKeys::kPremiumVehicle, 0);
    // This only schedules the load, so the lines after it still run before the level scene opens.
    LoadNextScene();
    PrefsManger::SetVehicleStatus(currentCar, 0);
    isProVehicle = false;
}

void VehicleSelectionScript::SelectProVehicle() {
    // The pro version can be picked only for an owned machine; otherwise the press leads into the
    // purchase dialogs and no scene is loaded.
    if (PlayerPrefs::GetInt(StoredKeys::VehicleStatus(currentCar)) == 1) {
        PlayerPrefs::SetInt(StoredKeys::kProVehicle, currentCar);
        // The premium and free flags are written as a pair with opposite values, here 1 and 0;
        // SelectButtonClicked writes the reverse.
        PlayerPrefs::SetInt(StoredKeys::kPremiumVehicle, 1);
        PlayerPrefs::SetInt(StoredKeys::kFreeVehicle, 0);
        isProVehicle = true;
        LoadNextScene();
    } else {
        BuyButtonClicked();
    }
    PrefsManger::SetVehicleStatus(currentCar, 1);
}

void VehicleSelectionScript::LoadNextScene() {
    // A second pick while the scene is already on its way changes the pick but loads once.
    if (IsInvoking("LoadLevelNextttt")) return;
    SetShown(LoadingFreeMode, true);
    SetShown(Garage_UI, false);
    SetShown(SelectionVehicles, false);
    // The method is named by string, here and in the IsInvoking test above, so a rename has to
    // change both or the guard stops matching.
    Invoke("LoadLevelNextttt", kLoadDelay);
}

void VehicleSelectionScript::LoadLevelNextttt() { Engine::Current().LoadScene("GamePlay"); }

void VehicleSelectionScript::BackButtonClicked() { Engine::Current().LoadScene("LevelSelection"); }

void VehicleSelectionScript::ShowRewardedVideo() {
    // The code is set before the video is requested, so it is already in place when the controller
    // runs. Without a controller the press shows no video.
    Data_GP::AdType = 5;
    if (RewardedAdsController* ads = RewardedAdsController::Instance.Get()) ads->ShowRewardedAd();
}

void VehicleSelectionScript::AddCashOnRewardedVideo() {
    DatabaseManager::SetCash(kVideoCash);
    UpdateCashText();
}

void VehicleSelectionScript::UpdateCashText() {
    if (cashText) cashText->SetText(std::to_string(DatabaseManager::GetCash()));
}

void VehicleSelectionScript::AddCoins() {
    DatabaseManager::SetCash(1000);
    UpdateCashText();
}

}  // namespace gb
