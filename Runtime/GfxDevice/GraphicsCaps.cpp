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

void ComputePrePassSupport(GraphicsCaps& caps) {
    ComputePrePassSupport(caps, int(host::PhysicalMemoryBytes() / (1024 * 1024)));
}

void ComputePrePassSupport(GraphicsCaps& caps, int physicalMemoryMB) {
    const bool enoughMemory = physicalMemoryMB >= 450 || physicalMemoryMB == 0;
    caps.hasPrePassRenderLoop = caps.shaderModelLevel >= 30 && caps.supportsRenderTextures &&
                                caps.supportsRenderTextureFormat[kRTFormatDepth] && caps.supportsRenderTextureStencil &&
                                caps.supportsStencilInDepthTextures && enoughMemory;
}

std::string CheckGPUSupported(const GraphicsCaps&) { return std::string(); }

namespace {
GraphicsCaps s_Caps;
}

GraphicsCaps& GetGraphicsCaps() { return s_Caps; }

void ResetGraphicsCaps() { s_Caps = GraphicsCaps(); }
