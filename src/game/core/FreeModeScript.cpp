/*
 * Lets the player drive one machine of several in a scene while the others stand switched off and
 * frozen. The first Update lists the machines, fills the menu and chooses one. A choice normally
 * builds the machine's zone again and raises `chooseAgain`; the next Update then lists the zones
 * anew, and Select hands over driving, controls, camera and radar. A finished mission goes the
 * same way, through a timed banner and Rearm. `current`, `highlight` and `pending` are indices
 * into `machines`, so they rely on FindMachines keeping its order.
 */
#include "game/core/FreeModeScript.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/core/HudBar.hpp"
#include "game/core/SceneNames.hpp"
#include "game/core/SoundManager.hpp"
#include "game/machines/MachineCamera.hpp"
#include "game/missions/FreeZone.hpp"
#include "game/missions/RadarObjectScript.hpp"
#include "game/missions/RadarScript.hpp"
#include "game/missions/waterScript.hpp"

namespace gb {

Ref<FreeModeScript> FreeModeScript::instance;
GB_STATIC_RESET([] { FreeModeScript::instance = nullptr; });

namespace {
// The camera button stays whichever machine is driven.
constexpr const char* kAlwaysShownControl = "CamBtnGroup";
const Color kEntryColour{0.18f, 0.48f, 0.88f, 1.0f};
const Color kChosenEntryColour{0.97f, 0.58f, 0.12f, 1.0f};
}  // namespace

void FreeModeScript::Awake() {
    instance = this;
    GamePlayScript::otherRules = this;
}

void FreeModeScript::OnDestroy() {
    // Both statics are cleared only while they still point here, so another instance that has
    // registered since keeps its place.
    if (instance.Get() == this) instance = nullptr;
    if (GamePlayScript::otherRules.Get() == this) GamePlayScript::otherRules = nullptr;
    // The time scale is global: leaving with the menu open would otherwise keep time at 0
    // afterwards.
    if (menuOpen) Time::SetTimeScale(timeScaleBeforeMenu);
}

void FreeModeScript::Update() {
    if (!started) {
        // The first frame: every machine has started (and shown its own controls).
        started = true;
        FindMachines();
        BuildMenu();
        if (menuButton) menuButton->SetActive(!machines.empty());
        // No single target on the free mode's radar: each zone carries its own marker.
        RadarScript::trackedObjects = nullptr;
        if (RadarScript* radar = RadarScript::instance.Get()) radar->ChangeTrackedObjects();
        // The empty check has to come first, because std::clamp with an upper bound of -1 below 0
        // is undefined. A first machine of 9 among 4 becomes 3.
        if (!machines.empty()) ChooseMachine(std::clamp(firstMachine, 0, MachineCount() - 1));
        return;
    }
    if (chooseAgain) {
        // A zone was built again: its new machine has started; drive the one chosen.
        chooseAgain = false;
        FindMachines();
        BuildMenu();
        // The rebuilt zone is listed anew, so the index chosen may now name another machine.
        for (int i = 0; i < MachineCount(); ++i) {
            if (machines[i].zoneName == pendingZone) pending = i;
        }
        // If no zone bears the pending name, the old index stands, and Select ignores it when it
        // is out of range.
        Select(pending);
        return;
    }
    if (!menuOpen || entries.empty()) return;
    // The menu by keys (a gamepad's d-pad and A arrive as the same keys).
    const int n = static_cast<int>(entries.size());
    int highlighted = highlight;
    if (Input::GetKeyDown(Key::Down)) highlighted = (highlighted + 1) % n;
    // Adding n before the modulo keeps the index from going negative: with 5 entries, Up from 0
    // gives (0 + 5 - 1) % 5 = 4.
    if (Input::GetKeyDown(Key::Up)) highlighted = (highlighted + n - 1) % n;
    if (highlighted != highlight) {
        highlight = highlighted;
        PaintEntries();
    }
    if (Input::GetKeyDown(Key::Return)) ChooseMachine(highlight);
}

GameObject* FreeModeScript::Machine(int index) const {
    return index >= 0 && index < MachineCount() ? machines[index].machine.Get() : nullptr;
}

FreeZone* FreeModeScript::Zone(int index) const {
    return index >= 0 && index < MachineCount() ? machines[index].zone.Get() : nullptr;
}

// Works in two passes: zones whose names are already listed take their old places, then unknown
// ones are appended. With A, B, C listed and B built again, the engine may return A, C, B, yet the
// result is A, B, C.
void FreeModeScript::FindMachines() {
    // The menu keeps its order when a zone is rebuilt: the new copy takes the old one's place.
    std::vector<FreeZone*> zones;
    for (FreeZone* z : Engine::Current().FindObjectsOfType<FreeZone>()) {
        // A zone just built again still has its old copy until the frame ends: only the new counts.
        if (z->machine && !z->GetGameObject().IsDestroyPending()) zones.push_back(z);
    }
    std::vector<Parked> found;
    const auto take = [&](FreeZone* z, Parked* old) {
        Parked p;
        // The same machine keeps its whole record, including what Park switched off in it; losing
        // those lists would leave Unpark nothing to restore. A rebuilt machine starts with empty
        // lists.
        if (old && old->machine.Get() == z->machine.Get()) p = *old;
        p.zone = z;
        p.zoneName = z->GetGameObject().name;
        p.machine = z->machine;
        const Transform& at = z->start ? z->start->GetTransform() : z->machine->GetTransform();
        // The start pose is taken only when a machine is first seen, since one that is already
        // listed may have been driven away from it.
        if (!old || old->machine.Get() != z->machine.Get()) {
            p.startPosition = at.Position();
            p.startRotation = at.Rotation();
        }
        found.push_back(std::move(p));
        // Removing the zone keeps it out of the second pass, and is also what ends that pass's
        // loop.
        zones.erase(std::find(zones.begin(), zones.end(), z));
    };
    for (Parked& old : machines) {
        const auto same = std::find_if(zones.begin(), zones.end(), [&](FreeZone* z) { return z->GetGameObject().name == old.zoneName; });
        if (same != zones.end()) take(*same, &old);
    }
    while (!zones.empty()) take(zones.front(), nullptr);
    machines = std::move(found);
}

// Must follow every FindMachines, because each entry's button carries the index of its machine in
// the list.
void FreeModeScript::BuildMenu() {
    for (const Ref<GameObject>& e : entries) {
        if (e) Engine::Current().Destroy(*e);
    }
    entries.clear();
    if (!menuList || entryTemplate.IsEmpty()) return;
    // Entries fill the list top down, in as many columns as they need.
    const auto* list = menuList->GetComponent<RectTransform>();
    const Vec2 area = list ? list->sizeDelta : Vec2(400.0f, entrySpacing * 8.0f);
    const int perColumn = std::max(1, static_cast<int>(area.y / entrySpacing));
    // Rounds up: 20 machines at 8 per column give (20 + 7) / 8 = 3 columns. Both counts are at
    // least 1, so neither the divisions here nor the modulo below meets a zero.
    const int columns = std::max(1, (MachineCount() + perColumn - 1) / perColumn);
    const float columnWidth = area.x / static_cast<float>(columns);
    for (int i = 0; i < MachineCount(); ++i) {
        BuildResult copy = Engine::Current().Instantiate(entryTemplate, &menuList->GetTransform());
        if (!copy) {
            Debug::Warning("machine menu: " + copy.error);
            return;
        }
        GameObject& entry = *copy.object;
        entry.name = "Entry" + std::to_string(i);
        if (auto* rect = entry.GetComponent<RectTransform>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f, 1.0f);
            const int column = i / perColumn;
            // Offsets are measured from the list's top centre, so the columns spread evenly about
            // the middle: three of them sit at -1, 0 and 1 column widths, two at -0.5 and 0.5.
            const float x = (static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * columnWidth;
            rect->anchoredPosition = Vec2(x, -entrySpacing * static_cast<float>(i % perColumn));
            rect->sizeDelta = Vec2(columnWidth - 12.0f, entrySpacing - 8.0f);
        }
        if (Transform* label = entry.GetTransform().Find("Text")) {
            if (auto* text = label->GetGameObject().GetComponent<Text>()) text->SetText(machines[i].zone->title);
        }
        if (auto* button = entry.GetComponent<Button>()) {
            // The method is named by a string, so renaming ChooseMachine means changing this text
            // too.
            button->onClick = {MethodBinding{&GetGameObject(), "FreeModeScript", "ChooseMachine", i}};
        }
        entries.push_back(&entry);
    }
    PaintEntries();
}

void FreeModeScript::PaintEntries() {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        if (auto* image = entries[i]->GetComponent<Image>()) {
            image->color = static_cast<int>(i) == highlight ? kChosenEntryColour : kEntryColour;
        }
    }
}

