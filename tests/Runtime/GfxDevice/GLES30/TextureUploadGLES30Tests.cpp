#include <gtest/gtest.h>

#include "GLES30TestSupport.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

using gles3test::RecordingES3Test;

namespace {

class UploadTest : public RecordingES3Test {
protected:
    // TexImage2D calls: (target, level, internal format, width, height, ...).
    std::vector<::gl::RecordingGL::Call> Levels() const { return gl->CallsOf("TexImage2D"); }
    std::vector<uint8_t> pixels = std::vector<uint8_t>(1 << 20, 0x7F);
};

}  // namespace

TEST_F(UploadTest, ConvertedFormatsWarnAndUploadTheirTarget) {
    struct Case {
        int colorSpace;
        GLenum internal;
    };
    for (const Case& c : {Case{0, GL_RGBA8}, Case{1, GL_SRGB8_ALPHA8}}) {
        gl->ClearLog();
        LogCapture capture;
        dev().UploadTexture2D(dev().CreateTextureID(), kTexDim2D, pixels.data(), 0, 4, 4, 5, 1, 0, 0, kTexUsageNone,
                              TextureColorSpace(c.colorSpace));
        EXPECT_EQ("WARNING: no native support for texture format 5, converting to 4!\n", capture.Output());
        ASSERT_EQ(1u, Levels().size());
        EXPECT_EQ(double(c.internal), Levels()[0].args[2]) << c.colorSpace;
        EXPECT_EQ(double(GL_RGBA), Levels()[0].args[6]);
    }
}

TEST_F(UploadTest, SkippedLevelsAreSteppedOver) {
    dev().UploadTexture2D(dev().CreateTextureID(), kTexDim2D, pixels.data(), 0, 256, 256, 4, 9, 0, 2, kTexUsageNone,
                          kTexColorSpaceGamma);
    const auto levels = Levels();
    ASSERT_EQ(7u, levels.size());
    EXPECT_EQ(0, levels[0].args[1]);
    EXPECT_EQ(64, levels[0].args[3]);
    EXPECT_EQ(1, levels[6].args[3]);
    const auto* maxLevel = gl->Last("TexParameteri");
    ASSERT_NE(nullptr, maxLevel);
    EXPECT_EQ(double(GL_TEXTURE_MAX_LEVEL), maxLevel->args[1]);
    EXPECT_EQ(6, maxLevel->args[2]);
}

TEST_F(UploadTest, UnsupportedCompressedFormatsAreDecompressedWithOneWarning) {
    struct Case {
        int format;
        const char* family;
    };
    for (const Case& c : {Case{12, "DXT"}, Case{48, "UNKNOWN"}}) {
        gl->ClearLog();
        LogCapture capture;
        dev().UploadTexture2D(dev().CreateTextureID(), kTexDim2D, pixels.data(), 0, 8, 8, c.format, 4, 0, 0,
                              kTexUsageNone, kTexColorSpaceGamma);
        EXPECT_EQ(std::string("WARNING: ") + c.family + " compressed texture format not supported, decompressing!\n",
                  capture.Output());
        const auto levels = Levels();
        ASSERT_EQ(4u, levels.size());
        for (const auto& level : levels) EXPECT_EQ(double(GL_RGBA8), level.args[2]);
        EXPECT_EQ(0, gl->Count("CompressedTexImage2D"));
        // Levels below 4 pixels are read at the decoder's rounded width.
        std::vector<double> rowLengths;
        for (const auto& call : gl->CallsOf("PixelStorei"))
            if (call.args[0] == GL_UNPACK_ROW_LENGTH && call.args[1] != 0) rowLengths.push_back(call.args[1]);
        EXPECT_EQ(std::vector<double>({8, 4, 4, 4}), rowLengths);
    }
}

