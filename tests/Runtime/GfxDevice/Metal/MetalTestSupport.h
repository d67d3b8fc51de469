#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalShellServices.h"

// A shell of one display (32 x 16 unless said): its drawable and depth
// textures, and the calls the device makes of it.
class TestMetalShell : public IMetalShellServices {
public:
    explicit TestMetalShell(int w = 32, int h = 16) : width(w), height(h) {
        device = std::make_shared<metal::Device>();
        queue = device->newCommandQueue();
        newDrawable();
        depth = device->newTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatDepth32Float, width, height, false));
        depthRecord.texture = depth;
        depthRecord.width = width;
        depthRecord.height = height;
    }
    void newDrawable() {
        drawable = device->newTexture(
            metal::TextureDescriptor::Texture2D(metal::kPixelFormatBGRA8Unorm, width, height, false));
        colorRecord.texture = drawable;
        colorRecord.width = width;
        colorRecord.height = height;
        colorRecord.colorSurface = true;
    }
    void InitRenderingAndGetScreenSize(int& w, int& h) override {
        w = width;
        h = height;
    }
    metal::DevicePtr GetMetalDevice() override { return withoutDevice ? nullptr : device; }
    metal::CommandQueuePtr GetMetalCommandQueue() override { return queue; }
    void RequestStartFrameRendering() override {
        ++drawableRequests;
        MetalSetBackBufferSurfaces(&colorRecord, &depthRecord);
    }
    void NotifyFramePresent(const GfxDeviceStats&) override { ++presents; }

    int width, height;
    metal::DevicePtr device;
    metal::CommandQueuePtr queue;
    metal::TexturePtr drawable, depth;
    RenderSurfaceMetal colorRecord, depthRecord;
    int drawableRequests = 0, presents = 0;
    bool withoutDevice = false;
};

// The device made as the player makes it, set as the process device.
class MetalDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMetalShellServices(&shell);
        device = static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
        ASSERT_NE(device, nullptr);
        SetGfxDevice(device);
    }
    void TearDown() override {
        if (device) {
            SetGfxDevice(nullptr);
            DestroyGfxDevice(device);
        }
        SetMetalShellServices(nullptr);
    }
    void StartFrame(int frame) {
        MetalStartFrame(&shell.colorRecord, &shell.depthRecord, frame);
        device->BeginFrame();
    }
    MetalRenderPassContext& Context() { return GetMetalRenderPassContext(); }
    // The drawable's texel at (x, y), rows from the top, as RGBA.
    static std::array<int, 4> Texel(const metal::Texture& t, int x, int y) {
        const uint8_t* p = &t.bytes()[size_t(y) * t.bytesPerRow() + size_t(x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }

    TestMetalShell shell;
    GfxDeviceMetal* device = nullptr;
};
