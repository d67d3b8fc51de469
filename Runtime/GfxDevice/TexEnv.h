#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class ShaderPropertySource;
class Texture;

namespace Tintwork {

// "NONE", "1D", "2D", "3D", "cubemap", "any" for dimensions 0..5; "" for any
// other value.
const char* TextureDimensionName(int dimension);

// A shader texture property: the texture bound to it, the texture used for
// drawing, and how its coordinates are made. Property sheets hold one per
// texture property; the device holds one per built-in texture name.
struct TexEnv {
    TexEnv() { Reset(); }
    // A copy that is not yet part of any sheet: no owner, no scale-offset
    // vector; it keeps the texture object.
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv& other);

    // The state of a device entry: no texture, any dimension, identity
    // matrix, texel size 1 x 1, no default texture.
    void Reset();
    // The state a property sheet creates entries in: no texture bound yet,
    // accepting any dimension.
    void ResetForSheet(ShaderPropertySource* owner);

    // Binds a device texture (invalid for none) of a dimension, keeping the
    // scale-offset vector. The effective texture is the ID when valid, else
    // the default texture's. With a texture object the UV scale and mip bias
    // come from the caller (the texture's), and a declared dimension other
    // than "any" that differs from the texture's is reported.
    void SetTexture(TextureID id, int dimension, Texture* object, float* scaleOffsetVector,
                    Vector2f textureUVScale = Vector2f(1.f, 1.f), float textureMipBias = 0.f);
    // A bare binding of a device entry (what the render loops bind built-in
    // textures with).
    void SetTexture(TextureID id, int dimension);
    // Draws with the ID at a UV scale, leaving the bound texture and the
    // dimensions as they are and forgetting the texture object and the
    // scale-offset vector.
    void SetTextureID(TextureID id, float uvScaleX, float uvScaleY);
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    // 0 scale.x, 1 scale.y, 2 offset.x, 3 offset.y.
    void SetScaleOffsetComponent(int component, float value);
    void SetMatrix(const float m[16]);
    void SetTexGenMode(int mode) { texGen = mode; }
    // Called by the bound texture when its UV scale changes.
    void SetUVScale(float x, float y);
    void SetMipBias(float bias);
    // An entry as a shader declares its texture property: the default
    // texture by name ("white", "bump" ... are built-in), the declared
    // dimension and coordinate generation, and the matrix property by name
    // (none when empty). No texture is bound.
    void InitFromParser(const char* defaultTextureName, int dimension, int texGenMode, const char* matrixName);

    // The record the device binds: the effective texture (the device default
    // of the dimension when there is none), dimension and tex-gen, bias and
    // the texture matrix: the values of matrixPropertyID from `sheet` when
    // given, else of the entry's matrix property, else the entry's own
    // matrix; all scaled by the UV scale.
    void PrepareData(int propertyID, int matrixPropertyID, const ShaderPropertySource* sheet,
                     TexEnvData& out) const;
    // PrepareData with the owning sheet and no matrix override: what the
    // devices call on an entry a property source handed them.
    void GetData(TexEnvData& out) const;

    // The texture used for drawing (invalid for none).
    TextureID textureID;
    // The texture that was bound (invalid for none).
    TextureID boundTextureID;
    int dimension = kTexDimAny;          // of the bound texture
    int declaredDimension = kTexDimAny;  // of the property; "any" accepts all
    Texture* textureObject = nullptr;
    int textureUserIndex = -1;
    ShaderPropertySource* owner = nullptr;
    float* scaleOffset = nullptr;  // the owner's "<name>_ST" vector, or a built-in one
    Vector2f uvScale{1.f, 1.f};
    float mipBias = 0.f;
    Matrix4x4f matrix;
    int matrixProperty = -1;
    Vector2f scale{1.f, 1.f};
    Vector2f offset{0.f, 0.f};
    bool identityMatrix = true;
    int texGen = 0;
    int defaultTexture = -1;  // property ID of the default texture name
    Vector4f texelSize{1.f, 1.f, 1.f, 1.f};

private:
    // Takes the bound texture, else the default's; answers the dimension of
    // the texture taken.
    int UpdateEffectiveTexture();
};

}  // namespace Tintwork

// The engine's default texture of each dimension (0..5), used where a
// texture property has none. The texture system fills it once it made them.
void SetTexEnvDefaultTexture(int dimension, TextureID id);
TextureID GetTexEnvDefaultTexture(int dimension);
