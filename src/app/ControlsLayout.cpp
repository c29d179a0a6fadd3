/*
 * Measures, in screen boxes, how much the on-screen controls hide of the target markers and of the
 * driven machine. Check gathers a box for each shown control, compares it with each marker's
 * clipped box and then with the machine's, and reports the pairs above the limits;
 * WorstMachineCover returns just the largest machine share. Both read the live scene through the
 * main camera, so a result holds for the moment of the call and the size passed in. Findings keep
 * paths as strings, so Describe needs no scene.
 */
#include "app/ControlsLayout.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/media/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHoldTarget.hpp"
#include "engine/ui/ScreenRect.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/vehicle/DrivingCamera.hpp"
#include "engine/vehicle/VehicleController.hpp"

namespace gb {

namespace {

// The object is borrowed from the scene and read within the same call; a finding copies its path
// instead of the pointer.
struct Shown {
    const GameObject* object;
    UiRect rect;
};

// The far edges are compared, not the widths: x 10 w 20 and x 25 w 30 end at 30 and 55, so the
// result is x 10 w 45.
UiRect Union(const UiRect& a, const UiRect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// A disabled component does not count, so an object whose sole Selectable is disabled is walked
// through like a plain one and its children are still looked at.
bool IsControl(const GameObject& o) {
    for (const auto& c : o.Components()) {
        if (!c->IsEnabled()) continue;
        if (dynamic_cast<const Selectable*>(c.get()) || dynamic_cast<const PointerHoldTarget*>(c.get())) return true;
    }
    return false;
}

// The walk's callback answers whether to go on into the children: inactive branches and found
// controls end there, plain objects are passed through.
std::vector<Shown> Controls(int width, int height) {
    std::vector<Shown> out;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->GetGameObject().ForEachInTree([&](GameObject& o) {
            if (!o.IsActiveInHierarchy()) return false;
            if (!IsControl(o)) return true;
            // A control's own children (its caption, its key hint) are part of it.
            std::optional<UiRect> box;
            o.ForEachInTree([&](GameObject& part) {
                if (!part.IsActiveInHierarchy()) return false;
                const Graphic* g = part.GetComponent<Graphic>();
                // The control's own object counts even without a Graphic, as it may take touches
                // over its whole box; a child counts only with an enabled one, but its own
                // children are still visited.
                if (&part != &o && !(g && g->IsEnabled())) return true;
                if (auto r = ScreenRect::OfElement(part, width, height)) box = box ? Union(*box, *r) : *r;
                return true;
            });
            if (box) out.push_back({&o, *box});
            return false;
        });
    }
    return out;
}

// The object the main camera follows comes first; the vehicle found as driven is the fallback.
// Null when there is neither.
const GameObject* DrivenMachine() {
    if (const Camera* main = Camera::Main()) {
        if (const auto* follow = main->GetComponent<DrivingCamera>()) {
            if (const GameObject* o = follow->FollowedObject()) return o;
        }
    }
    const VehicleController* driven = VehicleController::FindDriven();
    return driven ? &driven->GetGameObject() : nullptr;
}

// The size test comes first, since the unsigned subtraction would wrap for a string shorter than
// the tail.
bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

/// Shown target markers: active objects named "...Marker" that the main camera draws.
std::vector<Shown> Markers(const Engine& engine, const Camera& camera, int width, int height) {
    std::vector<Shown> out;
    for (GameObject* o : engine.AllObjects()) {
        if (!o->IsActiveInHierarchy() || !EndsWith(o->name, "Marker")) continue;
        if (auto r = ScreenRect::OfRenderers(*o, camera, width, height)) {
            const UiRect clipped = ScreenRect::ClipToScreen(*r, width, height);
            // Check divides by this area, so a marker wholly off the screen must not get into the
            // list.
            if (clipped.w > 0.0f && clipped.h > 0.0f) out.push_back({o, clipped});
        }
    }
    return out;
}

}  // namespace

std::vector<ControlsLayout::Finding> ControlsLayout::Check(const Engine& engine, int width, int height) {
    std::vector<Finding> findings;
    const Camera* camera = Camera::Main();
    // Without a main camera nothing can be projected, and the empty result looks the same as a
    // scene that keeps the rule.
    if (!camera) return findings;
    const std::vector<Shown> controls = Controls(width, height);
    for (const Shown& marker : Markers(engine, *camera, width, height)) {
        for (const Shown& c : controls) {
            // The share is of the marker, not of the control: on a 100 × 50 marker an overlap of
            // 40 gives 0.008 and passes, one of 60 gives 0.012 and is reported.
            const float share = ScreenRect::OverlapArea(c.rect, marker.rect) / (marker.rect.w * marker.rect.h);
            if (share > kMarkerCornerSlack) findings.push_back({c.object->Path(), marker.object->Path(), share});
        }
    }
    const GameObject* machine = DrivenMachine();
    // Marker findings are kept when there is no machine to measure.
    if (!machine) return findings;
    const auto box = ScreenRect::OfRenderers(*machine, *camera, width, height);
    if (!box) return findings;
    const UiRect seen = ScreenRect::ClipToScreen(*box, width, height);
    const float seenArea = seen.w * seen.h;
    if (seenArea <= 0.0f) return findings;
    for (const Shown& c : controls) {
        const float share = ScreenRect::OverlapArea(c.rect, seen) / seenArea;
        // Controls are judged one by one: two that cover 0.10 each give no finding, although
        // together they hide more than the limit.
        if (share > kMaxMachineCover) findings.push_back({c.object->Path(), machine->Path(), share});
    }
    return findings;
}

// Uses the same clipped box as Check but applies no limit. A missing camera or a machine out of
// view also gives 0.
float ControlsLayout::WorstMachineCover(const Engine&, int width, int height) {
    const Camera* camera = Camera::Main();
    const GameObject* machine = DrivenMachine();
    if (!camera || !machine) return 0.0f;
    const auto box = ScreenRect::OfRenderers(*machine, *camera, width, height);
    if (!box) return 0.0f;
    const UiRect seen = ScreenRect::ClipToScreen(*box, width, height);
    if (seen.w * seen.h <= 0.0f) return 0.0f;
    float worst = 0.0f;
    for (const Shown& c : Controls(width, height)) worst = std::max(worst, ScreenRect::OverlapArea(c.rect, seen) / (seen.w * seen.h));
    return worst;
}

std::string ControlsLayout::Describe(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& f : findings) out += fmt::format("{} covers {:.1f} % of {}\n", f.control, f.share * 100.0f, f.what);
    return out;
}

}  // namespace gb
