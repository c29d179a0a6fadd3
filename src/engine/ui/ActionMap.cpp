/*
 * Keeps the named input actions with their default keys and pad inputs, and lays the player's own
 * choices over them. Lookups go through Binding, which loads the stored JSON map on first use and
 * falls back to the defaults, so polling, captions and clash checks all see the same result.
 * SetKey and SetPad refuse an input that clashes with another action on the same screen, then save
 * the whole map. Each change of bindings raises a version number, by which a caption can tell that
 * it is out of date.
 */
#include "engine/ui/ActionMap.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/ContentReader.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/services/PlayerPrefs.hpp"

namespace gb {

namespace {

using Json = nlohmann::json;

// Kept apart from Bindings so that a reset can drop the player's choices without losing what the
// program defined.
struct Definitions {
    std::vector<InputAction> actions;
    std::vector<std::string> commonGroups;
};

// Definitions come from static initialisers and outlive every reset; the bindings are state.
Definitions& Defs() {
    // A function-local static is built on first call, so static initialisers in other source files
    // can define actions in whatever order they run.
    static Definitions d;
    return d;
}

// `current` holds only actions with a binding of their own; one that is missing uses its defaults.
// The transparent comparison lets a string_view be looked up without building a string.
struct Bindings {
    std::map<std::string, ActionBinding, std::less<>> current;
    bool loaded = false;
    int version = 0;
};

Bindings& B() {
    static Bindings b;
    return b;
}

// Keys that no action may take, whether chosen by the player or read from the stored map.
constexpr Key kReserved[] = {Key::Escape, Key::F3, Key::F11, Key::F12};

bool IsPadAxisName(std::string_view name) {
    int n = 0;
    const std::string_view* axes = Input::PadAxisNames(n);
    return std::find(axes, axes + n, name) != axes + n;
}

bool IsPadButtonName(std::string_view name) {
    int n = 0;
    const std::string_view* buttons = Input::PadButtonNames(n);
    return std::find(buttons, buttons + n, name) != buttons + n;
}

// Triggers are read as analogue values but bound like buttons, so several checks treat them apart
// from the sticks.
bool IsTrigger(std::string_view name) { return name == "LeftTrigger" || name == "RightTrigger"; }

/// Whether a pad name fits a slot: a stick axis only in slot 0 of an axis, else a button or trigger.
bool PadFits(const InputAction& a, int slot, std::string_view pad) {
    // An empty name means an unbound slot and fits anywhere, which lets a stored map clear a pad
    // input. SetPad turns empty names away itself.
    if (pad.empty()) return true;
    if (IsPadButtonName(pad) || IsTrigger(pad)) return true;
    return a.kind == ActionKind::Axis && slot == 0 && IsPadAxisName(pad);
}

// Only actions that can be on screen together compete for an input, so two separate groups may
// both use one key, while a common group competes with all of them.
bool SharesScreen(const InputAction& a, const InputAction& b) {
    return a.group == b.group || ActionMap::IsCommonGroup(a.group) || ActionMap::IsCommonGroup(b.group);
}

/// The action (and its label) that already has `key` in a group shown with `a`, other than slot
/// `slot` of `a` itself.
const InputAction* KeyOwner(const InputAction& a, int slot, Key key) {
    // Looks through Binding, so defaults count as taken as well as chosen keys. Callers must keep
    // Key::Count out, as it would match an empty second slot.
    for (const InputAction& other : Defs().actions) {
        if (!SharesScreen(a, other)) continue;
        const ActionBinding& b = ActionMap::Binding(other.name);
        for (int s = 0; s < 2; ++s) {
            // Only the slot being set is passed over, so one key in both slots of an action is a
            // clash too. The action is recognised by address: `a` must be the element in the
            // definitions, not a copy.
            if (&other == &a && s == slot) continue;
            if (b.keys[size_t(s)] == key) return &other;
        }
    }
    return nullptr;
}

const InputAction* PadOwner(const InputAction& a, int slot, std::string_view pad) {
    for (const InputAction& other : Defs().actions) {
        if (!SharesScreen(a, other)) continue;
        const ActionBinding& b = ActionMap::Binding(other.name);
        for (int s = 0; s < 2; ++s) {
            if (&other == &a && s == slot) continue;
            // Unbound slots are empty and must not count as sharing an input.
            if (!b.pad[size_t(s)].empty() && b.pad[size_t(s)] == pad) return &other;
        }
    }
    return nullptr;
}

// Clearing `loaded` makes the next lookup read the store again. The version goes up rather than
// back to 0, so a caption made before the reset cannot match by chance.
void ResetBindings() {
    B().current.clear();
    B().loaded = false;
    ++B().version;
}

}  // namespace

GB_STATIC_RESET([] { ResetBindings(); });

// A second definition under the same name replaces the first in place and keeps its position.
// Adding one may move the list in memory, so pointers from Find must not be kept across a call.
void ActionMap::Define(InputAction action) {
    auto& actions = Defs().actions;
    auto it = std::find_if(actions.begin(), actions.end(), [&](const InputAction& a) { return a.name == action.name; });
    if (it != actions.end()) *it = std::move(action);
    else actions.push_back(std::move(action));
}

void ActionMap::DefineCommonGroup(std::string group) {
    auto& groups = Defs().commonGroups;
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(std::move(group));
}

const std::vector<InputAction>& ActionMap::Actions() { return Defs().actions; }

// Returns a pointer into the definitions, or null for an unknown name.
const InputAction* ActionMap::Find(std::string_view name) {
    for (const InputAction& a : Defs().actions) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

bool ActionMap::IsCommonGroup(std::string_view group) {
    const auto& groups = Defs().commonGroups;
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

void ActionMap::EnsureLoaded() {
    if (!B().loaded) Load();
}

// The reference points into the chosen bindings or the definitions, so copy it before changing
// either. An unknown name yields a shared empty binding instead of failing.
const ActionBinding& ActionMap::Binding(std::string_view name) {
    static const ActionBinding kNone;
    EnsureLoaded();
    auto it = B().current.find(name);
    if (it != B().current.end()) return it->second;
    const InputAction* a = Find(name);
    return a ? a->defaults : kNone;
}

// A slot other than 0 or 1 gives Key::Count, the value that stands for no key.
Key ActionMap::GetKey(std::string_view name, int slot) {
    return slot == 0 || slot == 1 ? Binding(name).keys[size_t(slot)] : Key::Count;
}

const std::string& ActionMap::GetPad(std::string_view name, int slot) {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string kEmpty;
    return slot == 0 || slot == 1 ? Binding(name).pad[size_t(slot)] : kEmpty;
}

bool ActionMap::IsReserved(Key key) { return std::find(std::begin(kReserved), std::end(kReserved), key) != std::end(kReserved); }

// Returns the reason for a refusal as text to show, or nothing on success. All checks come before
// the first write, so a refused key leaves the map as it was.
std::optional<std::string> ActionMap::SetKey(std::string_view name, int slot, Key key) {
    const InputAction* a = Find(name);
    if (!a) return "no action \"" + std::string(name) + "\"";
    if (slot != 0 && slot != 1) return "an action has two keys, 0 and 1";
    // This also refuses the no-key value, so a slot can be changed here but not emptied.
    if (key >= Key::Count) return std::string("that key cannot be used");
    if (IsReserved(key)) return KeyCaption(key) + " is kept for the game itself";
    if (const InputAction* owner = KeyOwner(*a, slot, key)) {
        return KeyCaption(key) + " is already " + owner->label + " (" + owner->group + "); choose another key";
    }
    // The stored map has to be in before the write, because loading clears the current bindings.
    EnsureLoaded();
    // Starts from a copy of the whole binding, so the other key and the pad inputs survive the
    // change.
    ActionBinding b = Binding(name);
    b.keys[size_t(slot)] = key;
    B().current[a->name] = b;
    Save();
    return std::nullopt;
}

std::optional<std::string> ActionMap::SetPad(std::string_view name, int slot, std::string_view pad) {
    const InputAction* a = Find(name);
    if (!a) return "no action \"" + std::string(name) + "\"";
    if (slot != 0 && slot != 1) return "an action has two pad inputs, 0 and 1";
    // A stick axis passes only in slot 0 of an axis action; buttons and triggers fit either slot.
    if (pad.empty() || !PadFits(*a, slot, pad)) return "that pad input cannot work " + a->label;
    if (pad == "Start") return std::string("START is kept for pause");
    if (const InputAction* owner = PadOwner(*a, slot, pad)) {
        return PadCaption(pad) + " is already " + owner->label + " (" + owner->group + "); choose another";
    }
    EnsureLoaded();
    ActionBinding b = Binding(name);
    b.pad[size_t(slot)] = std::string(pad);
    // A stick works both directions alone; a pair of buttons needs both slots.
    if (a->kind == ActionKind::Axis && slot == 0 && IsPadAxisName(pad) && !IsTrigger(pad)) b.pad[1].clear();
    B().current[a->name] = b;
    Save();
    return std::nullopt;
}

// Marking the map as loaded keeps the old stored one from being read back; Save then overwrites it
// with the defaults.
void ActionMap::ResetToDefaults() {
    B().current.clear();
    B().loaded = true;
    Save();
}

// Writes every defined action, changed or not. Once a map is saved, a default altered in code
// therefore no longer reaches that player, because the stored value is read over it.
std::string ActionMap::ToJson() {
    Json actions = Json::object();
    for (const InputAction& a : Defs().actions) {
        const ActionBinding& b = Binding(a.name);
        // Each entry has two lists of two, in slot order, such as {"keys": ["A", "D"], "pad":
        // ["LeftX", ""]}. Parse relies on that order.
        actions[a.name] = {{"keys", {Input::KeyName(b.keys[0]), Input::KeyName(b.keys[1])}}, {"pad", {b.pad[0], b.pad[1]}}};
    }
    return Json{{"version", kVersion}, {"actions", actions}}.dump();
}

// Replaces the current bindings with those in the text and returns a message for what it could not
// use. The old choices go first, so an early return leaves the defaults in force.
std::vector<std::string> ActionMap::Parse(std::string_view text) {
    std::vector<std::string> unread;
    B().current.clear();
    // Set before any lookup: the clash check below calls Binding, which would otherwise start a
    // load from inside this one.
    B().loaded = true;
    ++B().version;
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return {"the stored control map is not JSON; the defaults are used"};
    ContentReader map(j, "the stored control map", unread);
    int version = 0;
    if (!map.Required("version").Read(version)) return unread;
    // Only a higher version is refused; a map with a lower number is read like a current one.
    if (version > kVersion) return {"the stored control map is from a newer version; the defaults are used"};
    ContentReader actions = map.Required("actions");
    if (!actions.IsObject()) return unread;
    // Walks the defined actions rather than the stored ones, so entries for actions that no longer
    // exist are ignored.
    for (const InputAction& a : Defs().actions) {
        ContentReader entry = actions.Optional(a.name);
        if (!entry.IsPresent() || !entry.IsObject()) continue;
        // Starting from the defaults means a slot that is missing or unreadable keeps its default
        // while the others still apply.
        ActionBinding b = a.defaults;
        if (ContentReader keys = entry.Optional("keys"); keys.IsPresent() && keys.IsList()) {
            for (size_t s = 0; s < 2 && s < keys.Size(); ++s) {
                ContentReader k = keys.Item(s);
                std::string name;
                if (!k.Read(name)) continue;
                if (name.empty()) {
                    // An empty name removes only a button's second key: a stored "Space" and ""
                    // drops a default second key. In other slots it leaves the default, so an axis
                    // keeps a key for each direction.
                    if (a.kind == ActionKind::Button && s == 1) b.keys[1] = Key::Count;  // no second key
                    continue;
                }
                const Key key = Input::KeyFromName(name);
                if (key == Key::Count || IsReserved(key)) k.Fault("unknown key \"" + name + "\"");
                else b.keys[s] = key;
            }
        }
        if (ContentReader pads = entry.Optional("pad"); pads.IsPresent() && pads.IsList()) {
            for (size_t s = 0; s < 2 && s < pads.Size(); ++s) {
                ContentReader p = pads.Item(s);
                std::string name;
                if (!p.Read(name)) continue;
                // Unlike with keys, an empty name passes here and unbinds the slot.
                if (!PadFits(a, int(s), name)) p.Fault("unknown pad input \"" + name + "\"");
                else b.pad[s] = name;
            }
        }
        B().current[a.name] = b;
    }
    // A hand-edited map may give one key twice on a screen: such an action keeps its defaults.
    for (const InputAction& a : Defs().actions) {
        // Runs once all entries are in, since a clash depends on the final bindings of the others.
        // Actions are judged in definition order against the map as it then stands: if two share a
        // key, the first returns to its defaults, and the second keeps its choice unless it
        // clashes with those.
        auto it = B().current.find(a.name);
        if (it == B().current.end()) continue;
        bool clash = false;
        for (int s = 0; s < 2; ++s) {
            const ActionBinding& mine = it->second;
            if (mine.keys[size_t(s)] != Key::Count && KeyOwner(a, s, mine.keys[size_t(s)])) clash = true;
            if (!mine.pad[size_t(s)].empty() && PadOwner(a, s, mine.pad[size_t(s)])) clash = true;
        }
        if (!clash) continue;
        actions.Optional(a.name).Fault("its keys clash with another control; the defaults are used");
        B().current.erase(it);
    }
    return unread;
}

// With nothing stored, the cleared map means defaults throughout. Problems in a stored map become
// warnings, so a damaged one does not stop the game.
void ActionMap::Load() {
    B().loaded = true;
    B().current.clear();
    ++B().version;
    if (!PlayerPrefs::HasKey(kStoreKey)) return;
    for (const std::string& line : Parse(PlayerPrefs::GetString(kStoreKey))) Debug::Warning("controls: " + line);
}

void ActionMap::Save() {
    // Both setters and the reset to defaults end here, so this one step marks their changes for
    // captions.
    ++B().version;
    PlayerPrefs::SetString(kStoreKey, ToJson());
}

int ActionMap::Version() { return B().version; }

bool ActionMap::IsHeld(std::string_view name, int slot) { return IsKeyHeld(name, slot) || IsPadHeld(name, slot); }

bool ActionMap::IsKeyHeld(std::string_view name, int slot) {
    if (slot != 0 && slot != 1) return false;
    const InputAction* a = Find(name);
    if (!a) return false;
    const ActionBinding& b = Binding(name);
    const bool held = Input::GetKey(b.keys[size_t(slot)]);
    // A button's two keys are alternatives, so either one counts whichever slot is asked for. On
    // an axis the slots are opposite directions and must stay apart.
    return a->kind == ActionKind::Button ? held || Input::GetKey(b.keys[slot == 0 ? 1 : 0]) : held;
}

bool ActionMap::IsPadHeld(std::string_view name, int slot) {
    if (slot != 0 && slot != 1) return false;
    const InputAction* a = Find(name);
    if (!a) return false;
    // A button action works from its first pad input only, whatever the slot; an axis reads one
    // input per direction.
    return IsPadInputHeld(Binding(name).pad[size_t(a->kind == ActionKind::Button ? 0 : slot)]);
}

// A trigger counts as pressed once its value passes kTriggerPress. A stick axis gives false here;
// ActionControl reads it as an analogue value instead.
bool ActionMap::IsPadInputHeld(std::string_view pad) {
    if (IsPadButtonName(pad)) return Input::GetPadButton(pad);
    return IsTrigger(pad) && Input::PadAxis(pad) > kTriggerPress;
}

std::string ActionMap::KeyCaption(Key key) {
    static const std::pair<Key, const char*> kShort[] = {
        {Key::Space, "SPACE"},   {Key::Return, "ENTER"},   {Key::Escape, "ESC"},       {Key::Tab, "TAB"},
        {Key::Up, "UP"},         {Key::Down, "DOWN"},      {Key::Left, "LEFT"},        {Key::Right, "RIGHT"},
        {Key::Semicolon, ";"},   {Key::Comma, ","},        {Key::Period, "."},         {Key::Slash, "/"},
        {Key::Minus, "-"},       {Key::Equals, "="},       {Key::LeftBracket, "["},    {Key::RightBracket, "]"},
        {Key::Apostrophe, "'"},  {Key::Backslash, "\\"},   {Key::LeftShift, "SHIFT"},  {Key::RightShift, "R-SHIFT"},
        {Key::LeftCtrl, "CTRL"}, {Key::RightCtrl, "R-CTRL"}, {Key::LeftAlt, "ALT"},    {Key::RightAlt, "R-ALT"},
        {Key::Backspace, "BKSP"}, {Key::Insert, "INS"},    {Key::Delete, "DEL"},       {Key::PageUp, "PGUP"},
        {Key::PageDown, "PGDN"}, {Key::Home, "HOME"},      {Key::End, "END"},
    };
    // A key without a short caption falls through to its full input name.
    for (const auto& [k, caption] : kShort) {
        if (k == key) return caption;
    }
    return std::string(Input::KeyName(key));
}

std::string ActionMap::PadCaption(std::string_view pad) {
    static const std::pair<std::string_view, const char*> kShort[] = {
        {"LeftShoulder", "LB"},  {"RightShoulder", "RB"}, {"LeftTrigger", "LT"},    {"RightTrigger", "RT"},
        {"LeftStick", "L-CLICK"}, {"RightStick", "R-CLICK"}, {"LeftX", "L-STICK X"}, {"LeftY", "L-STICK Y"},
        {"RightX", "R-STICK X"}, {"RightY", "R-STICK Y"},   {"Back", "BACK"},         {"Start", "START"},
        {"DpadUp", "D-UP"},      {"DpadDown", "D-DOWN"},  {"DpadLeft", "D-LEFT"},   {"DpadRight", "D-RIGHT"},
    };
    for (const auto& [name, caption] : kShort) {
        if (name == pad) return caption;
    }
    // An unlisted name is shown as it is, and an empty one stays empty.
    return std::string(pad);
}

// Gives the caption for the device last used. It is empty for the pointer and for unknown actions,
// and ActionControl hides its text on an empty caption.
std::string ActionMap::Hint(std::string_view name, Input::Device device) {
    const InputAction* a = Find(name);
    if (!a || device == Input::Device::Pointer) return "";
    const ActionBinding& b = Binding(name);
    if (device == Input::Device::Keyboard) {
        // With no second key only the first is shown; otherwise both are, as in "UP / DOWN".
        if (b.keys[1] == Key::Count) return KeyCaption(b.keys[0]);
        return KeyCaption(b.keys[0]) + " / " + KeyCaption(b.keys[1]);
    }
    if (b.pad[0].empty()) return "";
    // Only an axis shows its second pad input, matching IsPadHeld, which ignores that slot for a
    // button.
    if (a->kind == ActionKind::Axis && !b.pad[1].empty()) return PadCaption(b.pad[0]) + " / " + PadCaption(b.pad[1]);
    return PadCaption(b.pad[0]);
}

}  // namespace gb
