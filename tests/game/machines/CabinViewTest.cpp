#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/ContentDirectory.hpp"
#include "engine/core/Debug.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Transform.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/vehicle/DrivingCamera.hpp"

namespace gb {
namespace {

constexpr float kNear = 0.3f;   // the gameplay camera's near plane
constexpr float kSight = 8.0f;  // metres ahead that must be clear of the machine itself

/// Where the ray first enters the unit cube from outside, in [from, to]; a face seen from
/// inside is culled, so a ray that starts in the cube sees nothing of it.
bool EntersUnitCube(const Vec3& origin, const Vec3& dir, float from, float to) {
    float lo = -1e30f, hi = 1e30f;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(dir[a]) < 1e-9f) {
            if (origin[a] < -0.5f || origin[a] > 0.5f) return false;
            continue;
        }
        float t0 = (-0.5f - origin[a]) / dir[a], t1 = (0.5f - origin[a]) / dir[a];
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
    }
    return lo <= hi && lo >= from && lo <= to;
}

/// Names of the parts of `machine` the cabin view, placed as the camera places it, looks into.
std::vector<std::string> PartsInSight(Engine& engine, GameObject& machine) {
    auto* camera = engine.CreateObject("CarCam").AddComponent<DrivingCamera>();
    camera->target = &machine;
    camera->SetMode(DrivingCameraMode::Cabin);
    camera->SnapToTarget();
    const Transform& eye = camera->GetTransform();
    std::vector<std::string> seen;
    machine.ForEachInTree([&](GameObject& o) {
        if (!o.IsActiveInHierarchy() || !o.GetComponent<MeshRenderer>()) return;
        const Mat4 toLocal = glm::inverse(o.GetTransform().LocalToWorldMatrix());
        const Vec3 origin = Vec3(toLocal * Vec4(eye.Position(), 1.0f));
        const Vec3 dir = Vec3(toLocal * Vec4(eye.Forward(), 0.0f));  // t stays in world metres
        if (EntersUnitCube(origin, dir, kNear, kSight)) seen.push_back(o.name);
    });
    return seen;
}

TEST(CabinView, TheDriversEyeLooksOutPastTheMachinesOwnParts) {
    StaticState::ResetAll();
    Debug::SetQuiet(true);
    int machines = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(ContentDirectory()) / "prefabs")) {
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.find("\"CabinEye\"") == std::string::npos) continue;
        SCOPED_TRACE(file.path().stem().string());
        Engine engine;
        const BuildResult built = engine.Instantiate(Prefab{file.path().stem().string()});
        ASSERT_TRUE(built) << built.error;
        built.object->GetTransform().SetEulerAngles(Vec3(0.0f, 30.0f, 0.0f));
        ASSERT_NE(built.object->GetTransform().Find("CabinEye"), nullptr);
        EXPECT_EQ(PartsInSight(engine, *built.object), std::vector<std::string>{});
        ++machines;
    }
    EXPECT_GE(machines, 5);
    StaticState::ResetAll();
}

}  // namespace
}  // namespace gb