// Notes only what it switches off itself, so that Unpark does not enable a behaviour or release a
// body that was already off or kinematic. A second call on a parked machine finds nothing left to
// record and leaves the lists as they are.
void FreeModeScript::Park(Parked& p) {
    if (FreeZone* zone = p.zone.Get()) {
        for (const Ref<GameObject>& shown : zone->shownWhileDriven) {
            if (shown) shown->SetActive(false);
        }
    }
    if (!p.machine) return;
    p.machine->ForEachInTree([&](GameObject& o) {
        for (const auto& c : o.Components()) {
            if (dynamic_cast<Behaviour*>(c.get()) && c->IsEnabled()) {
                c->SetEnabled(false);
                p.held.push_back(c.get());
            }
        }
    });
    for (Rigidbody* body : p.machine->GetComponentsInChildren<Rigidbody>(true)) {
        if (body->isKinematic) continue;
        // The motion is cleared before the body is frozen, so the speed it had when parked is not
        // kept for later.
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
        body->SetKinematic(true);
        p.frozen.push_back(body);
    }
}

// Undoes Park in reverse: the bodies are released first, so the behaviours come back on over
// bodies that can already move. Clearing the lists readies them for the next Park; on a machine
// that was never parked this does nothing.
void FreeModeScript::Unpark(Parked& p) {
    for (const Ref<Rigidbody>& body : p.frozen) {
        if (body) body->SetKinematic(false);
    }
    p.frozen.clear();
    for (const Ref<Component>& c : p.held) {
        if (c) c->SetEnabled(true);
    }
    p.held.clear();
}

