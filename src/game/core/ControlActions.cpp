#include "game/core/ControlActions.hpp"

#include <string>
#include <vector>

#include "engine/ui/ActionMap.hpp"

namespace gb {

namespace {

// Pad inputs of a group's channels, in the same order as the keys: the right stick up and down,
// then sideways, the left stick up and down, then the shoulder buttons as a raise/lower pair.
const std::array<std::array<const char*, 2>, ControlActions::kMaxChannels> kChannelPad = {{
    {"RightY", ""}, {"RightX", ""}, {"LeftY", ""}, {"RightShoulder", "LeftShoulder"}}};

struct Channel {
    const char* name;
    const char* label;
};

struct Group {
    const char* name;
    std::vector<Channel> channels;  // in slot order
};

// The slider groups as the hub shows them (one per machine kind).
const Group kGroups[] = {
    {"Truck", {{"Truck.Bed", "BED / MAST"}, {"Truck.Gate", "GATE / DRILL HEAD"}}},
    {"Crane", {{"Crane.Arm1", "ARM 1"}, {"Crane.Arm2", "ARM 2"}, {"Crane.Hand", "HAND"}, {"Crane.Slew", "SLEW"}}},
    {"Lifter", {{"Lifter.Fork", "FORK"}}},
    {"Digger", {{"Digger.Bed", "BED"}, {"Digger.Gate", "GATE"}}},
    {"Tower", {{"Tower.Arm", "ARM"}, {"Tower.Height", "HEIGHT"}, {"Tower.Slew", "SLEW"}, {"Tower.Hook", "HOOK"}}},
};

struct ButtonRow {
    const char* name;
    const char* group;
    const char* label;
    Key key;
    Key second;
    const char* pad;
};

// Driving and the tool buttons are common groups: on screen beside every machine's channels.
const ButtonRow kButtons[] = {
    {"Drive.Throttle", "Drive", "GAS", Key::W, Key::Up, "RightTrigger"},
    {"Drive.Brake", "Drive", "BRAKE / REVERSE", Key::S, Key::Down, "LeftTrigger"},
    {"Drive.Left", "Drive", "STEER LEFT", Key::A, Key::Left, "DpadLeft"},
    {"Drive.Right", "Drive", "STEER RIGHT", Key::D, Key::Right, "DpadRight"},
    {"Drive.View", "Drive", "VIEW", Key::V, Key::Count, "Y"},
    {"Drive.Camera", "Drive", "CAMERA", Key::C, Key::Count, "Back"},
    {"Drive.Machines", "Drive", "MACHINES", Key::Tab, Key::Count, "LeftStick"},
    {"Tools.Drill", "Tools", "DRILL BIT", Key::F, Key::Count, "X"},
    {"Tools.Cutter", "Tools", "CUTTER", Key::E, Key::Count, "B"},
    {"Tools.Hammer", "Tools", "HAMMER", Key::Q, Key::Count, "RightStick"},
    {"Objective.GotIt", "Objective", "GOT IT", Key::Return, Key::Count, "A"},
    {"Start.Go", "Start", "START", Key::Return, Key::Count, "A"},
    {"Truck.Drill", "Truck", "DRILL", Key::Space, Key::Count, "A"},
    {"Pump.Pump", "Pump", "PUMP", Key::Space, Key::Count, "A"},
};

const bool kDefined = [] {
    ActionMap::DefineCommonGroup("Drive");
    ActionMap::DefineCommonGroup("Tools");
    for (const ButtonRow& row : kButtons) {
        InputAction a{row.name, row.group, row.label, ActionKind::Button, {}};
        a.defaults.keys = {row.key, row.second};
        a.defaults.pad = {row.pad, ""};
        ActionMap::Define(std::move(a));
    }
    for (const Group& g : kGroups) {
        for (size_t slot = 0; slot < g.channels.size(); ++slot) {
            InputAction a{g.channels[slot].name, g.name, g.channels[slot].label, ActionKind::Axis, {}};
            a.defaults.keys = ControlActions::kChannelKeys[slot];
            a.defaults.pad = {kChannelPad[slot][0], kChannelPad[slot][1]};
            ActionMap::Define(std::move(a));
        }
    }
    return true;
}();

}  // namespace

}  // namespace gb
