#include "game/machines/SliderHandler.hpp"

#include "engine/core/StaticState.hpp"
#include "engine/ui/Slider.hpp"

namespace gb {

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

GB_REGISTER(SliderHandler)
    .Field("slider1", &SliderHandler::slider1)
    .Field("slider2", &SliderHandler::slider2)
    .Field("slider3", &SliderHandler::slider3)
    .Field("slider4", &SliderHandler::slider4)
    .Field("slider5", &SliderHandler::slider5)
    .Field("slider6", &SliderHandler::slider6)
    .Field("slider7", &SliderHandler::slider7)
    .Field("slider8", &SliderHandler::slider8)
    .Field("slider9", &SliderHandler::slider9)
    .Field("slider10", &SliderHandler::slider10)
    .Field("slider11", &SliderHandler::slider11)
    .Field("slider12", &SliderHandler::slider12)
    .Field("slider13", &SliderHandler::slider13)
    .Method("Slider1Value", &SliderHandler::Slider1Value)
    .Method("Slider2Value", &SliderHandler::Slider2Value)
    .Method("Slider3Value", &SliderHandler::Slider3Value)
    .Method("Slider4Value", &SliderHandler::Slider4Value)
    .Method("Slider5Value", &SliderHandler::Slider5Value)
    .Method("Slider6Value", &SliderHandler::Slider6Value)
    .Method("Slider7Value", &SliderHandler::Slider7Value)
    .Method("Slider8Value", &SliderHandler::Slider8Value)
    .Method("Slider9Value", &SliderHandler::Slider9Value)
    .Method("Slider10Value", &SliderHandler::Slider10Value)
    .Method("Slider11Value", &SliderHandler::Slider11Value)
    .Method("Slider12Value", &SliderHandler::Slider12Value)
    .Method("Slider13Value", &SliderHandler::Slider13Value);

float SliderHandler::Read(const Ref<Slider>& slider, float current) {
    // A slot without its slider keeps the channel as it is.
    return slider ? slider->Value() : current;
}

void SliderHandler::Slider1Value() { Slider1Val = Read(slider1, Slider1Val); }
void SliderHandler::Slider2Value() { Slider2Val = Read(slider2, Slider2Val); }
void SliderHandler::Slider3Value() { Slider3Val = Read(slider3, Slider3Val); }
void SliderHandler::Slider4Value() { Slider4Val = Read(slider4, Slider4Val); }
void SliderHandler::Slider5Value() { Slider5Val = Read(slider5, Slider5Val); }
void SliderHandler::Slider6Value() { Slider6Val = Read(slider6, Slider6Val); }
void SliderHandler::Slider7Value() { Slider7Val = Read(slider7, Slider7Val); }
void SliderHandler::Slider8Value() { Slider8Val = Read(slider8, Slider8Val); }
void SliderHandler::Slider9Value() { Slider9Val = Read(slider9, Slider9Val); }
void SliderHandler::Slider10Value() { Slider10Val = Read(slider10, Slider10Val); }
void SliderHandler::Slider11Value() { Slider11Val = Read(slider11, Slider11Val); }
void SliderHandler::Slider12Value() { Slider12Val = Read(slider12, Slider12Val); }
void SliderHandler::Slider13Value() { Slider13Val = Read(slider13, Slider13Val); }

}  // namespace gb
