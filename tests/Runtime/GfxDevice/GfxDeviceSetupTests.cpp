#include <gtest/gtest.h>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"

namespace {

GfxDevice* MakeRecorder(GfxDeviceRenderer renderer) { return ORVAN_NEW(GfxDeviceRecorder, kMemGfxDevice, renderer); }
GfxDevice* MakeGLES20() { return MakeRecorder(kGfxRendererOpenGLES20); }
GfxDevice* MakeGLES30() { return MakeRecorder(kGfxRendererOpenGLES30); }
GfxDevice* MakeMetal() { return MakeRecorder(kGfxRendererMetal); }

class GfxDeviceSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGfxDeviceCreator(kGfxRendererOpenGLES20, &MakeGLES20);
        RegisterGfxDeviceCreator(kGfxRendererOpenGLES30, &MakeGLES30);
        RegisterGfxDeviceCreator(kGfxRendererMetal, &MakeMetal);
    }
    void TearDown() override {
        if (IsGfxDevicePresent()) DestroyGfxDevice(&GetGfxDevice());
        SetGfxDevice(nullptr);
        ClearGfxDeviceCreators();
        SetSelectedGraphicsAPI(0);
        SetGfxDeviceCommandLineFlags(false, false);
        SetGfxThreadingRequest(0);
    }
};

}  // namespace

TEST_F(GfxDeviceSetupTest, EachApiSelectionCreatesItsRealDeviceWithoutWorker) {
    const struct {
        int api;
        GfxDeviceRenderer renderer;
    } cases[] = {{2, kGfxRendererOpenGLES20}, {3, kGfxRendererOpenGLES30}, {4, kGfxRendererMetal}};
    for (const auto& c : cases) {
        SetSelectedGraphicsAPI(c.api);
        SetGfxThreadingRequest(1);  // reset by the initialisation: no worker is ever asked for
        ASSERT_TRUE(InitializeGfxDevice()) << c.api;
        ASSERT_TRUE(IsGfxDevicePresent());
        EXPECT_EQ(c.renderer, GetGfxDevice().GetRenderer()) << c.api;
        EXPECT_EQ(&GetGfxDevice(), &GetUnderlyingGfxDevice());
        EXPECT_EQ(0, GetGfxThreadingMode());
        EXPECT_EQ(0, GetGfxThreadingRequest());
        DestroyGfxDevice(&GetGfxDevice());
        SetGfxDevice(nullptr);
    }
}

TEST_F(GfxDeviceSetupTest, UnknownSelectionOrMissingCreatorGivesNoDevice) {
    SetSelectedGraphicsAPI(5);
    EXPECT_FALSE(InitializeGfxDevice());
    EXPECT_FALSE(IsGfxDevicePresent());

    EXPECT_EQ(nullptr, CreateRealGfxDevice(kGfxRendererNone));
    RegisterGfxDeviceCreator(kGfxRendererOpenGLES30, nullptr);
    SetSelectedGraphicsAPI(3);
    EXPECT_FALSE(InitializeGfxDevice());
    EXPECT_FALSE(IsGfxDevicePresent());
}
