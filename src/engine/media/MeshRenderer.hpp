#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Reflection.hpp"

namespace gb {

class RenderList;

/// The built-in shapes machines and sites are composed from. Each fits a unit cube centred on
/// the object (a Plane is 10 × 10 in x-z, a Quad 1 × 1 in x-y facing -z, a Wedge slopes down
/// toward +z).
enum class PrimitiveMesh { Box, Cylinder, Sphere, Capsule, Cone, Wedge, Plane, Quad };
GB_ENUM(PrimitiveMesh, {"Box", PrimitiveMesh::Box}, {"Cylinder", PrimitiveMesh::Cylinder},
        {"Sphere", PrimitiveMesh::Sphere}, {"Capsule", PrimitiveMesh::Capsule}, {"Cone", PrimitiveMesh::Cone},
        {"Wedge", PrimitiveMesh::Wedge}, {"Plane", PrimitiveMesh::Plane}, {"Quad", PrimitiveMesh::Quad});

/// Procedural textures the renderer generates. Checker, Stripes, Road and Concrete follow the
/// texture coordinates; the ground surfaces (Sand, Soil, Grass, Gravel, Asphalt) repeat in world
/// metres whatever the shape's size; Water is a moving, mirroring surface whose texture
/// coordinates' edges are its shore; Windows puts a window in each cell of the texture grid on
/// the side faces (the texture scale counts windows across and storeys up) and leaves the top
/// and bottom plain. The numbers are the shader's (9 is the terrain's).
enum class ProceduralTexture {
    None = 0, Checker = 1, Stripes = 2, Road = 3, Concrete = 4,
    Sand = 5, Soil = 6, Grass = 7, Gravel = 8, Asphalt = 10, Water = 11, Windows = 12,
};
GB_ENUM(ProceduralTexture, {"None", ProceduralTexture::None}, {"Checker", ProceduralTexture::Checker},
        {"Stripes", ProceduralTexture::Stripes}, {"Road", ProceduralTexture::Road},
        {"Concrete", ProceduralTexture::Concrete}, {"Sand", ProceduralTexture::Sand},
        {"Soil", ProceduralTexture::Soil}, {"Grass", ProceduralTexture::Grass},
        {"Gravel", ProceduralTexture::Gravel}, {"Asphalt", ProceduralTexture::Asphalt},
        {"Water", ProceduralTexture::Water}, {"Windows", ProceduralTexture::Windows});

/// Draws one primitive shape with a colour and an optional procedural texture.
class MeshRenderer final : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Color color = Color::White();          ///< multiplies the texture
    Color emission = Color::Clear();       ///< added light, rgb; alpha unused
    bool castShadows = true;
    bool receiveShadows = true;
    ProceduralTexture texture = ProceduralTexture::None;
    Vec2 textureScale{1.0f, 1.0f};         ///< repeats per unit of texture coordinate
    Vec2 textureOffset{0.0f, 0.0f};        ///< texture coordinate offset; scrolling belts move it

    void SetTextureOffset(const Vec2& offset) { textureOffset = offset; }
    Vec2 GetTextureOffset() const { return textureOffset; }

    /// Texels along each side of a procedural texture, as read on the CPU.
    static constexpr int kTextureSize = 256;
    /// The texture's own colour (untinted) at texel (x, y) of kTextureSize × kTextureSize, after
    /// the scale and offset, as the renderer draws it; white without a texture. The ground
    /// surfaces and water read as their mean shade here, since they follow the world, not the
    /// texture coordinates.
    Color TexturePixel(int x, int y) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderList;
    static constexpr size_t kNotListed = ~size_t{0};

    RenderList* list = nullptr;    // the list this renderer is on while it draws
    size_t listIndex = kNotListed;  // its place there
};

}  // namespace gb
