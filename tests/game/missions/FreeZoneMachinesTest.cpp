#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/media/MeshRenderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/vehicle/VehicleController.hpp"
#include "game/machines/ChainHandler.hpp"
#include "game/machines/SliderHandler.hpp"
#include "game/missions/MissionFixture.hpp"

namespace gb {
namespace {

/// One free-mode zone built from its template beside a hub, with its parked machine.
class FreeZoneMachinesTest : public test::MissionFixture {
protected:
    GameObject& Zone(const char* name) {
        BuildResult built = engine->Instantiate(Prefab{name});
        EXPECT_TRUE(built) << built.error;
        engine->Frame(kStep);
        return *built.object;
    }
    GameObject& Part(GameObject& zone, const std::string& path) {
        GameObject* part = engine->Find("/" + zone.name + "/" + path);
        EXPECT_NE(part, nullptr) << path;
        return *part;
    }
};

// A tracked machine's tread stands still while it stands and scrolls once it moves.
TEST_F(FreeZoneMachinesTest, TracksScrollWithTheirOwnMachinesSpeed) {
    struct Case {
        const char* zone;
        const char* machine;
        const char* tracks;  // the parent of TrackL and TrackR, below the zone
    };
    for (const Case c : {Case{"FreeZonePendulum", "Crane", "Crane"}, Case{"FreeZoneDigPit", "Digger", "Digger/Undercarriage"}}) {
        SCOPED_TRACE(c.zone);
        TearDown();
        SetUp();
        GameObject& zone = Zone(c.zone);
        GameObject& machine = Part(zone, c.machine);
        auto* controller = machine.GetComponent<VehicleController>();
        ASSERT_NE(controller, nullptr);
        RunFor(1.0f);
        const std::string tracks = c.tracks;
        for (const std::string& track : {tracks + "/TrackL", tracks + "/TrackR"}) {
            auto* chain = Part(zone, track).GetComponent<ChainHandler>();
            ASSERT_NE(chain, nullptr) << track;
            EXPECT_EQ(chain->cantroller.Get(), controller) << track;
        }
        auto* tread = Part(zone, tracks + "/TrackL").GetComponent<MeshRenderer>();
        EXPECT_NEAR(tread->GetTextureOffset().x, 0.0f, 0.01f);
        auto* body = machine.GetComponent<Rigidbody>();
        for (int i = 0; i < 20; ++i) {
            body->SetVelocity(machine.GetTransform().Forward() * 2.0f);
            engine->Frame(kStep);
        }
        EXPECT_GT(controller->Speed(), 1.0f);
        EXPECT_GT(std::abs(tread->GetTextureOffset().x), 0.01f);
    }
}

// The loader's stick rides on its boom, so lowering the boom lowers the grapple; the column
// turns to the truck's right on its way round, where the logs lie.
TEST_F(FreeZoneMachinesTest, LoaderBoomCarriesTheStickAndTheColumnTurnsRight) {
    GameObject& zone = Zone("FreeZoneHydraulic");
    Transform& truck = Part(zone, "Truck").GetTransform();
    Transform& grapple = Part(zone, "Truck/Arm/Column/Boom/Lift/Stick/Fold/Tip/Grapple").GetTransform();
    const float high = grapple.Position().y;
    SliderHandler::Slider4Val = 1.0f;
    RunFor(3.0f);
    SliderHandler::Slider4Val = 0.0f;
    EXPECT_LT(grapple.Position().y, high - 0.5f);

    SliderHandler::Slider3Val = 1.0f;
    RunFor(2.5f);
    SliderHandler::Slider3Val = 0.0f;
    const Vec3 side = truck.InverseTransformPoint(grapple.Position()) - truck.InverseTransformPoint(Part(zone, "Truck/Arm").GetTransform().Position());
    EXPECT_GT(side.x, 3.0f);
}

}  // namespace
}  // namespace gb
