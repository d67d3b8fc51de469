// The built-in textures: their texels and the device properties they bind.
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/TexEnv.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture3D.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"

namespace {

using texturetest::TextureTest;

class BuiltinTextureTest : public TextureTest {
protected:
    // Made again under the caps the test sets (the set lives for the process).
    void Rebuild() {
        if (Texture2D* white = GetWhiteTexture()) DestroySingleObject(white);
        CreateDefaultTextures();
    }
    const Tintwork::TexEnv& Property(const char* name) {
        int index = -1;
        EXPECT_TRUE(GetBuiltinTexEnvParamIndex(name, index)) << name;
        return device.GetBuiltinParamValues().GetTexEnvParam(index);
    }
    Vector4f Vector(const char* name) {
        int index = -1;
        EXPECT_TRUE(GetBuiltinVectorParamIndex(name, index)) << name;
        return device.GetBuiltinParamValues().GetVectorParam(index);
    }
};

TEST_F(BuiltinTextureTest, TexelsOfTheLookups) {
    GetGraphicsCaps().supportsTextureFormat[kTexFormatLuminanceAlpha16] = false;
    GetGraphicsCaps().has3DTextures = false;
    Rebuild();

    Texture2D* halo = GetHaloFalloffTexture();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(halo->GetRawImageData()[32 * 64 + 32], 255);
    EXPECT_EQ(halo->GetRawImageData()[0], 0);
    EXPECT_EQ(halo->GetWrapMode(), kTexWrapClamp);
    EXPECT_EQ(halo->GetHideFlags(), 13);

    Texture2D* attenuation = GetLightAttenuationTexture();
    ASSERT_EQ(attenuation->GetTextureFormat(), kTexFormatAlpha8);
    const uint8_t* a = attenuation->GetRawImageData();
    EXPECT_EQ(a[0], 255);
    EXPECT_EQ(a[1023], 0);
    EXPECT_EQ(a[512], uint8_t(int(255.f / (1.f + 25.f * 0.5f) + 0.5f)));
    // The fade applies from s = 0.64 on.
    EXPECT_FLOAT_EQ(BuiltinLightAttenuation(0.6f), 1.f / 16.f);
    EXPECT_FLOAT_EQ(BuiltinLightAttenuation(0.82f), 0.5f / 21.5f);
    EXPECT_EQ(BuiltinLightAttenuation(1.5f), 0.f);

    // Without volume textures there is no dither mask and no default volume.
    EXPECT_FALSE(Property("_DitherMaskLOD").boundTextureID.IsValid());
    EXPECT_FALSE(GetDefaultTextureID(kTexDim3D).IsValid());
    EXPECT_EQ(GetDefaultTextureID(kTexDim2D).m_ID, GetDefaultTextureID(kTexDimAny).m_ID);
    EXPECT_TRUE(GetDefaultTextureID(kTexDimCUBE).IsValid());
    EXPECT_FALSE(GetDefaultTextureID(1).IsValid());

    const Vector4f texel = Vector("white_TexelSize");
    EXPECT_FLOAT_EQ(texel.x, 0.25f);
    EXPECT_FLOAT_EQ(texel.y, 0.25f);
    EXPECT_FLOAT_EQ(texel.z, 4.f);
    EXPECT_FLOAT_EQ(texel.w, 4.f);
    EXPECT_EQ(Property("white").boundTextureID.m_ID, GetWhiteTexture()->GetTextureID().m_ID);
    EXPECT_EQ(Property("orvan_LightmapThird").boundTextureID.m_ID, GetBlackTextureID().m_ID);
    EXPECT_EQ(GetBlackTexture()->GetRawImageData()[3], 0);
}

TEST_F(BuiltinTextureTest, SixteenBitAttenuationAndVolumes) {
    GetGraphicsCaps().has3DTextures = true;
    Rebuild();
    Texture2D* attenuation = GetLightAttenuationTexture();
    ASSERT_EQ(attenuation->GetTextureFormat(), kTexFormatLuminanceAlpha16);
    const auto* a = reinterpret_cast<const uint16_t*>(attenuation->GetRawImageData());
    EXPECT_EQ(a[0], 65535);
    EXPECT_EQ(a[1023], 7);  // still above zero in 16 bits

    const Tintwork::TexEnv& dither = Property("_DitherMaskLOD");
    ASSERT_TRUE(dither.boundTextureID.IsValid());
    EXPECT_EQ(dither.dimension, kTexDim3D);
    EXPECT_TRUE(GetDefaultTextureID(kTexDim3D).IsValid());
    EXPECT_EQ(device.CountCalls("UploadTexture3D"), 2);
    EXPECT_FLOAT_EQ(Vector("_DitherMaskLOD_TexelSize").z, 4.f);
}

TEST_F(BuiltinTextureTest, RotationsAndDitherSlices) {
    GetGraphicsCaps().has3DTextures = true;
    Rebuild();
    std::vector<Object*> found;
    Object::FindAllDerivedObjects(kClassTexture2D, &found, false);
    const uint8_t* rotations = nullptr;
    for (Object* object : found) {
        auto* texture = static_cast<Texture2D*>(object);
        if (texture->GetDataWidth() == 16 && texture->GetHideFlags() == 13 && texture->GetRawImageData() &&
            texture->GetRawImageData()[0] != 128)
            rotations = texture->GetRawImageData();
    }
    ASSERT_NE(rotations, nullptr);
    EXPECT_EQ(rotations[0], 17);
    EXPECT_EQ(rotations[1], 192);
    EXPECT_EQ(rotations[2], 63);
    EXPECT_EQ(rotations[3], 17);

    found.clear();
    Object::FindAllDerivedObjects(kClassTexture3D, &found, false);
    const Texture3D* mask = nullptr;
    for (Object* object : found)
        if (static_cast<Texture3D*>(object)->GetDepth() == 16) mask = static_cast<Texture3D*>(object);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetFilterMode(), kTexFilterNearest);
    const uint8_t* texels = const_cast<Texture3D*>(mask)->GetImageData();
    for (int slice = 0; slice < 16; ++slice) {
        int set = 0;
        for (int i = 0; i < 16; ++i) set += texels[slice * 16 + i] == 255;
        EXPECT_EQ(set, slice < 8 ? slice : slice + 1) << slice;
    }

    float d0, d1, d2;
    CubeTexelDirection(0, 0, 0, 2, d0, d1, d2);
    EXPECT_EQ(Vector3f(d0, d1, d2), Vector3f(1.f, 1.f, 1.f));
    CubeTexelDirection(3, 1, 0, 2, d0, d1, d2);
    EXPECT_EQ(Vector3f(d0, d1, d2), Vector3f(0.f, -1.f, 1.f));
    EXPECT_EQ(TexelByte(-0.5f), 0);
    EXPECT_EQ(TexelByte(1.5f), 255);
    EXPECT_EQ(TexelByte(0.5f), 128);
}

}  // namespace
