#include "game/missions/RadarScript.hpp"

#include <glm/geometric.hpp>

#include "engine/core/Debug.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/StaticState.hpp"

namespace gb {

Ref<RadarScript> RadarScript::instance;
Ref<GameObject> RadarScript::trackedObjects;
Ref<GameObject> RadarScript::helpPoint;
Ref<GameObject> RadarScript::newobj;
GB_STATIC_RESET([] {
    RadarScript::instance = nullptr;
    RadarScript::trackedObjects = nullptr;
    RadarScript::helpPoint = nullptr;
    RadarScript::newobj = nullptr;
});

GB_REGISTER(RadarScript)
    .Field(GB_MEMBER(radarTemplate))
    .Field(GB_MEMBER(borderTemplate))
    .Field(GB_MEMBER(switchDistance))
    .Field(GB_MEMBER(isRadarActive))
    .Field(GB_MEMBER(Arrow))
    .Method(GB_MEMBER(creatRadarObjects))
    .Method(GB_MEMBER(ChangeTrackedObjects));

namespace {

/// The heading of `direction` on the ground, or none when it points straight up or down.
Quat FlatLook(const Vec3& direction) {
    const Vec3 flat(direction.x, 0.0f, direction.z);
    return glm::length(flat) > 1e-4f ? math::LookRotation(glm::normalize(flat)) : Quat(1, 0, 0, 0);
}

/// A marker and the parts it is drawn with.
void SetLayer(GameObject& marker, int layer) {
    marker.ForEachInTree([layer](GameObject& o) { o.layer = layer; });
}

}  // namespace

void RadarScript::Awake() { instance = this; }

GameObject* RadarScript::CurrentMarker() const {
    for (const Ref<GameObject>& marker : radarObjecs) {
        if (marker) return marker.Get();
    }
    return nullptr;
}

// Enabling the rig turns following on, whatever the scene stored in the flag.
void RadarScript::OnEnable() { isRadarActive = true; }

void RadarScript::creatRadarObjects() {
    radarObjecs.clear();
    borderObjects.clear();
    borderLayers.clear();
    GameObject* target = trackedObjects.Get();
    if (!target) return;
    const Vec3 position = target->GetTransform().Position();
    // The quaternion's y and z components, not Euler angles: the marker lies flat and turns by
    // at most a degree.
    const Quat q = target->GetTransform().Rotation();
    const Quat flat = math::FromEuler(Vec3(90.0f, q.y, q.z));
    for (auto* list : {&radarObjecs, &borderObjects}) {
        const bool arrow = list == &borderObjects && !borderTemplate.IsEmpty();
        BuildResult copy = Engine::Current().Instantiate(arrow ? borderTemplate : radarTemplate);
        if (!copy) {
            Debug::Warning("radar marker: " + copy.error);
            continue;
        }
        copy.object->GetTransform().SetPositionAndRotation(position, arrow ? Quat(1, 0, 0, 0) : flat);
        list->push_back(copy.object);
    }
}

void RadarScript::ShowBorder(size_t index, GameObject& border, int layer) {
    // The whole marker tree is relaid only when it moves between the layers.
    if (borderLayers.size() <= index) borderLayers.resize(index + 1, -1);
    if (borderLayers[index] == layer && border.layer == layer) return;
    SetLayer(border, layer);
    borderLayers[index] = layer;
}

void RadarScript::ChangeTrackedObjects() {
    for (auto* list : {&radarObjecs, &borderObjects}) {
        for (const Ref<GameObject>& marker : *list) {
            // The lists keep their entries; this check and the one in Update pass over markers
            // that are gone.
            if (marker) Engine::Current().Destroy(*marker);
        }
    }
}

void RadarScript::Update() {
    if (!isRadarActive) return;
    GameObject* help = helpPoint.Get();
    if (!help) return;  // no machine has registered yet: nothing to follow
    Transform& helpTransform = help->GetTransform();
    GetTransform().SetPosition(helpTransform.Position());
    if (Transform* machine = helpTransform.Parent()) {
        // The machine's heading only: keep the y and w components of its rotation.
        const Quat q = machine->Rotation();
        GetTransform().SetRotation(glm::normalize(Quat(q.w, 0.0f, q.y, 0.0f)));
    }
    if (!trackedObjects) return;

    static const int kRadarLayer = Layers::NameToLayer("Radar");
    static const int kInvisibleLayer = Layers::NameToLayer("Invisible");
    for (size_t i = 0; i < radarObjecs.size(); ++i) {
        GameObject* marker = radarObjecs[i].Get();
        if (!marker) continue;
        GameObject* border = i < borderObjects.size() ? borderObjects[i].Get() : nullptr;
        const Vec3 markerPosition = marker->GetTransform().Position();
        const float d = glm::distance(markerPosition, helpTransform.Position());
        if (d > switchDistance) {
            helpTransform.LookAt(markerPosition);
            if (border) {
                border->GetTransform().SetPosition(GetTransform().Position() + switchDistance * helpTransform.Forward());
                // An arrow on the rim points out along the way to the target.
                if (!borderTemplate.IsEmpty()) border->GetTransform().SetRotation(FlatLook(helpTransform.Forward()));
                ShowBorder(i, *border, kRadarLayer);
            }
            marker->layer = kInvisibleLayer;
        } else {
            marker->layer = kRadarLayer;
            if (border) ShowBorder(i, *border, kInvisibleLayer);
        }
    }
}

}  // namespace gb
