#include <gtest/gtest.h>

#include <thread>

#include "RecorderFixture.h"
#include "Runtime/Core/Logging/DebugAssert.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/PluginRecords/NativePluginRegistry.h"

namespace {

GfxDeviceRecorder* s_PluginDevice = nullptr;
std::vector<int> s_PluginEvents;
void PluginA(int eventID) {
    s_PluginEvents.push_back(eventID);
    if (s_PluginDevice) s_PluginDevice->Record("PluginA", std::to_string(eventID));
}
void PluginB(int eventID) {
    s_PluginEvents.push_back(eventID);
    if (s_PluginDevice) s_PluginDevice->Record("PluginB", std::to_string(eventID));
}

Matrix4x4f Projection() {
    Matrix4x4f m;
    m.SetPerspective(60.f, 1.5f, 0.3f, 100.f);
    m[13] = 0.25f;  // a y translation, so that both flipped elements are non-zero
    return m;
}

}  // namespace

using GfxDeviceBaseTest = RecorderTest;

TEST_F(GfxDeviceBaseTest, InvertProjectionFlipsTheYRowOnceAndRestoresIt) {
    const Matrix4x4f p = Projection();
    dev().SetProjectionMatrix(p);
    const BuiltinShaderParamValues& values = dev().GetBuiltinParamValues();
    const struct {
        bool invert;
        float sign;
    } steps[] = {{true, -1.f}, {true, -1.f}, {false, 1.f}};
    for (const auto& s : steps) {
        dev().SetInvertProjectionMatrix(s.invert);
        const Matrix4x4f& builtin = values.GetMatrixParam(kShaderMatProj);
        EXPECT_EQ(s.sign * p[5], builtin[5]);
        EXPECT_EQ(s.sign * p[13], builtin[13]);
        EXPECT_EQ(p[0], builtin[0]);
        EXPECT_EQ(p[10], builtin[10]);
        EXPECT_EQ(s.sign, values.GetVectorParam(kShaderVecProjectionParams).x);
        EXPECT_EQ(s.invert, dev().GetInvertProjectionMatrix());
    }
}

TEST_F(GfxDeviceBaseTest, MetalConventionConvertsProjections) {
    UseRenderer(kGfxRendererMetal);
    EXPECT_FALSE(dev().UsesOpenGLTextureCoords());
    const Matrix4x4f p = Projection();
    dev().SetInvertProjectionMatrix(true);
    dev().SetProjectionMatrix(p);
    Matrix4x4f asSet, adjusted;
    dev().GetDeviceProjectionMatrix(asSet);
    dev().GetProjectionMatrix(adjusted);
    EXPECT_EQ(p[5], asSet[5]);
    for (int column = 0; column < 4; ++column) {
        EXPECT_EQ(-p[4 * column + 1], adjusted[4 * column + 1]) << column;
        EXPECT_FLOAT_EQ(p[4 * column + 2] * 0.5f + p[4 * column + 3] * 0.5f, adjusted[4 * column + 2]) << column;
    }
    Matrix4x4f untouched = p;
    CalculateDeviceProjectionMatrix(untouched, true, true);
    EXPECT_EQ(p[5], untouched[5]);
    EXPECT_EQ(p[10], untouched[10]);
}

TEST_F(GfxDeviceBaseTest, WorldMatrixTypeSplitsIntoNormalizationAndBackface) {
    Matrix4x4f m;
    m.SetIdentity();
    const struct {
        int type, normalization;
        bool backface;
    } cases[] = {{0, 0, false}, {5, 1, true}, {2, 2, false}, {7, 3, true}};
    for (const auto& c : cases) {
        dev().SetWorldMatrixAndType(m.GetPtr(), c.type);
        EXPECT_EQ(c.normalization, dev().GetNormalization()) << c.type;
        EXPECT_EQ(c.backface, dev().GetBackface()) << c.type;
    }
    EXPECT_EQ("SetNormalizationAndBackface(1, true)", dev().Filter({"SetNormalizationAndBackface"})[1]);
}

TEST_F(GfxDeviceBaseTest, RenderTargetSizeLimitAndIdentifiers) {
    EXPECT_EQ(128, GetGraphicsCaps().renderTargetSizeLimit);
    EXPECT_TRUE(dev().IsRenderTargetSizeSupported(128, 128));
    EXPECT_FALSE(dev().IsRenderTargetSizeSupported(129, 1));
    EXPECT_FALSE(dev().IsRenderTargetSizeSupported(1, 129));

    // IDs are never handed out twice, even after being freed.
    const TextureID first = dev().CreateTextureID();
    dev().FreeTextureID(first);
    const TextureID second = dev().CreateTextureID();
    EXPECT_GE(first.m_ID, 11);
    EXPECT_EQ(first.m_ID + 1, second.m_ID);
    const ComputeBufferID buffer = dev().CreateComputeBufferID();
    dev().FreeComputeBufferID(buffer);
    EXPECT_GE(buffer, 1);
    EXPECT_EQ(buffer + 1, dev().CreateComputeBufferID());

    EXPECT_EQ(0, dev().GetNativeTextureID(second));
    dev().RegisterNativeTexture(second, 77);
    dev().RegisterNativeTexture(second, 78);
    EXPECT_EQ(78, dev().GetNativeTextureID(second));
    EXPECT_EQ(intptr_t(second.m_ID), dev().GetNativeTexturePointer(second));
}

