#include <gtest/gtest.h>

#include <vector>

#include "GLESTestSupport.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/GLES20/TextureFormatsGLES20.h"

using glestest::RecordingDeviceTest;

namespace {

std::vector<uint8_t> MipChain(int format, int width, int height, int levels) {
    size_t size = 0;
    for (int i = 0; i < levels; ++i) {
        size += size_t(GetTextureLevelSizeGLES20(format, width, height));
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    return std::vector<uint8_t>(size, 0x5A);
}

// A decoder whose pixels are (1, 2, 3, 4): the swap shows as (4, 3, 2, 1).
void CountingDecoder(int, int width, int height, uint8_t* rgba) {
    for (int i = 0; i < width * height; ++i) {
        rgba[4 * i] = 1;
        rgba[4 * i + 1] = 2;
        rgba[4 * i + 2] = 3;
        rgba[4 * i + 3] = 4;
    }
}

class TextureUploadTest : public RecordingDeviceTest {
protected:
    // TexImage2D and CompressedTexImage2D calls as (level, width, internal format).
    struct Level {
        int level, width, format;
    };
    std::vector<Level> Levels() const {
        std::vector<Level> out;
        for (const auto& c : gl->calls()) {
            if (c.name == "TexImage2D") out.push_back({int(c.args[1]), int(c.args[3]), int(c.args[2])});
            if (c.name == "CompressedTexImage2D") out.push_back({int(c.args[1]), int(c.args[3]), int(c.args[2])});
        }
        return out;
    }
};

}  // namespace

TEST_F(TextureUploadTest, SkippedMipsStartTheChainAtLevelZero) {
    const TextureID id = dev().CreateTextureID();
    const std::vector<uint8_t> data = MipChain(4, 64, 64, 5);
    dev().UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 64, 64, 4, 5, 0, 2, kTexUsageNone,
                          kTexColorSpaceGamma);
    const auto levels = Levels();
    ASSERT_EQ(3u, levels.size());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, levels[size_t(i)].level);
        EXPECT_EQ(16 >> i, levels[size_t(i)].width);
    }
    // The highest level is the last one uploaded.
    const auto maxLevel = gl->Last("TexParameteri");
    ASSERT_NE(nullptr, maxLevel);
    EXPECT_EQ(GL_TEXTURE_MAX_LEVEL_APPLE, int(maxLevel->args[1]));
    EXPECT_EQ(2, int(maxLevel->args[2]));
    EXPECT_EQ("PixelStorei(" + std::to_string(GL_UNPACK_ALIGNMENT) + ", 1)", gl->Last("PixelStorei")->text);
    dev().DeleteTexture(id);
}

TEST_F(TextureUploadTest, LevelsAboveTheSizeLimitAreDropped) {
    GetGraphicsCaps().textureSizeLimit = 2048;
    const TextureID id = dev().CreateTextureID();
    const std::vector<uint8_t> data = MipChain(1, 4096, 16, 3);
    dev().UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 4096, 16, 1, 3, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    const auto levels = Levels();
    ASSERT_EQ(2u, levels.size());
    EXPECT_EQ(0, levels[0].level);
    EXPECT_EQ(2048, levels[0].width);
    dev().DeleteTexture(id);
}

TEST_F(TextureUploadTest, PVRTCIsDecompressedToRGBAWithOneWarning) {
    const TextureID id = dev().CreateTextureID();
    const std::vector<uint8_t> data = MipChain(33, 32, 32, 3);
    LogCapture capture;
    dev().UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 32, 32, 33, 3, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    const std::string warning = "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    const std::string out = capture.Output();
    ASSERT_NE(std::string::npos, out.find(warning));
    EXPECT_EQ(out.find(warning), out.rfind(warning));
    EXPECT_EQ(0, gl->Count("CompressedTexImage2D"));
    const auto levels = Levels();
    ASSERT_EQ(3u, levels.size());
    for (const auto& l : levels) EXPECT_EQ(GL_RGBA, l.format);
    for (const auto& c : gl->CallsOf("TexImage2D")) EXPECT_EQ(GL_UNSIGNED_BYTE, int(c.args[7]));
    EXPECT_EQ(3, services->decompressions);
    dev().DeleteTexture(id);
}

