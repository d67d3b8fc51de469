#include "Runtime/Graphics/BuiltinTextures.h"

#include <cmath>
#include <string>

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"

namespace {

// Hidden and kept out of saving and unloading.
constexpr int kHideFlagsBuiltin = 13;

struct BuiltinIDs {
    int white = 0, black = 0, red = 0, grey = 0, flatNormal = 0, greyRamp = 0, randomRotation = 0;
    int haloFalloff = 0, lightAttenuation = 0, default2D = 0, default3D = 0, defaultCube = 0, ditherMask = 0;
};
BuiltinIDs s_IDs;
bool s_Created = false;

template <class T>
T* Resolve(int id) {
    return id ? PPtr<T>(id).Get() : nullptr;
}

template <class T>
T* NewBuiltin(int classID) {
    auto* texture = static_cast<T*>(Object::CreateByClassID(classID));
    if (!texture) return nullptr;
    texture->Reset();
    texture->OnAfterLoad(kAfterLoadCreatedFromCode);
    texture->SetHideFlags(kHideFlagsBuiltin);
    texture->GetSettings().m_Aniso = 0;
    return texture;
}

void Fill4(uint8_t* t, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    t[0] = r;
    t[1] = g;
    t[2] = b;
    t[3] = a;
}

void WhiteTexel(uint8_t* t, int, int, int, int) { Fill4(t, 255, 255, 255, 255); }
void BlackTexel(uint8_t* t, int, int, int, int) { Fill4(t, 0, 0, 0, 0); }
void RedTexel(uint8_t* t, int, int, int, int) { Fill4(t, 255, 0, 0, 0); }
void GreyTexel(uint8_t* t, int, int, int, int) { Fill4(t, 127, 127, 127, 127); }
// The fill word 0x7FFF7F7F in memory order.
void FlatNormalTexel(uint8_t* t, int, int, int, int) { Fill4(t, 0x7F, 0x7F, 0xFF, 0x7F); }
void NeutralTexel(uint8_t* t, int, int, int, int) { Fill4(t, 128, 128, 128, 128); }
void NeutralTexel3D(uint8_t* t, int, int, int, int, int, int) { Fill4(t, 128, 128, 128, 128); }
void NeutralTexelCube(uint8_t* t, float, float, float) { Fill4(t, 128, 128, 128, 128); }
void RampTexel(uint8_t* t, int x, int, int, int) { Fill4(t, uint8_t(x), uint8_t(x), uint8_t(x), uint8_t(x)); }

// A generator of its own, so the texture is the same on every run.
struct XorShift {
    uint32_t x = 0, y = 1, z = 0x6C078966u, w = 0x714ACB3Fu;
    uint32_t Next() {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};
XorShift s_RotationRandom;

void RandomRotationTexel(uint8_t* t, int, int, int, int) {
    const float angle = float(s_RotationRandom.Next() & 0x7FFFFFu) * 1.192093e-7f * 6.2831855f;
    const float c = std::cos(angle), s = std::sin(angle);
    Fill4(t, TexelByte(c / 2 + 0.5f), TexelByte(0.5f - s / 2), TexelByte(s / 2 + 0.5f), TexelByte(c / 2 + 0.5f));
}

void HaloTexel(uint8_t* t, int x, int y, int width, int height) {
    const int hx = width >> 1, hy = height >> 1;
    const float dx = float(x - hx) / float(hx), dy = float(y - hy) / float(hy);
    const float d = dx * dx + dy * dy;
    t[0] = d > 1.f ? 0 : uint8_t(int((1.f - d) * 255.f + 0.5f));
}

void AttenuationTexel8(uint8_t* t, int x, int, int width, int) {
    t[0] = uint8_t(int(BuiltinLightAttenuation(float(x) / float(width)) * 255.f + 0.5f));
}
void AttenuationTexel16(uint16_t* t, int x, int, int width, int) {
    t[0] = uint16_t(int(BuiltinLightAttenuation(float(x) / float(width)) * 65535.f + 0.5f));
}

// The rank of each texel of a 4 x 4 cell: slices 0-7 set the texels ranked
// below their index, slices 8-15 the complement of slice 15 - i's.
const int kDitherRank[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
void DitherTexel(uint8_t* t, int x, int y, int z, int, int, int) {
    const int rank = kDitherRank[y * 4 + x];
    t[0] = z < 8 ? (rank < z ? 255 : 0) : (rank >= 15 - z ? 255 : 0);
}

void BindTexture(GfxDevice& device, const char* name, Texture* texture) {
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    int index = 0;
    if (GetBuiltinTexEnvParamIndex(name, index)) {
        if (texture)
            values.GetWritableTexEnvParam(index).SetTexture(texture->GetTextureID(), texture->GetDimension());
        else
            values.GetWritableTexEnvParam(index).SetTexture(TextureID(), kTexDimNone);
    }
    if (texture && GetBuiltinVectorParamIndex((std::string(name) + "_TexelSize").c_str(), index)) {
        const float w = float(texture->GetDataWidth()), h = float(texture->GetDataHeight());
        values.SetVectorParam(index, Vector4f(1.f / w, 1.f / h, w, h));
    }
}

TextureID IDOf(int instanceID) {
    Texture* texture = Resolve<Texture>(instanceID);
    return texture ? texture->GetTextureID() : TextureID();
}

}  // namespace

uint8_t TexelByte(float value) {
    if (value < 0.f) return 0;
    if (value > 1.f) return 255;
    return uint8_t(int(value * 255.f + 0.5f));
}

float BuiltinLightAttenuation(float s) {
    const float a = 1.f / (1.f + 25.f * s);
    if (s < 0.64f) return a;
    if (s > 1.f) return 0.f;
    return a * (1.f - (s - 0.64f) / 0.36f);
}

void CubeTexelDirection(int face, int x, int y, int n, float& d0, float& d1, float& d2) {
    const float u = 2.f * float(x) / float(n) - 1.f;
    const float v = 2.f * float(y) / float(n) - 1.f;
    switch (face) {
        case 0: d0 = 1.f, d1 = -v, d2 = -u; break;
        case 1: d0 = -1.f, d1 = -v, d2 = u; break;
        case 2: d0 = u, d1 = 1.f, d2 = v; break;
        case 3: d0 = u, d1 = -1.f, d2 = -v; break;
        case 4: d0 = u, d1 = -v, d2 = 1.f; break;
        default: d0 = -u, d1 = -v, d2 = -1.f; break;
    }
}

Texture2D* CreateDefaultTexture2D(int width, int height, TextureFormat format, TexelFunction2D texel, bool mipMaps) {
    auto* texture = NewBuiltin<Texture2D>(kClassTexture2D);
    if (!texture) return nullptr;
    if (!texture->InitTexture(width, height, format, mipMaps ? kTextureInitMipMaps : 0, 1) ||
        !texture->GetRawImageData())
        return texture;
    const int bpp = GetTextureFormatBytesPerPixel(format);
    uint8_t* p = texture->GetRawImageData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += bpp) texel(p, x, y, width, height);
    if (mipMaps)
        texture->ApplyWithMipMaps();
    else
        texture->ApplyWithoutMipMaps();
    return texture;
}

Texture2D* CreateDefaultTexture2D16(int width, int height, TextureFormat format, TexelFunction2D16 texel,
                                    bool mipMaps) {
    auto* texture = NewBuiltin<Texture2D>(kClassTexture2D);
    if (!texture) return nullptr;
    if (GetTextureFormatBytesPerPixel(format) != 2 ||
        !texture->InitTexture(width, height, format, mipMaps ? kTextureInitMipMaps : 0, 1) ||
        !texture->GetRawImageData())
        return texture;
    auto* p = reinterpret_cast<uint16_t*>(texture->GetRawImageData());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++p) texel(p, x, y, width, height);
    if (mipMaps)
        texture->ApplyWithMipMaps();
    else
        texture->ApplyWithoutMipMaps();
    return texture;
}

