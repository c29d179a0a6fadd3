/*
 * Copies on-screen slider values into class-wide channels that machines read without needing a
 * handler object. Data moves only when a slider's method is called: it passes its slot and the
 * channel's present value to Read and stores the result. Channel goes the other way, from a number
 * to the slider object, for code that needs the control itself.
 */
#include "game/machines/SliderHandler.hpp"

#include <array>

#include "engine/core/StaticState.hpp"
#include "engine/ui/Slider.hpp"

namespace gb {

// One value per channel for the whole program, so handlers in different scenes write to the same
// place, and the last write counts.
float SliderHandler::Slider1Val = 0.0f;
float SliderHandler::Slider2Val = 0.0f;
float SliderHandler::Slider3Val = 0.0f;
float SliderHandler::Slider4Val = 0.0f;
float SliderHandler::Slider5Val = 0.0f;
float SliderHandler::Slider6Val = 0.0f;
float SliderHandler::Slider7Val = 0.0f;
float SliderHandler::Slider8Val = 0.0f;
float SliderHandler::Slider9Val = 0.0f;
float SliderHandler::Slider10Val = 0.0f;
float SliderHandler::Slider11Val = 0.0f;
float SliderHandler::Slider12Val = 0.0f;
float SliderHandler::Slider13Val = 0.0f;

// Scene loads never reset the channels; only tests put them back to rest.
GB_STATIC_RESET([] {
    SliderHandler::Slider1Val = 0.0f;
    SliderHandler::Slider2Val = 0.0f;
    SliderHandler::Slider3Val = 0.0f;
    SliderHandler::Slider4Val = 0.0f;
    SliderHandler::Slider5Val = 0.0f;
    SliderHandler::Slider6Val = 0.0f;
    SliderHandler::Slider7Val = 0.0f;
    SliderHandler::Slider8Val = 0.0f;
    SliderHandler::Slider9Val = 0.0f;
    SliderHandler::Slider10Val = 0.0f;
    SliderHandler::Slider11Val = 0.0f;
    SliderHandler::Slider12Val = 0.0f;
    SliderHandler::Slider13Val = 0.0f;
});

Slider* SliderHandler::Channel(int channel) const {
    // Entry i holds the slot of channel i + 1, so the order matters. The entries are pointers to
    // members, not to sliders, which lets one static table serve every handler. Raising
    // kChannelCount without adding an entry would leave a null member pointer at the end.
    static const std::array<Ref<Slider> SliderHandler::*, kChannelCount> kSliders = {
        &SliderHandler::slider1,  &SliderHandler::slider2,  &SliderHandler::slider3,  &SliderHandler::slider4,
        &SliderHandler::slider5,  &SliderHandler::slider6,  &SliderHandler::slider7,  &SliderHandler::slider8,
        &SliderHandler::slider9,  &SliderHandler::slider10, &SliderHandler::slider11, &SliderHandler::slider12,
        &SliderHandler::slider13};
    // Checked before indexing: channel 0 would give index -1, and 14 would give index 13, one past
    // the last entry.
    if (channel < 1 || channel > kChannelCount) return nullptr;
    // Channel 6 reads entry 5, which is slider6.
    return (this->*kSliders[channel - 1]).Get();
}

// A further channel needs its value, slot and method listed here, besides its reset line and its
// table entry.
GB_REGISTER(SliderHandler)
    .Field(GB_MEMBER(Slider1Val))
    .Field(GB_MEMBER(Slider2Val))
    .Field(GB_MEMBER(Slider3Val))
    .Field(GB_MEMBER(Slider4Val))
    .Field(GB_MEMBER(Slider5Val))
    .Field(GB_MEMBER(Slider6Val))
    .Field(GB_MEMBER(Slider7Val))
    .Field(GB_MEMBER(Slider8Val))
    .Field(GB_MEMBER(Slider9Val))
    .Field(GB_MEMBER(Slider10Val))
    .Field(GB_MEMBER(Slider11Val))
    .Field(GB_MEMBER(Slider12Val))
    .Field(GB_MEMBER(Slider13Val))
    .Field(GB_MEMBER(slider1))
    .Field(GB_MEMBER(slider2))
    .Field(GB_MEMBER(slider3))
    .Field(GB_MEMBER(slider4))
    .Field(GB_MEMBER(slider5))
    .Field(GB_MEMBER(slider6))
    .Field(GB_MEMBER(slider7))
    .Field(GB_MEMBER(slider8))
    .Field(GB_MEMBER(slider9))
    .Field(GB_MEMBER(slider10))
    .Field(GB_MEMBER(slider11))
    .Field(GB_MEMBER(slider12))
    .Field(GB_MEMBER(slider13))
    .Method(GB_MEMBER(Slider1Value))
    .Method(GB_MEMBER(Slider2Value))
    .Method(GB_MEMBER(Slider3Value))
    .Method(GB_MEMBER(Slider4Value))
    .Method(GB_MEMBER(Slider5Value))
    .Method(GB_MEMBER(Slider6Value))
    .Method(GB_MEMBER(Slider7Value))
    .Method(GB_MEMBER(Slider8Value))
    .Method(GB_MEMBER(Slider9Value))
    .Method(GB_MEMBER(Slider10Value))
    .Method(GB_MEMBER(Slider11Value))
    .Method(GB_MEMBER(Slider12Value))
    .Method(GB_MEMBER(Slider13Value));

// Passing the present value in lets the callers assign the result unconditionally; with an empty
// slot they write back what was there.
float SliderHandler::Read(const Ref<Slider>& slider, float current) {
    // A slot without its slider keeps the channel as it is.
    return slider ? slider->GetValue() : current;
}

void SliderHandler::Slider1Value() { Slider1Val = Read(slider1, Slider1Val); }
void SliderHandler::Slider2Value() { Slider2Val = Read(slider2, Slider2Val); }
void SliderHandler::Slider3Value() { Slider3Val = Read(slider3, Slider3Val); }
void SliderHandler::Slider4Value() { Slider4Val = Read(slider4, Slider4Val); }
void SliderHandler::Slider5Value() { Slider5Val = Read(slider5, Slider5Val); }
// With slider 6 at -0.5 this stores -0.5, and OilCrane then feeds its boom 0 in place of channel 3
// until a later call stores 0 or more.
void SliderHandler::Slider6Value() { Slider6Val = Read(slider6, Slider6Val); }
void SliderHandler::Slider7Value() { Slider7Val = Read(slider7, Slider7Val); }
void SliderHandler::Slider8Value() { Slider8Val = Read(slider8, Slider8Val); }
void SliderHandler::Slider9Value() { Slider9Val = Read(slider9, Slider9Val); }
void SliderHandler::Slider10Value() { Slider10Val = Read(slider10, Slider10Val); }
void SliderHandler::Slider11Value() { Slider11Val = Read(slider11, Slider11Val); }
void SliderHandler::Slider12Value() { Slider12Val = Read(slider12, Slider12Val); }
void SliderHandler::Slider13Value() { Slider13Val = Read(slider13, Slider13Val); }

}  // namespace gb
