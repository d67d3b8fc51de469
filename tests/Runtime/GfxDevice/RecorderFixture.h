#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"

// A recording device of the test's renderer type, installed as the
// process-wide device for the test.
class RecorderTest : public ::testing::Test {
protected:
    void UseRenderer(GfxDeviceRenderer renderer) {
        device.reset();
        device = std::make_unique<GfxDeviceRecorder>(renderer);
        SetGfxDevice(device.get());
    }
    void SetUp() override {
        ResetGraphicsCaps();
        UseRenderer(kGfxRendererOpenGLES20);
    }
    void TearDown() override {
        SetGfxDevice(nullptr);
        device.reset();
        ResetGraphicsCaps();
    }
    GfxDeviceRecorder& dev() { return *device; }

    std::unique_ptr<GfxDeviceRecorder> device;
};
