#include "engine/media/RenderSettings.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {
namespace {
RenderSettings::Values gValues;
GB_STATIC_RESET([] { gValues = {}; });
}  // namespace

RenderSettings::Values& RenderSettings::Current() { return gValues; }
void RenderSettings::Reset() { gValues = {}; }

void RenderSettings::Apply() const {
    gValues = {ambientColor, fog, fogColor, fogDensity, fogStart, fogEnd, skyTopColor, skyHorizonColor, skyBottomColor};
}

GB_REGISTER(RenderSettings)
    .Field("ambientColor", &RenderSettings::ambientColor)
    .Field("fog", &RenderSettings::fog)
    .Field("fogColor", &RenderSettings::fogColor)
    .Field("fogDensity", &RenderSettings::fogDensity)
    .Field("fogStart", &RenderSettings::fogStart)
    .Field("fogEnd", &RenderSettings::fogEnd)
    .Field("skyTopColor", &RenderSettings::skyTopColor)
    .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
    .Field("skyBottomColor", &RenderSettings::skyBottomColor);

}  // namespace gb
