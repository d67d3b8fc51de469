#pragma once
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

namespace Tintwork {

// A shader texture property: the texture bound to it and how its coordinates
// are made. Held by property sheets and, for the built-in textures, by the
// device's built-in values. The shader system adds what only it needs.
struct TexEnv {
    TexEnv() { Reset(); }

    // The default state: no texture, any dimension, identity matrix, texel
    // size 1 x 1.
    void Reset();
    void SetTexture(TextureID id, int dimension);
    // The binding as the device applies it.
    void GetData(TexEnvData& out) const;

    TextureID textureID;
    int dimension = kTexDimAny;
    int texGen = 0;
    float mipBias = 0.f;
    bool identityMatrix = true;
    Matrix4x4f matrix;
    Vector4f texelSize{1.f, 1.f, 1.f, 1.f};
};

}  // namespace Tintwork
