#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/frontend/VehicleSpecification.hpp"

namespace gb {

class DragRotate;
class Image;
class Text;

/// The garage of the level selection scene: one machine at a time on a turntable, with its
/// performance bars, its price and its buttons. The player buys the pro version of a machine
/// with cash, picks the regular or the pro version for the coming level, earns cash by a video
/// and goes on to the gameplay scene. In level mode it shows the level's machine; in browsing
/// mode the arrows step through every machine.
class VehicleSelectionScript final : public Behaviour {
public:
    /// Number of machines in the garage.
    int totalVehicles = 9;
    /// The turntable: the machine models are built under it at start, child n = machine n.
    Ref<GameObject> VehiclesTemplate;
    /// Template of each machine's model in garage order; the same prefabs the levels use. A name
    /// without a template file shows `FallbackPrefab`.
    std::vector<std::string> VehiclePrefabs;
    /// Shown for a machine whose template does not exist yet.
    std::string FallbackPrefab = "GarageFallback";
    /// Display name of each machine.
    std::vector<std::string> VehicleNames;
    /// The machine models, filled at start.
    std::vector<Ref<GameObject>> Vehicles;
    /// Cash price of the pro version of each machine.
    std::vector<int> VehiclePrices;
    /// Performance of each machine.
    std::vector<VehicleSpecification> VS_free;
    Ref<Text> cashText;          ///< the cash balance
    Ref<Text> VehiclePriceText;  ///< price of the shown machine's pro version; empty when owned
    Ref<Text> VehicleNameText;   ///< name of the shown machine
    Ref<GameObject> BuyButton;   ///< shown while the pro version is not owned
    Ref<GameObject> SelectButton;  ///< shown once it is owned
    Ref<GameObject> BuyDialog;     ///< purchase confirmation
    Ref<GameObject> NotEnoughCashDialog;
    Ref<GameObject> right;         ///< browsing arrows
    Ref<GameObject> left;
    Ref<GameObject> LevelLeftRightButtons;  ///< the arrows of level mode
    Ref<Image> AccBar;              ///< acceleration of the regular version, 0..1
    Ref<Image> AccBarPro;           ///< acceleration of the pro version, 0..1
    Ref<Text> powerPercentFree;
    Ref<Text> powerPercentPro;
    Ref<GameObject> LoadingFreeMode;  ///< loading panel after a pick
    Ref<GameObject> Garage_UI;        ///< the garage interface
    Ref<GameObject> SelectionVehicles;  ///< the model display
    Ref<GameObject> confetiParti;       ///< confetti after a purchase
    /// Turntable speed, degrees per second.
    float turnSpeed = 20.0f;
    /// The drag area that turns the turntable by hand; it stands still while held. Optional.
    Ref<DragRotate> turntableDrag;
    /// Largest ground size a model is scaled to, metres, so every machine fills the view alike.
    float displaySize = 9.0f;
    /// Tallest a model is shown, metres: a raised boom is not cut off by the top of the view.
    float displayHeight = 10.0f;

    /// The machine shown, 0-based.
    int currentCar = 0;

    /// The live garage.
    static Ref<VehicleSelectionScript> instance;
    /// The machine whose data was last shown.
    static int currentVehicle;
    /// True when the player picked the pro version; the machine slots of the level read it. It
    /// keeps the last pick across scene loads.
    static bool isProVehicle;

    /// Cash paid by the garage's video (reward code 5).
    static constexpr int kVideoCash = 500;
    /// Seconds between a pick and the gameplay scene.
    static constexpr float kLoadDelay = 2.0f;
    /// Seconds the confetti shows.
    static constexpr float kConfettiSeconds = 3.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Shows the bars, price and buttons of machine `VehicleNumber`.
    void VehicleStatus(int VehicleNumber);
    /// Level mode: shows the roster's machine for the chosen level.
    void LeftPress();
    void RightPress();
    /// Browsing mode: machine 0 with the right arrow only.
    void ShowFirstVehicle();
    void LeftClicked();
    void RightClicked();
    /// Shows the browsing arrows that lead somewhere.
    void CheckNextVehicle();
    void HideAllVehicles();
    void ShowLeftRightButtons();
    void HideLeftRightButtons();
    void HideGarageLeftRightButtons();
    void BuyButtonClicked();
    void YesButtonClickedBuyDialog();
    void NoButtonClickedBuyDialog();
    void OkButtonNotEnoughCash();
    /// Picks the regular version and moves on.
    void SelectButtonClicked();
    /// Picks the pro version when owned, else offers to buy it.
    void SelectProVehicle();
    void LoadNextScene();
    /// Loads "GamePlay".
    void LoadLevelNextttt();
    /// Loads "LevelSelection" at once.
    void BackButtonClicked();
    /// Asks for a video that pays kVideoCash (reward code 5).
    void ShowRewardedVideo();
    /// Reward of code 5.
    void AddCashOnRewardedVideo();
    void UpdateCashText();
    /// Adds 1000 cash.
    void AddCoins();

private:
    Sequence ConfetiRoutine();
    void ShowVehicle(int n);
    GameObject* BuildModel(const std::string& prefab);
    bool ValidIndex(int n) const { return n >= 0 && n < totalVehicles; }
};

}  // namespace gb
