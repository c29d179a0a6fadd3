/*
 * Guides the player to the radar's current marker with two arrows, one over the machine and one at
 * the edge of the picture. LateUpdate picks the target each frame, drops it once the level is
 * complete, and hands it to PlaceEdgeArrow before it places the ground arrow. PlaceEdgeArrow
 * projects the target through the camera; InPicture decides whether the edge arrow is needed, and
 * EdgePlace where it stands and points.
 */
#include "game/missions/TargetPointer.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/media/Camera.hpp"
#include "engine/ui/Screen.hpp"
#include "game/core/GamePlayScript.hpp"
#include "game/missions/RadarScript.hpp"

namespace gb {

bool TargetPointer::InPicture(const Vec3& viewportPoint) {
    return viewportPoint.z > 0.0f && viewportPoint.x >= 0.0f && viewportPoint.x <= 1.0f && viewportPoint.y >= 0.0f &&
           viewportPoint.y <= 1.0f;
}

std::pair<Vec2, Vec2> TargetPointer::EdgePlace(const Vec3& viewportPoint, Vec2 inset, float aspect) {
    // Behind the camera the projection is mirrored through the centre: undo it.
    Vec2 way(viewportPoint.x - 0.5f, viewportPoint.y - 0.5f);
    if (viewportPoint.z <= 0.0f) way = -way;
    way.x *= aspect;  // in units of equal length across and up the picture
    // Straight behind the camera: point down, toward "turn around".
    way = glm::length(way) > 1e-6f ? glm::normalize(way) : Vec2(0.0f, -1.0f);
    const Vec2 half(std::max(0.5f - inset.x, 0.0f) * aspect, std::max(0.5f - inset.y, 0.0f));
    // The nearer of the two rim crossings wins; 1e9 stands for an edge the direction runs parallel
    // to. For a point in front at (1.5, 0.5), with aspect 2 and inset 0.2, way is (1, 0), half is
    // (0.6, 0.3) and reach is 0.6, which gives the place (0.8, 0.5).
    const float reach = std::min(std::abs(way.x) > 1e-6f ? half.x / std::abs(way.x) : 1e9f,
                                 std::abs(way.y) > 1e-6f ? half.y / std::abs(way.y) : 1e9f);
    const Vec2 rim = way * reach;
    return {Vec2(0.5f + rim.x / aspect, 0.5f + rim.y), way};
}

void TargetPointer::PlaceEdgeArrow(const GameObject* target) {
    GameObject* shape = edgeArrow.Get();
    if (!shape) return;
    Camera* lens = camera.Get();
    if (!lens || !lens->IsActiveAndEnabled()) {
        lens = Camera::Main();
        camera = lens;
    }
    bool shown = lens && target;
    Vec3 local(0.0f);
    Quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    if (shown) {
        const float aspect = Screen::Height() > 0 && lens->viewport.w > 0.0f
                                 ? float(Screen::Width()) * lens->viewport.z / (float(Screen::Height()) * lens->viewport.w)
                                 : 16.0f / 9.0f;
        const Vec3 seen = lens->WorldToViewportPoint(target->GetTransform().Position(), aspect);
        shown = !InPicture(seen);
        if (shown) {
            const auto [place, way] = EdgePlace(seen, edgeInset, aspect);
            // Half the height of the view at edgeDistance, which turns viewport fractions into
            // camera units: at 60 degrees and 1.2 it is about 0.69, so a place.y of 0.8 lies about
            // 0.42 above the centre.
            const float halfHeight =
                lens->orthographic ? lens->orthographicSize : edgeDistance * std::tan(glm::radians(lens->fieldOfView) * 0.5f);
            local = Vec3((place.x * 2.0f - 1.0f) * halfHeight * aspect, (place.y * 2.0f - 1.0f) * halfHeight, edgeDistance);
            // The up vector points back toward the camera and way has no z, so the two are never
            // parallel and the rotation is well defined.
            turn = math::LookRotation(Vec3(way.x, way.y, 0.0f), Vec3(0.0f, 0.0f, -1.0f));
        }
    }
    // The pose set below is local to the camera, so the arrow has to be its child first.
    if (shown && shape->GetTransform().Parent() != &lens->GetTransform()) shape->GetTransform().SetParent(&lens->GetTransform(), false);
    if (shape->IsActiveSelf() != shown) shape->SetActive(shown);
    if (!shown) return;
    shape->GetTransform().SetLocalPosition(local);
    shape->GetTransform().SetLocalRotation(turn);
}

void TargetPointer::LateUpdate() {
    const RadarScript* radar = RadarScript::instance.Get();
    const GameObject* machine = RadarScript::helpPoint.Get();
    const GameObject* target = radar ? radar->CurrentMarker() : nullptr;
    if (GamePlayScript::GameComplete) target = nullptr;
    PlaceEdgeArrow(target);
    GameObject* shape = arrow.Get();
    if (!shape) return;
    bool shown = machine && target;
    Vec3 way(0.0f);
    if (shown) {
        way = target->GetTransform().Position() - machine->GetTransform().Position();
        way.y = 0.0f;
        // With hideWithin at zero or more, this also keeps a way of zero length from reaching
        // normalize below.
        shown = glm::length(way) > hideWithin;
    }
    if (shape->IsActiveSelf() != shown) shape->SetActive(shown);
    if (!shown) return;
    const Vec3 along = glm::normalize(way);
    shape->GetTransform().SetPositionAndRotation(machine->GetTransform().Position() + Vec3(0.0f, height, 0.0f) + lead * along,
                                                 math::LookRotation(along) * math::FromEuler(Vec3(tilt, 0.0f, 0.0f)));
}

GB_REGISTER(TargetPointer)
    .Field(GB_MEMBER(arrow))
    .Field(GB_MEMBER(height))
    .Field(GB_MEMBER(lead))
    .Field(GB_MEMBER(hideWithin))
    .Field(GB_MEMBER(tilt))
    .Field(GB_MEMBER(edgeArrow))
    .Field(GB_MEMBER(edgeDistance))
    .Field(GB_MEMBER(edgeInset));

}  // namespace gb
