#pragma once

#include <memory>

#include "engine/physics/Collider.hpp"
#include "engine/terrain/TerrainData.hpp"

namespace gb {

/// The static collider of a terrain. It reads the height array of its data set directly, so an
/// edit is felt by the next contact and ray; after an edit it also wakes the bodies over the
/// edited region and drops their stale contact points, so a body resting on lowered ground
/// falls. Its corner sits at the object's position, like the Terrain's; the object is not
/// rotated or scaled. The tag "Terrain" is set on the object by the scene file.
class TerrainCollider final : public Collider {
public:
    /// The data set; when empty at creation it is taken from the Terrain on the same object.
    std::shared_ptr<TerrainData> terrainData;

    const std::shared_ptr<TerrainData>& GetTerrainData() const { return terrainData; }
    /// Switches to another data set (the one the Terrain draws); felt at once. Null is ignored.
    void SetTerrainData(std::shared_ptr<TerrainData> data);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    ShapeKey ShapeParameters() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 ShapeOrigin() const override;
    Vec2 TextureCoordAt(const Vec3& worldPoint) const override;

private:
    void Listen();
    void StopListening();
    void OnHeightsChanged(const RectInt& samples);
    void WakeBodiesOver(const RectInt& samples);
    void RetargetShape();

    int listenerId = 0;
    std::shared_ptr<TerrainData> listenedData;
    uint64_t dataSerial = 0;  // counts data set switches, so the shape is rebuilt for a new one
    uint64_t retargetedLayout = 0;
    // The data set the current shape reads; kept alive until the shape is rebuilt.
    mutable std::shared_ptr<TerrainData> shapeData;
};

}  // namespace gb
