/*
 * Publishes this machine's references through the rig's static fields, then has the rig build its
 * markers.
 */
#include "game/missions/RadarObjectScript.hpp"

#include "engine/core/Debug.hpp"
#include "game/missions/RadarScript.hpp"

namespace gb {

GB_REGISTER(RadarObjectScript)
    .Field(GB_MEMBER(helpTrans))
    .Field(GB_MEMBER(newobj))
    .Field(GB_MEMBER(targetObjs));

void RadarObjectScript::Start() {
    Debug::Log("RadarObjectScript");
    RadarScript::helpPoint = helpTrans;
    RadarScript::newobj = newobj;
    // Must be set before creatRadarObjects, which reads it to place the markers and builds none
    // when it is empty.
    RadarScript::trackedObjects = targetObjs;
    if (RadarScript* rig = RadarScript::instance.Get()) {
        rig->creatRadarObjects();
        rig->isRadarActive = true;
    }
    if (targetObjs) targetObjs->SetActive(true);
}

// Rewritten each frame, so the rig follows whichever machine updated last; the target is not
// refreshed here.
void RadarObjectScript::Update() { RadarScript::helpPoint = helpTrans; }

}  // namespace gb
