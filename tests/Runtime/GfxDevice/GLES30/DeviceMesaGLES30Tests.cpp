#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GLES30TestSupport.h"
#include "Platform/GL/GLDispatch.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinning.h"

using gles3test::MesaES3Test;
using glestest::RGBA;
using glestest::SetOpaqueState;
using glestest::SetPixelProjection;

TEST_F(MesaES3Test, BannerLimitsAndAClearReadBack) {
    ORVAN_REQUIRE_ES3_DEVICE();
    EXPECT_NE(std::string::npos, creationOutput.find("Creating OpenGL ES 3.0 graphics device\n"));
    EXPECT_EQ(11, GetGraphicsCaps().maxVertexAttribs);
    EXPECT_EQ(kGfxRendererOpenGLES30, dev().GetRenderer());
    dev().BeginFrame();
    const float magenta[4] = {1.f, 0.f, 1.f, 1.f};
    dev().Clear(kGfxClearAll, magenta, 1.f, 0);
    EXPECT_EQ(RGBA(255, 0, 255, 255), Pixel(kSize / 2, kSize / 2));
    EXPECT_EQ(RGBA(255, 0, 255, 255), Pixel(kSize - 1, 0));
    dev().EndFrame();
    EXPECT_EQ(GLenum(GL_NO_ERROR), ::gl::GL().GetError());
}

TEST_F(MesaES3Test, FixedFunctionQuadsDrawIntoARenderTexture) {
    ORVAN_REQUIRE_ES3_DEVICE();
    const TextureID id = dev().CreateTextureID();
    RenderSurfaceHandle color = dev().CreateRenderColorSurface(id, kSize, kSize, 1, 1, kTexDim2D, 0, 0);
    RenderSurfaceHandle depth = dev().CreateRenderDepthSurface(TextureID(), kSize, kSize, 1, kTexDim2D, kDepthFormat24, 0);
    dev().SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    dev().SetViewport(RectInt{0, 0, kSize, kSize});
    const float black[4] = {0.f, 0.f, 0.f, 1.f};
    dev().Clear(kGfxClearAll, black, 1.f, 0);
    SetPixelProjection(dev(), kSize);
    SetOpaqueState(dev());
    // No texture stages: creating the target bound its texture on unit 0.
    TextureCombinersHandle noStages = dev().CreateTextureCombiners(0, nullptr, nullptr);
    dev().SetTextureCombiners(noStages, nullptr);
    const float red[4] = {1.f, 0.f, 0.f, 1.f};
    dev().SetColor(red);
    dev().ImmediateBegin(kPrimitiveQuads);
    dev().ImmediateVertex(0.f, 0.f, 0.f);
    dev().ImmediateVertex(0.f, 32.f, 0.f);
    dev().ImmediateVertex(32.f, 32.f, 0.f);
    dev().ImmediateVertex(32.f, 0.f, 0.f);
    dev().ImmediateEnd();
    EXPECT_EQ(RGBA(255, 0, 0, 255), Pixel(10, 10));
    EXPECT_EQ(RGBA(0, 0, 0, 255), Pixel(50, 50));
    EXPECT_EQ(1u, dev().GetFixedFunctionProgramCount());
    EXPECT_EQ(GLenum(GL_NO_ERROR), ::gl::GL().GetError());
    dev().DeleteTextureCombiners(noStages);
    const RenderSurfaceHandle backColor = dev().GetBackBufferColorSurface();
    dev().SetRenderTargets(1, &backColor, dev().GetBackBufferDepthSurface(), 0, kCubeFaceUnknown);
    dev().DestroyRenderSurface(color);
    dev().DestroyRenderSurface(depth);
}

TEST_F(MesaES3Test, AVolumeTargetClearsItsFirstSlice) {
    ORVAN_REQUIRE_ES3_DEVICE();
    ASSERT_TRUE(GetGraphicsCaps().hasVolumeRenderTargets);
    const TextureID id = dev().CreateTextureID();
    RenderSurfaceHandle color = dev().CreateRenderColorSurface(id, 8, 8, 1, 4, kTexDim3D, 0, 0);
    ASSERT_TRUE(color.IsValid());
    EXPECT_EQ(kTexDim3D, color.object->dimension);
    RenderSurfaceHandle depth = dev().CreateRenderDepthSurface(TextureID(), 8, 8, 1, kTexDim3D, kDepthFormat24, 0);
    ASSERT_TRUE(depth.IsValid());
    dev().SetRenderTargets(1, &color, depth, 0, kCubeFaceUnknown);
    dev().SetViewport(RectInt{0, 0, 8, 8});
    const float green[4] = {0.f, 1.f, 0.f, 1.f};
    dev().Clear(kGfxClearAll, green, 1.f, 0);
    EXPECT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), ::gl::GL().CheckFramebufferStatus(GL_FRAMEBUFFER));
    uint8_t rgba[4] = {};
    ::gl::GL().ReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    EXPECT_EQ(RGBA(0, 255, 0, 255), RGBA(rgba[0], rgba[1], rgba[2], rgba[3]));
    EXPECT_EQ(GLenum(GL_NO_ERROR), ::gl::GL().GetError());
    const RenderSurfaceHandle backColor = dev().GetBackBufferColorSurface();
    dev().SetRenderTargets(1, &backColor, dev().GetBackBufferDepthSurface(), 0, kCubeFaceUnknown);
    dev().DestroyRenderSurface(color);
    dev().DestroyRenderSurface(depth);
}

