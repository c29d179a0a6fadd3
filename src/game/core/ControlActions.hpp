#pragma once

#include <array>

#include "engine/core/Input.hpp"

namespace gb {

/// The game's entries of the input map (ActionMap): driving, the start button, every machine's
/// slider channels and buttons. A machine's channels take the same key pairs and pad inputs in
/// the same order on every machine: its first channel the first pair, its second the next.
class ControlActions {
public:
    /// Raise / lower keys of a group's channels, first channel first (the right hand's columns:
    /// top row raises, home row lowers).
    static constexpr std::array<std::array<Key, 2>, 4> kChannelKeys = {{
        {Key::U, Key::J}, {Key::I, Key::K}, {Key::O, Key::L}, {Key::P, Key::Semicolon}}};
    /// Number of channels a group may have.
    static constexpr int kMaxChannels = static_cast<int>(kChannelKeys.size());
};

}  // namespace gb