// Hides the groups of the previous machine before showing those the zone names. A name that is not
// found only brings a warning, and the remaining groups are still shown.
void FreeModeScript::ShowControlsOf(const FreeZone& zone) {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    if (!hub || !hub->Controls) return;
    hub->Controls->SetActive(true);
    Transform& group = hub->Controls->GetTransform();
    for (Transform* child : group.Children()) {
        if (child->GetGameObject().name != kAlwaysShownControl) child->GetGameObject().SetActive(false);
    }
    for (const std::string& name : zone.controls) {
        if (Transform* t = group.Find(name)) t->GetGameObject().SetActive(true);
        else Debug::Warning("free mode: " + zone.GetGameObject().name + " names the control group \"" + name +
                            "\", which is not under " + hub->Controls->Path());
    }
}

void FreeModeScript::FollowWithCamera(GameObject& machine) {
    GamePlayScript* hub = GamePlayScript::instance.Get();
    DrivingCamera* camera = hub && hub->CarCam ? hub->CarCam->GetComponent<DrivingCamera>() : nullptr;
    if (!camera) return;
    // A zone's own camera (the plank truck's unloading view) may have taken the view over.
    hub->CarCam->SetActive(true);
    // The camera's own framing is saved once, before the first machine overwrites it. Saving on
    // later calls would store another machine's values as the default.
    if (!cameraSaved) {
        cameraSaved = true;
        cameraNear = camera->chaseNearOffset;
        cameraFar = camera->chaseFarOffset;
        cameraThird = camera->thirdPersonOffset;
        cameraLook = camera->lookHeight;
    }
    const MachineCamera* framing = machine.GetComponentInChildren<MachineCamera>(true);
    camera->chaseNearOffset = framing ? framing->chaseNearOffset : cameraNear;
    camera->chaseFarOffset = framing ? framing->chaseFarOffset : cameraFar;
    camera->thirdPersonOffset = framing ? framing->thirdPersonOffset : cameraThird;
    camera->lookHeight = framing ? framing->lookHeight : cameraLook;
    const VehicleController* vehicle = machine.GetComponentInChildren<VehicleController>(true);
    // The target is the framing's follow object if set, then the vehicle's object, then the
    // machine itself.
    if (framing && framing->follow) camera->target = framing->follow;
    else camera->target = vehicle ? &vehicle->GetGameObject() : &machine;
    // Comes last, when the target and all offsets are already those of the new machine.
    camera->SnapToTarget();
}

void FreeModeScript::FollowWithRadar(GameObject& machine) {
    // The radar takes its heading from the reference point's parent: a part of the machine.
    const RadarObjectScript* own = machine.GetComponentInChildren<RadarObjectScript>(true);
    // Without a point of its own the machine lends its first child; with no children either, the
    // radar's point becomes null.
    GameObject* point = own && own->helpTrans ? own->helpTrans.Get() : nullptr;
    if (!point && machine.GetTransform().ChildCount() > 0) point = &machine.GetTransform().GetChild(0)->GetGameObject();
    RadarScript::helpPoint = point;
}

