// Cube, volume and sparse textures.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/Texture3D.h"
#include "tests/Runtime/Graphics/TextureTestSupport.h"
#include "tests/Runtime/Player/SettingsTestSupport.h"

namespace {

using texturetest::TextureTest;

class TextureKindsTest : public TextureTest {
protected:
    ~TextureKindsTest() override {
        for (Object* object : m_Objects) DestroySingleObject(object);
    }
    template <class T>
    T* Make(int classID) {
        auto* object = static_cast<T*>(Object::CreateByClassID(classID));
        object->Reset();
        m_Objects.push_back(object);
        return object;
    }
    std::vector<Object*> m_Objects;
};

TEST_F(TextureKindsTest, CubemapInitChecksItsFaces) {
    auto* cube = Make<Cubemap>(kClassCubemap);
    DeviceLogCapture log;
    EXPECT_FALSE(cube->InitTexture(64, 32, kTexFormatRGBA32));
    EXPECT_EQ(log.Count("Cubemap faces must be square"), 1);
    EXPECT_FALSE(cube->InitTexture(48, 48, kTexFormatRGBA32));
    EXPECT_EQ(log.Count("Texture has non-power of two size"), 1);
    EXPECT_TRUE(cube->InitTexture(0, 0, kTexFormatRGBA32));
    EXPECT_TRUE(cube->InitTexture(8, 8, kTexFormatRGBA32, kTextureInitMipMaps, 1));
    EXPECT_EQ(cube->GetImageCount(), 6);
    EXPECT_EQ(cube->GetDimension(), kTexDimCUBE);
    EXPECT_EQ(cube->GetCompleteImageSize(), (64 + 16 + 4 + 1) * 4);
}

TEST_F(TextureKindsTest, CubemapUploadsSixFacesClampedAndWhole) {
    auto* cube = Make<Cubemap>(kClassCubemap);
    ASSERT_TRUE(cube->InitTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMaps));
    uint8_t* data = cube->GetRawImageData();
    for (int face = 0; face < 6; ++face)
        std::memset(data + face * cube->GetCompleteImageSize(), face * 40, 16 * 4);
    cube->SetWrapMode(kTexWrapRepeat);
    Texture::SetMasterTextureLimit(1, false);
    cube->Apply(true, false);
    Texture::SetMasterTextureLimit(0, false);

    const std::vector<std::string> uploads = device.Filter({"UploadTextureCube"});
    ASSERT_EQ(uploads.size(), 1u);
    // Data size, face size, side, format, all three levels, flags.
    EXPECT_NE(uploads[0].find(", 504, 84, 4, 4, 3, 1, 0)"), std::string::npos) << uploads[0];
    EXPECT_EQ(device.CountCalls("UploadTexture2D"), 0);
    EXPECT_EQ(cube->GetWrapMode(), kTexWrapClamp);
    EXPECT_TRUE(cube->IsUploaded());
    // Each face's levels come from that face alone.
    EXPECT_EQ(data[5 * cube->GetCompleteImageSize() + 64], 200);

    // A loaded cube of five faces is reported and stays off the device.
    cube->GetRawImageData()[0] = 9;
    const settingstest::Bytes bytes = settingstest::Write(*cube);
    auto* copy = Make<Cubemap>(kClassCubemap);
    settingstest::Read(*copy, bytes);
    EXPECT_EQ(copy->GetRawImageData()[0], 9);
    EXPECT_EQ(copy->GetSourceTextures().size(), 6u);

    auto* five = Make<Texture2D>(kClassTexture2D);
    ASSERT_TRUE(five->InitTexture(4, 4, kTexFormatRGBA32, 0, 5));
    auto* broken = Make<Cubemap>(kClassCubemap);
    settingstest::Bytes fiveFaces = settingstest::Write(*five);
    fiveFaces.resize(fiveFaces.size() + 4, 0);  // no source textures
    settingstest::Read(*broken, fiveFaces);
    ASSERT_EQ(broken->GetImageCount(), 5);
    device.ClearCalls();
    DeviceLogCapture log;
    broken->OnAfterLoad(kAfterLoadFromFile);
    EXPECT_EQ(log.Count("GetGLWidth() != GetGLHeight() || m_ImageCount != 6"), 1);
    EXPECT_EQ(device.CountCalls("UploadTextureCube"), 0);
    EXPECT_FALSE(broken->IsUploaded());
    broken->RebuildMipMap();  // no mip maps: nothing
    EXPECT_EQ(log.GetEntries().size(), 1u);
}

