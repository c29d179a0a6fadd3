#pragma once

#include "engine/core/Engine.hpp"

namespace gb {

class Slider;

/// The thirteen control channels the machines read. Each on-screen slider's change binding
/// calls the method with its number, which copies the slider's value into the channel with the
/// same number. The channels are class-wide: they start at 0 when the program starts and keep
/// the last value written across scene loads, until a slider writes again.
class SliderHandler final : public Behaviour {
public:
    Ref<Slider> slider1;
    Ref<Slider> slider2;
    Ref<Slider> slider3;
    Ref<Slider> slider4;
    Ref<Slider> slider5;
    Ref<Slider> slider6;
    Ref<Slider> slider7;
    Ref<Slider> slider8;
    Ref<Slider> slider9;
    Ref<Slider> slider10;
    Ref<Slider> slider11;
    Ref<Slider> slider12;
    Ref<Slider> slider13;

    /// The control channels: signed, 0 at rest, in the slider's own range.
    static float Slider1Val;
    static float Slider2Val;
    static float Slider3Val;
    static float Slider4Val;
    static float Slider5Val;
    static float Slider6Val;
    static float Slider7Val;
    static float Slider8Val;
    static float Slider9Val;
    static float Slider10Val;
    static float Slider11Val;
    static float Slider12Val;
    static float Slider13Val;

    /// Number of control channels.
    static constexpr int kChannelCount = 13;

    /// The on-screen slider of channel `channel` (1..kChannelCount); null when unset or out of range.
    Slider* Channel(int channel) const;

    /// Copy slider N's current value into channel N (bound to its value-changed event).
    void Slider1Value();
    void Slider2Value();
    void Slider3Value();
    void Slider4Value();
    void Slider5Value();
    void Slider6Value();
    void Slider7Value();
    void Slider8Value();
    void Slider9Value();
    void Slider10Value();
    void Slider11Value();
    void Slider12Value();
    void Slider13Value();

private:
    static float Read(const Ref<Slider>& slider, float current);
};

}  // namespace gb
