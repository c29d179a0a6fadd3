#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/core/MissionRules.hpp"

namespace gb {

class FreeZone;
class Rigidbody;

/// The rules of the free mode, on an object of the FreeMode scene. Mission objects report to
/// the gameplay hub as in a level; this script registers as the hub's other rules, so the hub
/// hands it the end of a mission: there is no countdown and nothing fails, a finished zone shows a short
/// banner and is then built again from its template, and a fall into water puts the machine
/// back at its zone's start.
///
/// The machines stand parked in their zones (FreeZone). One at a time is driven: its behaviours
/// run, the hub's control groups its zone names are shown, and the driving camera and the radar
/// follow it; the others keep still with their behaviours switched off and their bodies frozen,
/// so that parked machines cost the simulation nothing. The machine menu (a
/// list built from the zones) switches between them.
class FreeModeScript final : public Behaviour, public MissionRules {
public:
    /// The live script of the free mode scene; empty in a level.
    static Ref<FreeModeScript> instance;

    /// Shown while a finished zone's banner stands.
    Ref<GameObject> banner;
    /// How long the banner stands before the zone is re-armed, seconds.
    float bannerSeconds = 2.5f;
    /// Shown in the free mode only: the button that opens the machine menu.
    Ref<GameObject> menuButton;
    /// The machine menu panel; time stands still while it is open.
    Ref<GameObject> menu;
    /// Where the menu's entries are placed, one per zone with a machine, top down.
    Ref<GameObject> menuList;
    /// The template of one entry: a button with a "Text" child.
    Prefab entryTemplate;
    /// Reference pixels from one entry to the next.
    float entrySpacing = 64.0f;
    /// The machine driven first: its index in the menu.
    int firstMachine = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// A mission reported completion: the banner, then the zone is built again and the hub's
    /// bars and counters start over. A report while the banner stands is the same finish.
    void MissionComplete() override;
    /// A mission reported failure; in the free mode nothing ends. A fall into water puts the
    /// driven machine back at its zone's start and makes the water live again.
    void MissionFailed() override;
    /// Restart builds the free mode again.
    std::string RestartScene() const override;
    /// The free mode is entered from level selection and goes back there.
    std::string HomeScene() const override;
    /// Hides the banner, builds the finished zone again and clears the hub's progress (a
    /// delayed call).
    void Rearm();

    /// Drives the machine at `index` of the menu from its zone's start: the zone is built again
    /// from its template, the others are parked. Closes the menu.
    void ChooseMachine(int index);
    /// Drives the next machine of the menu, after the last the first.
    void NextMachine();
    /// Opens or closes the machine menu.
    void ToggleMenu();
    /// Closes the machine menu if it is open (time runs again), as leaving the scene does.
    void CloseMenu();

    /// Zones finished since the scene started.
    int ZonesCompleted() const { return completed; }
    /// Whether a finished zone's banner stands.
    bool BannerShown() const { return bannerUp; }
    /// The menu index of the machine driven, or -1 before the first frame.
    int CurrentMachine() const { return current; }
    /// How many machines the menu lists.
    int MachineCount() const { return static_cast<int>(machines.size()); }
    /// The machine at a menu index, or nullptr.
    GameObject* Machine(int index) const;
    /// The zone whose machine is at a menu index, or nullptr.
    FreeZone* Zone(int index) const;

private:
    /// A zone's machine and what parking it switched off.
    struct Parked {
        Ref<FreeZone> zone;
        std::string zoneName;  ///< the zone object's name, which its rebuilt copy keeps
        Ref<GameObject> machine;
        std::vector<Ref<Component>> held;  ///< behaviours switched off while parked
        std::vector<Ref<Rigidbody>> frozen;  ///< bodies held still (kinematic) while parked
        Vec3 startPosition{0.0f};
        Quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void FindMachines();
    void BuildMenu();
    void PaintEntries();
    void Park(Parked& p);
    void Unpark(Parked& p);
    void ShowControlsOf(const FreeZone& zone);
    void FollowWithCamera(GameObject& machine);
    void FollowWithRadar(GameObject& machine);
    /// Names on the hub's site bar what the zone counts.
    void CaptionSiteBarFor(const FreeZone& zone);
    void PutBack(Parked& p);
    /// The zone nearest the driven machine: the one its mission was most likely played in.
    FreeZone* ZoneInPlay() const;
    /// Builds the zone again from its template in the same place; false when it has none.
    bool RebuildZone(FreeZone& zone);
    /// Drives the machine at a menu index as it stands; parks the others.
    void Select(int index);

    std::vector<Parked> machines;
    std::vector<Ref<GameObject>> entries;
    int current = -1;
    int highlight = 0;  ///< the menu entry the keys are on
    int pending = 0;    ///< the machine to drive once its zone has been built again
    std::string pendingZone;  ///< that machine's zone name: a rebuilt zone comes last in the list
    int completed = 0;
    bool bannerUp = false;
    bool started = false;
    bool chooseAgain = false;  ///< a zone was rebuilt: park its new machine on the next frame
    bool menuOpen = false;
    float timeScaleBeforeMenu = 1.0f;
    // The hub camera's own framing, for machines without a MachineCamera.
    bool cameraSaved = false;
    Vec3 cameraNear{0.0f}, cameraFar{0.0f}, cameraThird{0.0f};
    float cameraLook = 1.0f;
    // The site bar's own caption, for zones that name none.
    bool captionSaved = false;
    std::string siteCaption;
};

}  // namespace gb
