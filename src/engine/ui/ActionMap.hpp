#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.hpp"

namespace gb {

/// What an action works: a slider channel held one way or the other, or a button.
enum class ActionKind { Axis, Button };

/// The keys and pad inputs of one action. For an axis, slot 0 raises the value (up, right) and
/// slot 1 lowers it; a pad axis name ("RightY") in slot 0 moves it by the stick instead, with
/// slot 1 empty. For a button, slot 0 is its key and pad button, slot 1 a second key that does
/// the same (the arrows beside W/A/S/D) or Key::Count.
struct ActionBinding {
    std::array<Key, 2> keys{Key::Count, Key::Count};
    std::array<std::string, 2> pad;
};

/// One entry of the input map: a thing the player does, with its default binding.
struct InputAction {
    std::string name;   ///< "Crane.Arm1"; what content names on the control
    std::string group;  ///< controls shown together; no key or pad input twice in one group
    std::string label;  ///< what the CONTROLS panel calls it ("ARM 1")
    ActionKind kind = ActionKind::Button;
    ActionBinding defaults;
};

/// The one input map: every action the player has, its keys and pad inputs, the player's own
/// changes kept in the settings store. Controls read it (ActionControl), the CONTROLS panel
/// shows and changes it. A key may serve one action of a group; common groups (driving, the
/// tool buttons) are on screen with every other group, so their keys are unique against all.
class ActionMap {
public:
    /// Version of the stored map; a newer one is not read (the defaults stand) and not overwritten.
    static constexpr int kVersion = 1;
    /// Settings-store key of the player's map (a JSON text).
    static constexpr const char* kStoreKey = "ControlMap";
    /// Pad axis travel (0..1) that counts as rest; a trigger past kTriggerPress holds a button.
    static constexpr float kPadDeadZone = 0.15f;
    static constexpr float kTriggerPress = 0.3f;

    /// Adds an action to the map (once, from a static initialiser); a second one of that name
    /// replaces the first.
    static void Define(InputAction action);
    /// Marks a group as shown beside every other one.
    static void DefineCommonGroup(std::string group);
    /// Every action, in the order defined.
    static const std::vector<InputAction>& Actions();
    static const InputAction* Find(std::string_view name);
    static bool IsCommonGroup(std::string_view group);

    /// The current binding of an action (the defaults for an unknown name: none).
    static const ActionBinding& Binding(std::string_view name);
    static Key GetKey(std::string_view name, int slot);
    static const std::string& GetPad(std::string_view name, int slot);

    /// Binds `key` to slot 0 or 1 of an action and stores the map. Refused, with a message for
    /// the player and nothing changed, for an unknown action or slot, a key the game keeps for
    /// itself, or a key another action of a group shown with this one already has.
    static std::optional<std::string> SetKey(std::string_view name, int slot, Key key);
    /// The same for a pad input: a button name, or for slot 0 of an axis a stick axis name.
    static std::optional<std::string> SetPad(std::string_view name, int slot, std::string_view pad);
    /// Puts every action back to its defaults and stores that.
    static void ResetToDefaults();

    /// Reads the player's map from the settings store; an action or slot it cannot read (an
    /// unknown key or pad name, a clash, a damaged or newer map) keeps its default.
    static void Load();
    /// Writes the map to the settings store.
    static void Save();
    /// The map as stored; Parse reads one, returning what it could not read (for the log).
    static std::string ToJson();
    static std::vector<std::string> Parse(std::string_view json);

    /// Whether slot 0 or 1 of an action is held now: either of its keys for a button, the key of
    /// that direction for an axis, or the pad button (or trigger) of the slot.
    static bool IsHeld(std::string_view name, int slot);
    /// The keyboard half and the pad half of IsHeld.
    static bool IsKeyHeld(std::string_view name, int slot);
    static bool IsPadHeld(std::string_view name, int slot);
    /// Whether the pad input of that name, a button or a trigger, is held now.
    static bool IsPadInputHeld(std::string_view pad);
    /// Grows by one whenever a binding changes (a rebind, a reset, a load), so a caption knows
    /// when to look again.
    static int Version();
    /// Keys the map never gives to an action: pause, the overlay, screenshots, full screen.
    static bool IsReserved(Key key);

    /// Short captions: "U", "SPACE", ";" for keys; "RB", "A", "R-STICK Y", "R-CLICK" for pad inputs.
    static std::string KeyCaption(Key key);
    static std::string PadCaption(std::string_view pad);
    /// What an on-screen control shows for its action on a device: "U / J", "W / UP", "R-STICK Y".
    static std::string Hint(std::string_view name, Input::Device device);

private:
    static void EnsureLoaded();
};

}  // namespace gb
