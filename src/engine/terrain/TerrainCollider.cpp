#include "engine/terrain/TerrainCollider.hpp"

#include <algorithm>
#include <unordered_set>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/terrain/Terrain.hpp"
#include "engine/terrain/TerrainDataField.hpp"
#include "engine/terrain/TerrainShape.hpp"

namespace gb {

GB_REGISTER(TerrainCollider)
    .Base<Collider>()
    .Field(GB_MEMBER(terrainData));

namespace {
// Bodies this far above the highest reachable ground are still woken by an edit under them: a
// vehicle's chassis rides on wheel rays, well above the surface it rests on.
constexpr float kWakeHeadroom = 10.0f;  // world units
}  // namespace

void TerrainCollider::Awake() {
    if (!terrainData) {
        if (Terrain* terrain = GetComponent<Terrain>()) terrainData = terrain->GetTerrainData();
    }
    if (!terrainData) terrainData = std::make_shared<TerrainData>();
}

void TerrainCollider::OnEnable() {
    Listen();
    Collider::OnEnable();
}

void TerrainCollider::OnDisable() {
    Collider::OnDisable();
    StopListening();
}

void TerrainCollider::OnDestroy() {
    StopListening();
    Collider::OnDestroy();
}

void TerrainCollider::SetTerrainData(std::shared_ptr<TerrainData> data) {
    if (!data || data == terrainData) return;
    terrainData = std::move(data);
    ++dataSerial;
    MarkChanged();
    if (listenerId) {
        StopListening();
        Listen();
    }
    RetargetShape();
    WakeBodiesOver({0, 0, terrainData->HeightmapResolution(), terrainData->HeightmapResolution()});
}

void TerrainCollider::Listen() {
    if (listenerId || !terrainData) return;
    listenedData = terrainData;
    listenerId = listenedData->AddHeightListener([this](const RectInt& samples) { OnHeightsChanged(samples); });
}

void TerrainCollider::StopListening() {
    if (listenerId && listenedData) listenedData->RemoveHeightListener(listenerId);
    listenerId = 0;
    listenedData.reset();
}

void TerrainCollider::OnHeightsChanged(const RectInt& samples) {
    // A new resolution or size needs a new shape, which the world builds at its next sync.
    const bool relaid = shapeData != terrainData || retargetedLayout != terrainData->LayoutVersion();
    if (relaid) MarkChanged();
    if (auto* shape = dynamic_cast<TerrainShape*>(BulletShape())) {
        if (relaid) {
            RetargetShape();
        } else {
            shape->RefreshRegion(samples);
        }
    }
    WakeBodiesOver(samples);
}

void TerrainCollider::RetargetShape() {
    auto* shape = dynamic_cast<TerrainShape*>(BulletShape());
    if (!shape || !terrainData) return;
    // The world rebuilds the shape before the next step (its parameters changed); pointing the
    // current one at the new array now means no ray or contact ever reads a freed one.
    shape->Retarget(terrainData->HeightmapResolution(), terrainData->HeightsData(), terrainData->HeightmapScale());
    shapeData = terrainData;
    retargetedLayout = terrainData->LayoutVersion();
}

void TerrainCollider::WakeBodiesOver(const RectInt& samples) {
    btCollisionShape* terrainShape = BulletShape();
    if (!terrainShape || !terrainData || !IsActiveAndEnabled() || !Engine::HasCurrent()) return;
    btDiscreteDynamicsWorld& world = PhysicsWorld::Of(Engine::Current()).Bullet();

    const Vec3 spacing = terrainData->HeightmapScale();
    const Vec3 corner = GetTransform().Position() + center;
    // One sample of margin: a body on a neighbouring cell rests partly on the edited samples.
    const btVector3 lo(corner.x + float(samples.x - 1) * spacing.x, corner.y - terrainData->thickness - 1.0f,
                       corner.z + float(samples.y - 1) * spacing.z);
    const btVector3 hi(corner.x + float(samples.XMax()) * spacing.x, corner.y + terrainData->Size().y + kWakeHeadroom,
                       corner.z + float(samples.YMax()) * spacing.z);

    struct Found final : btBroadphaseAabbCallback {
        std::unordered_set<const btCollisionObject*> bodies;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (object && !object->isStaticOrKinematicObject()) {
                object->activate(true);
                bodies.insert(object);
            }
            return true;
        }
    } found;
    world.getBroadphase()->aabbTest(lo, hi, found);
    if (found.bodies.empty()) return;

    // Contact points cached against the old surface would hold a body up for a step or more.
    btDispatcher* dispatcher = world.getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const bool aTerrain = a->getCollisionShape() == terrainShape;
        const bool bTerrain = b->getCollisionShape() == terrainShape;
        if ((aTerrain && found.bodies.count(b)) || (bTerrain && found.bodies.count(a))) m->clearManifold();
    }
}

Collider::ShapeKey TerrainCollider::ShapeParameters() const {
    if (!terrainData) return {};
    const Vec3 size = terrainData->Size();
    return {float(terrainData->LayoutVersion()), float(terrainData->HeightmapResolution()), size.x, size.y, size.z,
            float(dataSerial), 1.0f, 0.0f};
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vec3& /*scale*/) const {
    if (!terrainData) return std::make_unique<btEmptyShape>();
    shapeData = terrainData;
    auto shape = std::make_unique<TerrainShape>(terrainData->HeightmapResolution(), terrainData->HeightsData(),
                                                terrainData->HeightmapScale());
    // The shape is rebuilt by the world, not by RetargetShape: note which layout it reads.
    const_cast<TerrainCollider*>(this)->retargetedLayout = terrainData->LayoutVersion();
    return shape;
}

Vec3 TerrainCollider::ShapeOrigin() const {
    // The heightfield is centred on its origin; the terrain's corner is at the object.
    const Vec3 size = terrainData ? terrainData->Size() : Vec3(0.0f);
    return center + size * 0.5f;
}

Vec2 TerrainCollider::TextureCoordAt(const Vec3& worldPoint) const {
    if (!terrainData) return {0.0f, 0.0f};
    const Vec3 rel = worldPoint - (GetTransform().Position() + center);
    const Vec3 size = terrainData->Size();
    return {size.x > 0 ? rel.x / size.x : 0.0f, size.z > 0 ? rel.z / size.z : 0.0f};
}

}  // namespace gb
