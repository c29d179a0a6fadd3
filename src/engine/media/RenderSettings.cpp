/*
 * Keeps one process-wide set of light, fog and sky values, which Apply overwrites as a whole, so
 * the last component applied wins.
 */
#include "engine/media/RenderSettings.hpp"

#include "engine/core/Engine.hpp"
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
    // Filled by position: the order must match the declarations in Values.
    gValues = {ambientColor, fog, fogColor, fogDensity, fogStart, fogEnd, skyTopColor, skyHorizonColor, skyBottomColor};
}

void RenderSettings::OnEnable() {
    // Without a current engine there is no active scene to compare with, so the values are applied
    // at once.
    if (!Engine::HasCurrent() || &GetGameObject().GetScene() == &Engine::Current().ActiveScene()) Apply();
}

GB_REGISTER(RenderSettings)
    .Field(GB_MEMBER(ambientColor))
    .Field(GB_MEMBER(fog))
    .Field(GB_MEMBER(fogColor))
    .Field(GB_MEMBER(fogDensity))
    .Field(GB_MEMBER(fogStart))
    .Field(GB_MEMBER(fogEnd))
    .Field(GB_MEMBER(skyTopColor))
    .Field(GB_MEMBER(skyHorizonColor))
    .Field(GB_MEMBER(skyBottomColor));

}  // namespace gb
