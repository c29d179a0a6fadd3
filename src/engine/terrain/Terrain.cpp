/*
 * Places a data set in the world: each query turns a world position into map coordinates relative
 * to the object, then lets the data set interpolate. The constructor and setter both keep the
 * pointer non-null, so the queries dereference it unchecked.
 */
#include "engine/terrain/Terrain.hpp"

#include "engine/core/Transform.hpp"
#include "engine/terrain/TerrainDataField.hpp"

namespace gb {

GB_REGISTER(Terrain).Field(GB_MEMBER(terrainData));

Terrain::Terrain() : terrainData(std::make_shared<TerrainData>()) {}

void Terrain::SetTerrainData(std::shared_ptr<TerrainData> data) {
    if (data) terrainData = std::move(data);
}

Vec3 Terrain::GetPosition() const { return GetTransform().Position(); }

Vec2 Terrain::ToNormalized(const Vec3& worldPosition) const {
    const Vec3 rel = worldPosition - GetPosition();
    const Vec3 size = terrainData->Size();
    // A side of zero length yields 0 instead of a division by zero.
    return {size.x > 0 ? rel.x / size.x : 0.0f, size.z > 0 ? rel.z / size.z : 0.0f};
}

float Terrain::SampleHeight(const Vec3& worldPosition) const {
    const Vec2 uv = ToNormalized(worldPosition);
    return GetPosition().y + terrainData->GetInterpolatedHeight(uv.x, uv.y);
}

Vec3 Terrain::GetInterpolatedNormal(const Vec3& worldPosition) const {
    const Vec2 uv = ToNormalized(worldPosition);
    return terrainData->GetInterpolatedNormal(uv.x, uv.y);
}

}  // namespace gb
