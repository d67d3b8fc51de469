#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "Platform/Host/SystemServices.h"

GraphicsCaps::GraphicsCaps()
    : shaderModelLevel(20),
      maxVertexAttribs(16),
      fixedFunctionLightLimit(8),
      anisotropyLimit(1),
      textureUnitLimit(8),
      texCoordSetLimit(1),
      combinerUnitLimit(1),
      textureSizeLimit(256),
      cubemapSizeLimit(64),
      renderTargetSizeLimit(128),
      colorTargetLimit(1) {
    for (bool& b : supportsTextureFormat) b = true;
    for (bool& b : supportsRenderTextureFormat) b = true;
}

void GraphicsCaps::ComputeDerivedFlags() {
    ComputeDerivedFlags(int(host::PhysicalMemoryBytes() / (1024 * 1024)));
}

void GraphicsCaps::ComputeDerivedFlags(int physicalMemoryMB) {
    const bool enoughMemory = physicalMemoryMB >= 450 || physicalMemoryMB == 0;
    hasPrePassRenderLoop = shaderModelLevel >= 30 && supportsRenderTextures &&
                           supportsRenderTextureFormat[kRTFormatDepth] && supportsRenderTextureStencil &&
                           supportsStencilInDepthTextures && enoughMemory;
}

namespace {
GraphicsCaps s_Caps;
}

GraphicsCaps& GetGraphicsCaps() { return s_Caps; }

void ResetGraphicsCaps() { s_Caps = GraphicsCaps(); }