TEST_F(TextureKindsTest, Texture3DChecksAndSizes) {
    auto* volume = Make<Texture3D>(kClassTexture3D);
    struct Case {
        int w, h, d, format;
        const char* message;
    } refused[] = {
        {12, 16, 16, kTexFormatRGBA32, "Texture3D has non-power of two size"},
        {16, 16, 16, kTexFormatDXT1, "Invalid texture format for Texture3D"},
        {16, 16, 16, 0, "Invalid texture format for Texture3D"},
        {2048, 1, 1, kTexFormatAlpha8, "Texture3D has out of range width / height / depth"},
        {1, -2147483647 - 1, 1, kTexFormatAlpha8, "Texture3D has out of range width / height / depth"},
    };
    for (const Case& c : refused) {
        DeviceLogCapture log;
        EXPECT_FALSE(volume->InitTexture(c.w, c.h, c.d, c.format, false));
        EXPECT_EQ(log.Count(c.message), 1) << c.w << " " << c.format;
    }
    ASSERT_TRUE(volume->InitTexture(16, 16, 16, kTexFormatRGBA32, false));
    EXPECT_EQ(volume->GetDataSize(), 16384u);
    ASSERT_TRUE(volume->InitTexture(16, 16, 16, kTexFormatRGBA32, true));
    EXPECT_EQ(volume->GetDataSize(), 18724u);
    EXPECT_EQ(volume->CountMipmaps(), 5);
    EXPECT_FLOAT_EQ(volume->GetTexelSize().x, 1.f / 16.f);
    EXPECT_EQ(volume->GetImageData()[18724 + 3], 0xCD);

    // 1024^3 of 16 bytes does not fit the stored size: false, no message,
    // the texture as it was.
    DeviceLogCapture log;
    EXPECT_FALSE(volume->InitTexture(1024, 1024, 1024, kTexFormatFloatARGB128, false));
    EXPECT_TRUE(log.GetEntries().empty());
    EXPECT_EQ(volume->GetDataSize(), 18724u);
    EXPECT_EQ(Texture3D::CalculateDataSize(1024, 1024, 1024, kTexFormatFloatARGB128, 1), 1ull << 34);
}

TEST_F(TextureKindsTest, Texture3DUploadsOnlyWithVolumeSupportAndKeepsItsPixels) {
    auto* volume = Make<Texture3D>(kClassTexture3D);
    ASSERT_TRUE(volume->InitTexture(2, 2, 2, kTexFormatAlpha8, true));
    uint8_t* p = volume->GetImageData();
    const uint8_t slices[8] = {0, 10, 20, 30, 100, 110, 120, 130};
    std::memcpy(p, slices, 8);
    GetGraphicsCaps().has3DTextures = false;
    volume->Apply(true);
    EXPECT_EQ(device.CountCalls("UploadTexture3D"), 0);
    EXPECT_FALSE(volume->IsUploaded());
    // One level: the byte average of both reduced slices.
    EXPECT_EQ(p[8], (15 + 115) / 2);

    GetGraphicsCaps().has3DTextures = true;
    volume->Apply(false);
    EXPECT_EQ(device.CountCalls("UploadTexture3D"), 1);
    EXPECT_NE(volume->GetImageData(), nullptr);
    EXPECT_TRUE(volume->IsUploaded());
    volume->UnloadFromGfxDevice(false);
    EXPECT_EQ(device.CountCalls("DeleteTexture"), 1);

    // Round trip, and a stored block that does not match its size.
    const settingstest::Bytes bytes = settingstest::Write(*volume);
    auto* copy = Make<Texture3D>(kClassTexture3D);
    settingstest::Read(*copy, bytes);
    ASSERT_EQ(copy->GetDataSize(), 9u);
    EXPECT_EQ(copy->GetImageData()[8], p[8]);
    settingstest::Bytes bad = bytes;
    settingstest::PutInt32(bad, 4, 4);  // the name is empty: width follows its count
    DeviceLogCapture log;
    auto* broken = Make<Texture3D>(kClassTexture3D);
    settingstest::Read(*broken, bad);
    EXPECT_EQ(log.GetEntries().size(), 1u);
    EXPECT_EQ(broken->GetImageData(), nullptr);

    std::vector<uint8_t> out(4 * 4, 0);
    ImageReference image(2, 2, 8, kTexFormatRGBA32, out.data());
    EXPECT_TRUE(volume->ExtractImage(&image));
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[7], 10);
}

TEST_F(TextureKindsTest, SparseTextureAnswersItsDescription) {
    auto* sparse = Make<SparseTexture>(kClassSparseTexture);
    EXPECT_FALSE(sparse->HasMipMap());
    sparse->SetDescription(256, 128, 3, kTexFormatRGBA32);
    EXPECT_TRUE(sparse->HasMipMap());
    EXPECT_EQ(sparse->CountMipmaps(), 3);
    EXPECT_EQ(sparse->GetDataWidth(), 256);
    EXPECT_EQ(sparse->GetDimension(), kTexDim2D);
    std::vector<uint8_t> out(4);
    ImageReference image(1, 1, 4, kTexFormatRGBA32, out.data());
    EXPECT_FALSE(sparse->ExtractImage(&image));
    auto* copy = Make<SparseTexture>(kClassSparseTexture);
    settingstest::Read(*copy, settingstest::Write(*sparse));
    EXPECT_EQ(copy->CountMipmaps(), 3);
    EXPECT_EQ(copy->GetDataHeight(), 128);
}

}  // namespace