Texture3D* CreateDefaultTexture3D(int width, int height, int depth, TextureFormat format, TexelFunction3D texel) {
    auto* texture = NewBuiltin<Texture3D>(kClassTexture3D);
    if (!texture) return nullptr;
    if (!texture->InitTexture(width, height, depth, format, false)) return texture;
    const int bpp = GetTextureFormatBytesPerPixel(format);
    uint8_t* p = texture->GetImageData();
    for (int z = 0; z < depth; ++z)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x, p += bpp) texel(p, x, y, z, width, height, depth);
    texture->UploadTexture(false);
    return texture;
}

Cubemap* CreateDefaultCubemap(int size, TextureFormat format, TexelFunctionCube texel) {
    auto* texture = NewBuiltin<Cubemap>(kClassCubemap);
    if (!texture) return nullptr;
    if (!texture->InitTexture(size, size, format, 0, 6) || !texture->GetRawImageData()) return texture;
    const int bpp = GetTextureFormatBytesPerPixel(format);
    for (int face = 0; face < Cubemap::kFaceCount; ++face) {
        uint8_t* p = texture->GetRawImageData() + size_t(face) * size_t(texture->GetCompleteImageSize());
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x, p += bpp) {
                float d0, d1, d2;
                CubeTexelDirection(face, x, y, size, d0, d1, d2);
                texel(p, d0, d1, d2);
            }
    }
    texture->ApplyWithoutMipMaps();
    texture->SetWrapMode(kTexWrapClamp);
    texture->ApplySettings();
    return texture;
}