void FreeModeScript::CaptionSiteBarFor(const FreeZone& zone) {
    const GamePlayScript* hub = GamePlayScript::instance.Get();
    Transform* root = hub && hub->Stonefiller ? hub->Stonefiller->GetTransform().Parent() : nullptr;
    HudBar* bar = root ? root->GetGameObject().GetComponent<HudBar>() : nullptr;
    if (!bar) return;
    // As with the camera, the original caption is kept from the first call, so a zone without a
    // caption gets that one and not the previous zone's.
    if (!captionSaved) {
        captionSaved = true;
        siteCaption = bar->caption;
    }
    bar->caption = zone.barCaption.empty() ? siteCaption : zone.barCaption;
}

// Usually only prepares the change: `current` stays on the old machine until Update sees
// `chooseAgain`. Choosing the machine already driven is allowed and starts its zone afresh.
void FreeModeScript::ChooseMachine(int index) {
    if (index < 0 || index >= MachineCount()) return;
    // Closing the menu through ToggleMenu also sets time running again.
    if (menuOpen) ToggleMenu();
    // A machine chosen while a finished zone's banner stands ends the banner at once: re-arming
    // afterwards would build the chosen zone again in the middle of its play. The finished zone
    // is built afresh whenever its machine is chosen again.
    if (bannerUp) {
        CancelInvoke("Rearm");
        bannerUp = false;
        if (banner) banner->SetActive(false);
    }
    // The chosen zone starts afresh: built again from its template, its mission objects set the
    // hub's counter and bars for this zone when they start.
    pending = index;
    pendingZone = machines[index].zoneName;
    // Resetting has to come before the rebuild, or it could wipe the values the new mission
    // objects set.
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ResetProgress();
    FreeZone* zone = machines[index].zone.Get();
    // Without a zone, or when it cannot be built again, no later Update will make the selection,
    // so it happens here on the existing machine.
    if (!zone || !RebuildZone(*zone)) Select(index);
}

// Parks every other machine on each call, which also catches one that a rebuild has just brought
// in running. A machine fresh from a rebuild has nothing to unpark.
void FreeModeScript::Select(int index) {
    if (index < 0 || index >= MachineCount()) return;
    for (int i = 0; i < MachineCount(); ++i) {
        if (i != index) Park(machines[i]);
    }
    Parked& chosen = machines[index];
    Unpark(chosen);
    current = index;
    highlight = index;
    PaintEntries();
    // The index is already recorded here, but controls, bars, camera and radar need both the
    // machine and its zone, and stay as they were if either is gone.
    if (!chosen.machine || !chosen.zone) return;
    ShowControlsOf(*chosen.zone);
    CaptionSiteBarFor(*chosen.zone);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowParkBarFor(&chosen.zone->GetGameObject());
    FollowWithCamera(*chosen.machine);
    FollowWithRadar(*chosen.machine);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ShowText(chosen.zone->title);
}

void FreeModeScript::NextMachine() {
    // Wraps after the last machine: with 5 machines, index 4 is followed by (4 + 1) % 5 = 0.
    if (!machines.empty()) ChooseMachine((current + 1) % MachineCount());
}

// Opening and closing must both go through here, because the scale saved on opening is the one put
// back on closing. Saving it a second time while the menu is open would store 0 and leave time
// stopped.
void FreeModeScript::ToggleMenu() {
    if (!menu) return;
    menuOpen = !menuOpen;
    menu->SetActive(menuOpen);
    // Time stands still behind the menu, as behind the pause panel.
    if (menuOpen) {
        timeScaleBeforeMenu = Time::TimeScale();
        Time::SetTimeScale(0.0f);
        highlight = std::max(current, 0);
        PaintEntries();
    } else {
        Time::SetTimeScale(timeScaleBeforeMenu);
    }
}

void FreeModeScript::CloseMenu() {
    if (menuOpen) ToggleMenu();
}

std::string FreeModeScript::RestartScene() const { return kFreeModeScene; }

std::string FreeModeScript::HomeScene() const { return kLevelSelectionScene; }

void FreeModeScript::MissionComplete() {
    // Reporters set GameComplete before they report; in the free mode play goes on.
    GamePlayScript::GameComplete = false;
    // Further reports while the banner stands still have their flag cleared above, but do not
    // count again or start a second Rearm.
    if (bannerUp) return;
    bannerUp = true;
    ++completed;
    if (banner) banner->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySfx(sound->completeClip);
    Invoke("Rearm", bannerSeconds);
}

