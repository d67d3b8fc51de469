#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "tests/Runtime/GfxDevice/Metal/MetalTestSupport.h"

namespace {

// Two frames of render-texture and back-buffer clears and a draw, read back
// through the process-wide device.
std::vector<uint8_t> DrawFrames(TestMetalShell& shell) {
    GfxDevice& device = GetGfxDevice();
    std::vector<uint8_t> pixels(32 * 16 * 4);
    for (int frame = 1; frame <= 2; ++frame) {
        shell.newDrawable();
        // The shell starts a frame on the thread that owns the device.
        device.AcquireThreadOwnership();
        MetalStartFrame(&shell.colorRecord, &shell.depthRecord, frame);
        device.ReleaseThreadOwnership();
        device.BeginFrame();
        RenderSurfaceHandle rt = device.CreateRenderColorSurface(TextureID(9), 8, 8, 1, 0, kTexDim2D, kRTFormatARGB32, 0);
        device.SetRenderTargets(1, &rt, RenderSurfaceHandle(), 0, CubemapFace(0));
        const float red[4] = {1, 0, 0, 1};
        device.Clear(kGfxClearColor, red, 1.0f, 0);
        RenderSurfaceHandle back[1] = {device.GetBackBufferColorSurface()};
        device.SetRenderTargets(1, back, device.GetBackBufferDepthSurface(), 0, CubemapFace(0));
        const float color[4] = {0.2f * float(frame), 0.4f, 0.8f, 1.f};
        device.Clear(kGfxClearColor | kGfxClearDepth, color, 1.0f, 0);
        DynamicVBO& dynamic = device.GetDynamicVBO();
        void* vertices = nullptr;
        if (dynamic.GetChunk(0x1, 4, 0, kPrimitiveQuads, &vertices, nullptr)) {
            std::fill_n(static_cast<uint8_t*>(vertices), 48, uint8_t(0));
            dynamic.ReleaseChunk(4, 0);
            dynamic.DrawChunk(ChannelAssigns());
        }
        device.EndFrame();
        device.PresentFrame();
        device.CaptureScreenshot(0, 0, 32, 16, pixels.data());
        device.DestroyRenderSurface(rt);
    }
    return pixels;
}

TEST(ThreadedMetal, TheClientDrawsTheSameDrawablesAsTheDevice) {
    TestMetalShell shell;
    SetMetalShellServices(&shell);

    GfxDevice* direct = CreateGfxDeviceMetal();
    ASSERT_NE(direct, nullptr);
    SetGfxDevice(direct);
    const std::vector<uint8_t> expected = DrawFrames(shell);
    const uint64_t directDraws = GetMetalRenderPassContext().drawsRecorded;
    SetGfxDevice(nullptr);
    DestroyGfxDevice(direct);

    GfxDeviceClient* client = CreateGfxDeviceClientAround(CreateGfxDeviceMetal(), kGfxClientThreaded);
    ASSERT_NE(client, nullptr);
    SetGfxDevice(client);
    const std::vector<uint8_t> threaded = DrawFrames(shell);
    EXPECT_EQ(threaded, expected);
    EXPECT_EQ(GetMetalRenderPassContext().drawsRecorded, directDraws);
    EXPECT_EQ(GetMetalRenderPassContext().drawsRejected, 0u) << GetMetalRenderPassContext().firstRejections[0];
    SetGfxDevice(nullptr);
    ORVAN_DELETE(client, kMemGfxDevice);
    SetGfxThreadingMode(0);
    SetMetalShellServices(nullptr);

    // Frame 2's colour, bottom-left pixel first.
    EXPECT_EQ((std::vector<int>{expected[0], expected[1], expected[2]}), (std::vector<int>{102, 102, 204}));
}

}  // namespace
