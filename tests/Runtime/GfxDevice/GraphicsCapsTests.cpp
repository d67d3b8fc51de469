#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"

namespace {

GraphicsCaps PrePassCapable() {
    GraphicsCaps caps;
    caps.shaderModelLevel = 30;
    caps.supportsRenderTextures = true;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    caps.supportsRenderTextureStencil = true;
    caps.supportsStencilInDepthTextures = true;
    return caps;
}

TEST(GraphicsCaps, PrePassNeedsTheFeaturesAndEnoughOrUnknownMemory) {
    const struct {
        int memoryMB;
        bool prePass;
    } memory[] = {{449, false}, {450, true}, {0, true}, {4096, true}};
    for (const auto& c : memory) {
        GraphicsCaps caps = PrePassCapable();
        ComputePrePassSupport(caps, c.memoryMB);
        EXPECT_EQ(c.prePass, caps.hasPrePassRenderLoop) << c.memoryMB << " MB";
    }
    void (*drop[])(GraphicsCaps&) = {
        [](GraphicsCaps& c) { c.shaderModelLevel = 20; },
        [](GraphicsCaps& c) { c.supportsRenderTextures = false; },
        [](GraphicsCaps& c) { c.supportsRenderTextureFormat[kRTFormatDepth] = false; },
        [](GraphicsCaps& c) { c.supportsRenderTextureStencil = false; },
        [](GraphicsCaps& c) { c.supportsStencilInDepthTextures = false; },
    };
    for (auto* take : drop) {
        GraphicsCaps caps = PrePassCapable();
        caps.hasPrePassRenderLoop = true;
        take(caps);
        ComputePrePassSupport(caps, 1024);
        EXPECT_FALSE(caps.hasPrePassRenderLoop);
    }
    EXPECT_EQ("", CheckGPUSupported(PrePassCapable()));
}

}  // namespace
