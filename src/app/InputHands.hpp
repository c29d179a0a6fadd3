#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "render/InputRouter.hpp"

namespace gb {

/// The pilot's hands on the window's input: keys, pad, mouse and fingers go in as window events
/// through an input router, exactly as the window's own do, so that the pilot reaches what the
/// player's input reaches the same way, and a recording catches it. Each call sends a change
/// only. Positions are window points of the user-interface layout (UiInput's), y down.
class InputHands {
public:
    explicit InputHands(Engine& engine) : engine(engine) {}

    /// Holds or lets go of the physical key that is the game's `key`.
    void Key(gb::Key key, bool down);
    /// Holds or lets go of a pad button (an SDL game-controller button); -1 does nothing.
    void PadButton(int button, bool down);
    /// Puts a stick or a trigger (an SDL game-controller axis) at `value`, -1..1 (a trigger
    /// 0..1); up is positive on the sticks.
    void PadAxis(int axis, float value);
    /// Holds or lets go of a pad input by its name in the input map: a button ("A",
    /// "RightShoulder"), or a trigger ("LeftTrigger") pulled all the way. Other names do nothing.
    void PadInput(std::string_view name, bool down);
    /// A finger put down, moved or lifted (SDL_FINGERDOWN, ...MOTION, ...UP) at a window point.
    void Finger(uint32_t type, const Vec2& point);
    bool FingerDown() const { return fingerDown; }
    /// A click of the mouse's left button at a window point: down and up at once.
    void Click(const Vec2& point);
    /// Lets go of every key, button, stick and finger.
    void ReleaseAll();

    /// The SDL game-controller axis of a stick by its name in the input map ("RightY"), or -1.
    static int StickAxis(std::string_view name);
    /// The SDL game-controller button by its name ("A", "DpadLeft"), or -1.
    static int PadButtonCode(std::string_view name);
    /// The window point at a fraction of an object's rectangle ({0.5, 0.5}: its centre).
    static Vec2 WindowPoint(const GameObject& object, Vec2 fraction = Vec2(0.5f));
    /// Whether a touch at the window point reaches `object` (nothing covers it there).
    static bool Reaches(const GameObject& object, const Vec2& point);

private:
    void Send(SDL_Event& event);

    Engine& engine;
    InputRouter router;
    std::map<int, bool> keys;        // scan code → held
    std::map<int, bool> padButtons;  // button → held
    std::map<int, int16_t> padAxes;  // axis → raw value sent
    bool fingerDown = false;
    Vec2 last{0.0f};                 // where the finger was last
};

}  // namespace gb
