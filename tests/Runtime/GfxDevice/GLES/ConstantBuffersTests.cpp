#include <gtest/gtest.h>

#include "GLESTestSupport.h"
#include "Platform/GL/RecordingGL.h"
#include "Runtime/GfxDevice/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevice/GLES/GLES30Formats.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

namespace {

class ConstantBuffersTest : public ::testing::Test {
protected:
    void SetUp() override {
        services = std::make_unique<glestest::TestServices>(temp.path());
        SetGLESServices(services.get());
        rec.es3Core = true;
        rec.Install();
        LoadGLES30EntryPoints();
    }
    void TearDown() override {
        buffers.Clear();
        LoadGLES20EntryPoints();
        rec.Uninstall();
        SetGLESServices(nullptr);
    }
    glestest::TempFolder temp;
    std::unique_ptr<glestest::TestServices> services;
    gl::RecordingGL rec;
    ConstantBuffersGLES buffers;
};

}  // namespace

TEST_F(ConstantBuffersTest, OneBufferPerNameAndSize) {
    buffers.SetCBInfo(7, 64);
    buffers.SetCBInfo(7, 64);
    EXPECT_EQ(1u, buffers.GetBufferCount());
    buffers.SetCBInfo(7, 128);
    EXPECT_EQ(2u, buffers.GetBufferCount());
    EXPECT_EQ(1, buffers.FindAndBind(7, 3, 128));
    EXPECT_EQ(-1, buffers.FindAndBind(8, 3, 64));
    EXPECT_EQ(64u + 128u, services->GetRegisteredGPUBytes());
    buffers.Clear();
    EXPECT_EQ(0u, buffers.GetBufferCount());
    EXPECT_EQ(0u, services->GetRegisteredGPUBytes());
    EXPECT_EQ(2, rec.Count("DeleteBuffers"));
}

TEST_F(ConstantBuffersTest, UploadsOnlyDirtyShadowsAndBindsOnlyRequestedOnes) {
    buffers.SetCBInfo(1, 32);
    buffers.SetCBInfo(2, 16);
    ASSERT_EQ(0, buffers.FindAndBind(1, 0, 32));
    rec.ClearLog();
    buffers.Update();
    // Both are dirty at first; only the first has a binding point.
    EXPECT_EQ(2, rec.Count("BufferData"));
    EXPECT_EQ(1, rec.Count("BindBufferBase"));
    rec.ClearLog();
    const float same[4] = {0.f, 0.f, 0.f, 0.f};
    buffers.SetConstant(0, 0, same, 16);
    buffers.Update();
    EXPECT_EQ(0, rec.Count("BufferData"));
    EXPECT_EQ(0, rec.Count("BindBufferBase")) << "already at its binding point";
    const float value = 1.5f;
    buffers.SetConstant(0, 16, &value, 4);
    buffers.Update();
    EXPECT_EQ(1, rec.Count("BufferData"));
    buffers.ResetBinds();
    EXPECT_EQ(-1, buffers.GetBuffer(0).bindIndex);
}

TEST(GLES30Formats, TablesOfTheES3Device) {
    EXPECT_EQ(uint32_t(GL_RGBA8), GetGLES30RenderTextureFormat(0));
    EXPECT_EQ(0u, GetGLES30RenderTextureFormat(1));
    EXPECT_EQ(uint32_t(GL_R11F_G11F_B10F), GetGLES30RenderTextureFormat(9));
    EXPECT_EQ(uint32_t(GL_RGBA8), GetGLES30RenderTextureFormat(25));
    EXPECT_EQ(uint32_t(GL_DEPTH_COMPONENT24), GetGLES30DepthFormat(2));
    EXPECT_EQ(uint32_t(GL_STENCIL_INDEX8), GetGLES30StencilFormat(0));
    EXPECT_EQ(uint32_t(GL_DEPTH24_STENCIL8), GetGLES30StencilFormat(1));
    EXPECT_EQ(0u, GetGLES30StencilFormat(3));
    EXPECT_EQ(uint64_t(GL_UNSIGNED_INT_24_8) << 32 | GL_DEPTH_STENCIL, GetGLES30FormatAndType(GL_DEPTH24_STENCIL8));
    EXPECT_EQ(uint64_t(GL_HALF_FLOAT) << 32 | GL_RG, GetGLES30FormatAndType(GL_RG16F));
    EXPECT_EQ(uint64_t(GL_UNSIGNED_SHORT) << 32 | GL_RGBA_INTEGER, GetGLES30FormatAndType(GL_RGBA16UI));
    EXPECT_EQ(0u, GetGLES30FormatAndType(GL_RGBA));
}