TEST_F(MesaES3Test, MultisampledTargetsAreCappedAndResolvedForScreenshots) {
    ORVAN_REQUIRE_ES3_DEVICE();
    const int maxSamples = GetGraphicsCaps().maxSamples;
    ASSERT_GE(maxSamples, 2);
    RenderSurfaceHandle color = dev().CreateRenderColorSurface(dev().CreateTextureID(), 16, 16, 16, 1, kTexDim2D, 0, 0);
    EXPECT_EQ(std::min(16, maxSamples), color.object->samples);
    EXPECT_EQ(kSurfaceRenderBuffer, ToSurfaceGLES30(color.object)->kind);
    RenderSurfaceHandle none;
    dev().SetRenderTargets(1, &color, none, 0, kCubeFaceUnknown);
    dev().SetViewport(RectInt{0, 0, 16, 16});
    const float green[4] = {0.f, 1.f, 0.f, 1.f};
    dev().Clear(kGfxClearColor, green, 1.f, 0);
    EXPECT_EQ(RGBA(0, 255, 0, 255), Pixel(3, 3));
    EXPECT_EQ(GLenum(GL_NO_ERROR), ::gl::GL().GetError());
    const RenderSurfaceHandle backColor = dev().GetBackBufferColorSurface();
    dev().SetRenderTargets(1, &backColor, dev().GetBackBufferDepthSurface(), 0, kCubeFaceUnknown);
    dev().DestroyRenderSurface(color);
}

TEST_F(MesaES3Test, BGRATexturesUploadThroughTheBGRARow) {
    ORVAN_REQUIRE_ES3_DEVICE();
    ASSERT_TRUE(GetGraphicsCaps().supportsTextureFormat[14]);
    const uint8_t pixels[16] = {};
    dev().UploadTexture2D(dev().CreateTextureID(), kTexDim2D, pixels, 16, 2, 2, 14, 1, 0, 0, kTexUsageNone,
                          kTexColorSpaceGamma);
    EXPECT_EQ(GLenum(GL_NO_ERROR), ::gl::GL().GetError());
}

TEST_F(MesaES3Test, TransformFeedbackSkinsIntoTheDestinationBuffer) {
    ORVAN_REQUIRE_ES3_DEVICE();
    VBO* destination = dev().CreateVBO();
    float zero[3] = {};
    VertexUploadData data;
    data.m_Data = reinterpret_cast<uint8_t*>(zero);
    data.m_VertexCount = 1;
    data.m_Streams[0].channelMask = 1;
    data.m_Streams[0].stride = 12;
    data.m_Channels[0].dimension = 3;
    destination->UpdateVertexData(data);

    GPUSkinningInfo* info = dev().CreateGPUSkinningInfo();
    ASSERT_NE(nullptr, info);
    info->SetVertexCount(1);
    info->SetChannelMap(1);
    info->SetStride(12);
    info->SetBonesPerVertex(2);
    info->SetDestVBO(destination);
    const float vertex[3] = {1.f, 0.f, 0.f};
    // Bone 16 of 17: the palette rounds to 24 bones and holds the 17 given.
    struct {
        float weights[2];
        int32_t indices[2];
    } bones = {{0.5f, 0.5f}, {0, 16}};
    dev().UpdateSkinSourceData(info, vertex, reinterpret_cast<const BoneInfluence4*>(&bones), true);
    std::vector<Matrix4x4f> poses(17);
    for (Matrix4x4f& pose : poses) pose.SetIdentity();
    poses[16][13] = 2.f;  // a translation by (0, 2, 0)
    dev().UpdateSkinBonePoses(info, 17, poses.data());
    EXPECT_EQ(24, static_cast<TransformFeedbackSkinningInfo*>(info)->GetBoneCount());
    dev().SkinOnGPU(info, true);

    const GLuint name = static_cast<GLES3VBO*>(destination)->GetCurrentStreamBuffer(0)->GetName();
    ::gl::Dispatch& gl = ::gl::GL();
    gl.BindBuffer(GL_ARRAY_BUFFER, name);
    const void* mapped = gl.MapBufferRange(GL_ARRAY_BUFFER, 0, 12, GL_MAP_READ_BIT);
    ASSERT_NE(nullptr, mapped);
    float out[3];
    std::memcpy(out, mapped, sizeof(out));
    gl.UnmapBuffer(GL_ARRAY_BUFFER);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    EXPECT_FLOAT_EQ(1.f, out[0]);
    EXPECT_FLOAT_EQ(1.f, out[1]);
    EXPECT_FLOAT_EQ(0.f, out[2]);
    EXPECT_EQ(GLenum(GL_NO_ERROR), gl.GetError());
    dev().DeleteGPUSkinningInfo(info);
    dev().DeleteVBO(destination);
}