// Returns the machine to the pose FindMachines recorded. The bodies are stopped as well, or they
// would go on from the start place with the speed they had.
void FreeModeScript::PutBack(Parked& p) {
    if (!p.machine) return;
    p.machine->GetTransform().SetPositionAndRotation(p.startPosition, p.startRotation);
    for (Rigidbody* body : p.machine->GetComponentsInChildren<Rigidbody>(true)) {
        body->SetVelocity(Vec3(0.0f));
        body->SetAngularVelocity(Vec3(0.0f));
    }
}

void FreeModeScript::MissionFailed() {
    GamePlayScript::GameComplete = false;
    // Only a failure in water has a consequence here; after any other, play simply continues from
    // where the machine stands.
    if (!GamePlayScript::InWater) return;
    if (current >= 0 && current < MachineCount()) PutBack(machines[current]);
    for (waterScript* water : Engine::Current().FindObjectsOfType<waterScript>(true)) water->Rearm();
    // Cleared last, after the machine has been moved and the water objects have been re-armed.
    GamePlayScript::InWater = false;
}

// Finds the zone by where the driven machine stands and not by its own record, since it may have
// been driven into another machine's zone.
FreeZone* FreeModeScript::ZoneInPlay() const {
    const GameObject* driven = Machine(current);
    if (!driven) return nullptr;
    const Vec3 at = driven->GetTransform().Position();
    FreeZone* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (FreeZone* z : Engine::Current().FindObjectsOfType<FreeZone>()) {
        Vec3 d = z->GetTransform().Position() - at;
        // Height is ignored, so only the distance over the ground counts: an offset of (30, 5, 40)
        // measures 50. On a tie the zone found first stays.
        d.y = 0.0f;
        const float distance = glm::length(d);
        if (distance < best) {
            best = distance;
            nearest = z;
        }
    }
    return nearest;
}

// Returns true only when a copy stands in the zone's place and `chooseAgain` has been raised;
// callers must have set `pending` and `pendingZone` for the Update that follows.
bool FreeModeScript::RebuildZone(FreeZone& zone) {
    if (zone.prefab.IsEmpty()) return false;
    GameObject& old = zone.GetGameObject();
    Transform& was = old.GetTransform();
    BuildResult copy = Engine::Current().Instantiate(zone.prefab, was.Parent());
    // The old zone is destroyed only after the copy exists, so a failed build leaves it playable.
    if (!copy) {
        Debug::Warning("free mode: " + old.name + " cannot be built again: " + copy.error);
        return false;
    }
    Transform& now = copy.object->GetTransform();
    // The name must carry over: FindMachines uses it to give the copy its old place, and Update to
    // find the pending machine.
    copy.object->name = old.name;
    // The copy has the same parent, so equal local values put it exactly where the old zone is.
    now.SetLocalPosition(was.LocalPosition());
    now.SetLocalRotation(was.LocalRotation());
    now.SetLocalScale(was.LocalScale());
    Engine::Current().Destroy(old);
    chooseAgain = true;
    return true;
}

// Ends the banner and rebuilds the zone the machine stands in, which need not be its own.
// `pending` therefore names the machine now driven, so that the player stays in it if another zone
// is rebuilt and gets its new copy if its own is.
void FreeModeScript::Rearm() {
    bannerUp = false;
    if (banner) banner->SetActive(false);
    if (GamePlayScript* hub = GamePlayScript::instance.Get()) hub->ResetProgress();
    pending = current;
    if (current >= 0 && current < MachineCount()) pendingZone = machines[current].zoneName;
    // With no zone to rebuild, `chooseAgain` stays as it was and the current machine is simply
    // driven on.
    if (FreeZone* zone = ZoneInPlay()) RebuildZone(*zone);
}

GB_REGISTER(FreeModeScript)
    .Field(GB_MEMBER(banner))
    .Field(GB_MEMBER(bannerSeconds))
    .Field(GB_MEMBER(menuButton))
    .Field(GB_MEMBER(menu))
    .Field(GB_MEMBER(menuList))
    .Field(GB_MEMBER(entryTemplate))
    .Field(GB_MEMBER(entrySpacing))
    .Field(GB_MEMBER(firstMachine))
    .Method(GB_MEMBER(MissionComplete))
    .Method(GB_MEMBER(Rearm))
    .Method(GB_MEMBER(ChooseMachine))
    .Method(GB_MEMBER(NextMachine))
    .Method(GB_MEMBER(ToggleMenu))
    .Method(GB_MEMBER(CloseMenu));

}  // namespace gb