TEST_F(GfxDeviceBaseTest, PluginEventsInvalidateAroundEachCallback) {
    ClearNativePlugins();
    RegisterNativePlugin("a", &PluginA);
    RegisterNativePlugin("no callback", nullptr);
    RegisterNativePlugin("b", &PluginB);
    s_PluginDevice = &dev();
    s_PluginEvents.clear();

    SetGfxDevice(nullptr);
    dev().IssuePluginEvent(3);
    EXPECT_TRUE(s_PluginEvents.empty());
    EXPECT_EQ(0, dev().CountCalls("InvalidateState"));

    SetGfxDevice(device.get());
    dev().IssuePluginEvent(7);
    const std::vector<std::string> expected = {"InvalidateState()", "PluginA(7)", "InvalidateState()",
                                               "InvalidateState()", "PluginB(7)", "InvalidateState()"};
    EXPECT_EQ(expected, dev().Filter({"InvalidateState", "PluginA", "PluginB"}));
    s_PluginDevice = nullptr;
    ClearNativePlugins();
}

TEST_F(GfxDeviceBaseTest, RecordingAndMainThreadShadersAreRefusedWithTheirMessages) {
    DeviceLogCapture log;
    dev().RecordSetBlendState(nullptr, ShaderFloatRef(), nullptr);
    dev().RecordSetMaterial({}, {}, {}, {}, {}, nullptr);
    dev().RecordSetColor({}, nullptr);
    dev().RecordEnableFog(1, {}, {}, {}, {}, nullptr);
    EXPECT_EQ(4, log.Count("GfxDevice does not support recording"));

    GpuProgram* programs[kShaderTypeCount] = {};
    static_cast<GfxDevice&>(dev()).SetShadersMainThread(programs, nullptr);
    EXPECT_EQ(1, log.Count("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead"));
    EXPECT_EQ(0, dev().CountCalls("SetShadersThreadable"));
}

TEST_F(GfxDeviceBaseTest, BufferListLinksAtTheHeadAndUnlinksOnDelete) {
    VBO* a = dev().CreateVBO();
    VBO* b = dev().CreateVBO();
    EXPECT_EQ(2, dev().GetRegisteredVBOCount());
    dev().RegisterVBO(a);  // moves it to the head, still once in the list
    dev().RegisterVBO(a);
    EXPECT_EQ(2, dev().GetRegisteredVBOCount());
    dev().MarkAllVBOsLost();
    EXPECT_EQ(2, dev().CountCalls("VBO::MarkBuffersLost"));
    dev().RecreateAllVBOs();
    EXPECT_EQ(1, dev().CountCalls("DynamicVBO::Recreate"));
    dev().DeleteVBO(a);
    EXPECT_EQ(1, dev().GetRegisteredVBOCount());
    dev().DeleteVBO(b);
    EXPECT_EQ(0, dev().GetRegisteredVBOCount());
}

TEST_F(GfxDeviceBaseTest, ResolvedTextureBindingReachesTheExecutingDevice) {
    TexEnvData data;
    data.textureID = TextureID(42);
    data.mipBias = 0.5f;
    data.flags = TexEnvData::MakeFlags(kTexDimCUBE, 3, true);
    data.matrix.SetIdentity();
    ApplyTexEnvData(2, 1, data);
    ApplyTexEnvData(9, 1, data);  // no texture transform above unit 7
    EXPECT_EQ((std::vector<std::string>{"SetTexture(2, 2, 1, tex42, 4, 0.5)",
                                        "SetTexture(2, 9, 1, tex42, 4, 0.5)"}),
              dev().Filter({"SetTexture"}));
    ASSERT_EQ(1, dev().CountCalls("SetTextureTransform"));
    EXPECT_EQ(0u, dev().Filter({"SetTextureTransform"})[0].find("SetTextureTransform(2, 4, 3, true"));
}

#if ORVAN_DEBUG_ASSERTS
// The process-wide device is set on the main thread only.
TEST(GfxDeviceDeathTest, SettingTheDeviceOffTheMainThreadAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Thread::SetMainThread();
    EXPECT_DEATH(std::thread([] { SetGfxDevice(nullptr); }).join(), "");
}
#endif