TEST_F(TextureUploadTest, SoftwareDXT5HasItsChannelsSwappedAndDXT1NotAndNativeDXTStaysCompressed) {
    services->decoder = &CountingDecoder;
    // Upload data is not logged: a recorder that keeps the first pixel.
    class Recorder : public gl::RecordingGL {
    public:
        void TexImage2D(GLenum, GLint, GLint, GLsizei w, GLsizei h, GLint, GLenum, GLenum, const void* pixels) override {
            if (pixels) first.assign(static_cast<const uint8_t*>(pixels), static_cast<const uint8_t*>(pixels) + 4);
            sizes.push_back(w * h);
        }
        std::vector<uint8_t> first;
        std::vector<int> sizes;
    };
    gl->Uninstall();
    Recorder rec;
    rec.Install();
    const TextureID id = dev().CreateTextureID();
    for (int format : {12, 10}) {
        const std::vector<uint8_t> data = MipChain(format, 8, 8, 1);
        LogCapture capture;
        dev().UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 8, 8, format, 1, 0, 0, kTexUsageNone,
                              kTexColorSpaceGamma);
        ASSERT_EQ(4u, rec.first.size());
        if (format == 12) {
            EXPECT_EQ((std::vector<uint8_t>{4, 3, 2, 1}), rec.first);
            EXPECT_NE(std::string::npos, capture.Output().find("swapping DXT channels\n"));
        } else {
            EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4}), rec.first);
            EXPECT_EQ(std::string::npos, capture.Output().find("swapping"));
        }
        EXPECT_NE(std::string::npos, capture.Output().find("WARNING: DXT texture format is not supported"));
    }
    dev().DeleteTexture(id);
    rec.Uninstall();
    gl->Install();

    Start(std::string(kDefaultExtensions) + " GL_EXT_texture_compression_s3tc");
    const TextureID native = dev().CreateTextureID();
    const std::vector<uint8_t> dxt = MipChain(12, 8, 8, 2);
    dev().UploadTexture2D(native, kTexDim2D, dxt.data(), int(dxt.size()), 8, 8, 12, 2, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    ASSERT_EQ(2, gl->Count("CompressedTexImage2D"));
    EXPECT_EQ(64, int(gl->CallsOf("CompressedTexImage2D")[0].args[6]));
    EXPECT_EQ(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, int(gl->CallsOf("CompressedTexImage2D")[0].args[2]));
    dev().DeleteTexture(native);
}

TEST_F(TextureUploadTest, FormatsWithoutNativeUploadAreConvertedToTheirFallback) {
    const TextureID id = dev().CreateTextureID();
    std::vector<uint8_t> bgr(4 * 4 * 3, 0x10);
    dev().UploadTexture2D(id, kTexDim2D, bgr.data(), int(bgr.size()), 4, 4, 8, 1, 0, 0, kTexUsageNone, kTexColorSpaceGamma);
    ASSERT_EQ(1u, Levels().size());
    EXPECT_EQ(GL_RGB, Levels()[0].format);
    dev().DeleteTexture(id);
}

TEST_F(TextureUploadTest, DeletingABoundTextureResetsItsUnitAndBadRequestsAreRefused) {
    const TextureID id = dev().CreateTextureID();
    const std::vector<uint8_t> data = MipChain(4, 4, 4, 1);
    dev().UploadTexture2D(id, kTexDim2D, data.data(), int(data.size()), 4, 4, 4, 1, 0, 0, kTexUsageNone, kTexColorSpaceGamma);
    dev().SetTexture(kShaderFragment, 3, 3, id, kTexDim2D, 0.f);
    const uint32_t name = dev().GetState().textures[3].texID;
    EXPECT_NE(0u, name);
    dev().DeleteTexture(id);
    EXPECT_EQ(0u, GetTextureIDMap().Get(id.m_ID));
    EXPECT_NE(name, dev().GetState().textures[3].texID);
    gl->ClearLog();
    dev().SetTexture(kShaderFragment, 3, 3, id, kTexDim2D, 0.f);
    EXPECT_EQ("BindTexture(" + std::to_string(GL_TEXTURE_2D) + ", 0)", gl->Last("BindTexture")->text);

    gl->ClearLog();
    const TextureID never = dev().CreateTextureID();
    dev().UploadTextureSubData2D(never, data.data(), int(data.size()), 0, 0, 0, 4, 4, 4, kTexColorSpaceGamma);
    EXPECT_TRUE(gl->calls().empty());

    LogCapture capture;
    dev().UploadTexture3D(never, data.data(), int(data.size()), 4, 4, 4, 4, 1, 0);
    dev().UploadTexture2D(never, kTexDimCUBE, data.data(), int(data.size()), 4, 4, 4, 1, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    const auto messages = capture.Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("3D textures are not supported by OpenGLES!", messages[0]);
    EXPECT_EQ("Incorrect texture dimension! (dimension = 4)", messages[1]);
}

TEST_F(TextureUploadTest, CubeFacesUploadEveryLevelOnTheirTargets) {
    const TextureID id = dev().CreateTextureID();
    const std::vector<uint8_t> face = MipChain(4, 8, 8, 2);
    std::vector<uint8_t> data;
    for (int f = 0; f < 6; ++f) data.insert(data.end(), face.begin(), face.end());
    dev().UploadTextureCube(id, data.data(), int(data.size()), int(face.size()), 8, 4, 2, 0, kTexColorSpaceGamma);
    const auto uploads = gl->CallsOf("TexImage2D");
    ASSERT_EQ(12u, uploads.size());
    EXPECT_EQ(GL_TEXTURE_CUBE_MAP_POSITIVE_X, int(uploads[0].args[0]));
    EXPECT_EQ(GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, int(uploads[11].args[0]));
    EXPECT_EQ(1, int(uploads[11].args[1]));
    EXPECT_EQ(size_t(data.size()), services->GetRegisteredGPUAllocation(uint64_t(id.m_ID)));
    dev().DeleteTexture(id);
    EXPECT_EQ(0u, services->GetRegisteredGPUAllocation(uint64_t(id.m_ID)));
}