TEST_F(UploadTest, NativeFormatsGoStraightToGL) {
    struct Case {
        int format;
        GLenum internal;
        GLenum glFormat;
    };
    // 14 is reported supported with the BGRA extension and takes the BGRA row.
    for (const Case& c : {Case{14, GL_BGRA_EXT, GL_BGRA_EXT}, Case{37, GL_BGRA_EXT, GL_BGRA_EXT},
                          Case{3, GL_RGB8, GL_RGB}}) {
        gl->ClearLog();
        LogCapture capture;
        dev().UploadTexture2D(dev().CreateTextureID(), kTexDim2D, pixels.data(), 0, 4, 4, c.format, 1, 0, 0,
                              kTexUsageNone, kTexColorSpaceGamma);
        EXPECT_EQ("", capture.Output()) << c.format;
        ASSERT_EQ(1u, Levels().size()) << c.format;
        EXPECT_EQ(double(c.internal), Levels()[0].args[2]) << c.format;
        EXPECT_EQ(double(c.glFormat), Levels()[0].args[6]) << c.format;
    }
    gl->ClearLog();
    dev().UploadTexture2D(dev().CreateTextureID(), kTexDim2D, pixels.data(), 0, 8, 8, 34, 1, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    ASSERT_EQ(1, gl->Count("CompressedTexImage2D"));
    EXPECT_EQ(double(GL_COMPRESSED_RGB8_ETC2), gl->Last("CompressedTexImage2D")->args[2]);
}

TEST_F(UploadTest, CompressedThreeDTexturesAreRefused) {
    LogCapture capture;
    dev().UploadTexture3D(dev().CreateTextureID(), pixels.data(), 0, 8, 8, 8, 30, 1, 0);
    EXPECT_EQ(std::vector<std::string>({"Compressed 3D textures are not supported!"}), capture.Messages());
    EXPECT_EQ(0, gl->Count("TexImage3D"));
    dev().UploadTexture3D(dev().CreateTextureID(), pixels.data(), 0, 4, 4, 4, 4, 1, 0);
    EXPECT_EQ(1, gl->Count("TexImage3D"));
}

TEST_F(UploadTest, CubeFacesUploadInOrder) {
    dev().UploadTextureCube(dev().CreateTextureID(), pixels.data(), 0, 64, 4, 4, 1, 0, kTexColorSpaceGamma);
    const auto levels = Levels();
    ASSERT_EQ(6u, levels.size());
    for (int face = 0; face < 6; ++face) EXPECT_EQ(double(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), levels[face].args[0]);
}

// A texture already bound on unit 0 while a draw left unit 1 active (the
// GUI text shader binds its glyphs on 0 and the clip texture on 1): the
// glyphs a later text adds must still reach the glyph texture, so every
// update of a texture works on unit 0 whatever unit the last draw used.
TEST_F(UploadTest, UpdatesOfATextureAlreadyOnUnitZeroMakeUnitZeroActive) {
    const TextureID glyphs = dev().CreateTextureID(), clip = dev().CreateTextureID();
    dev().UploadTexture2D(glyphs, kTexDim2D, pixels.data(), 0, 16, 16, kTexFormatAlpha8, 1, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    dev().UploadTexture2D(clip, kTexDim2D, pixels.data(), 0, 16, 16, kTexFormatAlpha8, 1, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    struct Case {
        const char* name;
        void (*update)(GfxDevice&, TextureID, const uint8_t*);
    };
    const Case cases[] = {
        {"TexSubImage2D",
         [](GfxDevice& d, TextureID t, const uint8_t* p) {
             d.UploadTextureSubData2D(t, p, 4, 0, 2, 2, 2, 2, kTexFormatAlpha8, kTexColorSpaceGamma);
         }},
        {"TexImage2D",
         [](GfxDevice& d, TextureID t, const uint8_t* p) {
             d.UploadTexture2D(t, kTexDim2D, p, 0, 16, 16, kTexFormatAlpha8, 1, 0, 0, kTexUsageNone,
                               kTexColorSpaceGamma);
         }},
        {"TexParameteri",
         [](GfxDevice& d, TextureID t, const uint8_t*) {
             d.SetTextureParams(t, kTexDim2D, kTexFilterBilinear, kTexWrapClamp, 1, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dev().SetTexture(kShaderFragment, 0, 0, glyphs, kTexDim2D, 0.f);
        dev().SetTexture(kShaderFragment, 1, 1, clip, kTexDim2D, 0.f);
        dev().ActivateTextureUnit(1);
        ASSERT_EQ(GLint(GL_TEXTURE1), gl->GetInteger(GL_ACTIVE_TEXTURE));
        gl->ClearLog();
        c.update(dev(), glyphs, pixels.data());
        EXPECT_GE(gl->Count(c.name), 1);
        EXPECT_EQ(GLint(GL_TEXTURE0), gl->GetInteger(GL_ACTIVE_TEXTURE));
    }
}