void CreateDefaultTextures() {
    if (!s_Created || !Resolve<Texture2D>(s_IDs.white)) {
        s_Created = true;
        auto id = [](Object* object) { return object ? object->GetInstanceID() : 0; };
        auto clamped = [](Texture2D* texture) {
            if (texture) {
                texture->SetWrapMode(kTexWrapClamp);
            }
            return texture;
        };
        s_IDs = BuiltinIDs();
        s_IDs.flatNormal = id(CreateDefaultTexture2D(4, 4, kTexFormatRGBA32, FlatNormalTexel, false));
        s_IDs.white = id(CreateDefaultTexture2D(4, 4, kTexFormatRGBA32, WhiteTexel, false));
        s_IDs.black = id(CreateDefaultTexture2D(4, 4, kTexFormatRGBA32, BlackTexel, false));
        s_RotationRandom = XorShift();
        s_IDs.randomRotation = id(CreateDefaultTexture2D(16, 16, kTexFormatRGBA32, RandomRotationTexel, false));
        s_IDs.red = id(CreateDefaultTexture2D(4, 4, kTexFormatRGBA32, RedTexel, true));
        s_IDs.grey = id(CreateDefaultTexture2D(4, 4, kTexFormatRGBA32, GreyTexel, false));
        s_IDs.greyRamp = id(clamped(CreateDefaultTexture2D(256, 2, kTexFormatRGBA32, RampTexel, false)));
        s_IDs.haloFalloff = id(clamped(CreateDefaultTexture2D(64, 64, kTexFormatAlpha8, HaloTexel, false)));
        if (GetGraphicsCaps().supportsTextureFormat[kTexFormatLuminanceAlpha16])
            s_IDs.lightAttenuation =
                id(clamped(CreateDefaultTexture2D16(1024, 1, kTexFormatLuminanceAlpha16, AttenuationTexel16, false)));
        else
            s_IDs.lightAttenuation =
                id(clamped(CreateDefaultTexture2D(1024, 1, kTexFormatAlpha8, AttenuationTexel8, false)));
        s_IDs.default2D = id(CreateDefaultTexture2D(16, 16, kTexFormatRGBA32, NeutralTexel, false));
        if (GetGraphicsCaps().has3DTextures) {
            s_IDs.default3D = id(CreateDefaultTexture3D(1, 1, 1, kTexFormatRGBA32, NeutralTexel3D));
            Texture3D* dither = CreateDefaultTexture3D(4, 4, 16, kTexFormatAlpha8, DitherTexel);
            if (dither) {
                dither->SetFilterMode(kTexFilterNearest);
                s_IDs.ditherMask = dither->GetInstanceID();
            }
        }
        s_IDs.defaultCube = id(CreateDefaultCubemap(1, kTexFormatRGBA32, NeutralTexelCube));
        for (int dimension = kTexDimNone; dimension <= kTexDimAny; ++dimension)
            SetTexEnvDefaultTexture(dimension, GetDefaultTextureID(dimension));
    }
    BindDefaultTextureProperties();
}

void BindDefaultTextureProperties() {
    if (!IsGfxDevicePresent()) return;
    GfxDevice& device = GetGfxDevice();
    const struct {
        const char* name;
        int id;
    } bindings[] = {
        {"white", s_IDs.white},
        {"black", s_IDs.black},
        {"red", s_IDs.red},
        {"gray", s_IDs.grey},
        {"grey", s_IDs.grey},
        {"grayscaleRamp", s_IDs.greyRamp},
        {"greyscaleRamp", s_IDs.greyRamp},
        {"bump", s_IDs.flatNormal},
        {"lightmap", s_IDs.flatNormal},
        {"orvan_Lightmap", s_IDs.flatNormal},
        {"orvan_LightmapInd", s_IDs.flatNormal},
        {"orvan_LightmapThird", s_IDs.black},
        {"_DitherMaskLOD", s_IDs.ditherMask},
        {"orvan_RandomRotation16", s_IDs.randomRotation},
    };
    for (const auto& binding : bindings) BindTexture(device, binding.name, Resolve<Texture>(binding.id));
}

Texture2D* GetWhiteTexture() { return Resolve<Texture2D>(s_IDs.white); }
Texture2D* GetBlackTexture() { return Resolve<Texture2D>(s_IDs.black); }
Texture2D* GetLightAttenuationTexture() { return Resolve<Texture2D>(s_IDs.lightAttenuation); }
Texture2D* GetHaloFalloffTexture() { return Resolve<Texture2D>(s_IDs.haloFalloff); }
TextureID GetBlackTextureID() { return IDOf(s_IDs.black); }

TextureID GetDefaultTextureID(int dimension) {
    switch (dimension) {
        case kTexDim2D:
        case kTexDimAny: return IDOf(s_IDs.default2D);
        case kTexDim3D: return IDOf(s_IDs.default3D);
        case kTexDimCUBE: return IDOf(s_IDs.defaultCube);
        default: return TextureID();
    }
}
