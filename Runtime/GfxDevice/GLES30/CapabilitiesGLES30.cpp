#include <algorithm>

#include "Platform/GL/GLDispatch.h"
#include "Runtime/GfxDevice/GLES/GLESCapabilities.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/TextureFormatsGLES30.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

using gl::GL;

void InitGraphicsCapsGLES30(GraphicsCaps& caps) {
    InitGLES30Capabilities(caps);
    FillCommonLimitsGLES(caps);
    caps.colorTargetLimit = std::min(int(GetIntegerGLES(GL_MAX_COLOR_ATTACHMENTS)), 4);
    caps.supportsMipBias = caps.supportsMipMaxLevel = caps.supportsBlendMinMax = true;
    caps.npotTextures = caps.npotRenderTextures = 2;
    caps.supportsRenderTextures = caps.supportsCubemapRenderTextures = true;
    caps.supportsSRGB = false;
    caps.supportsStencil = caps.supportsRenderTextureStencil = caps.supportsDepthTextures = true;
    caps.supportsStencilInDepthTextures = caps.supportsShadowSamplers = caps.supportsTwoSidedStencil = true;
    caps.supportsHalfFloatVertices = true;
    // 3D textures are core in ES 3; volume targets draw into a slice attached
    // by glFramebufferTextureLayer.
    caps.has3DTextures = true;
    caps.hasVolumeRenderTargets = GetGLES30EntryPoints().FramebufferTextureLayer != nullptr;
    FillTextureFormatSupportGLES30(caps);

    bool* rt = caps.supportsRenderTextureFormat;
    const bool startupDefaultHDR = rt[kRTFormatDefaultHDR];
    for (int i = 0; i < kRTFormatCount; ++i) rt[i] = false;
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19}) rt[i] = true;
    rt[kRTFormatDefaultHDR] = startupDefaultHDR;
    if (QueryGLExtension("GL_EXT_color_buffer_float")) {
        for (int i : {2, 11, 12, 13, 14, 15}) rt[i] = true;
    } else if (QueryGLExtension("GL_EXT_color_buffer_half_float")) {
        for (int i : {2, 13, 15}) rt[i] = true;
    }

    caps.hasRenderTextureMipMaps = false;
    caps.halfFloatType = GL_HALF_FLOAT;
    caps.supportsMultisampling = true;
    caps.maxSamples = GetIntegerGLES(GL_MAX_SAMPLES);
    // supportsImplicitResolve stays as the probe set it: the extension and
    // both of its functions.
    caps.maxUniformBlockSize = GetIntegerGLES(GL_MAX_UNIFORM_BLOCK_SIZE);
    caps.maxVertexUniformComponents = GetIntegerGLES(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
    caps.useMapBufferRange = caps.isAdreno ? caps.useBufferDataForUpdates : true;
    caps.allowUniformBufferSkinning = !caps.isAdreno;
    caps.hasGPUSkinning = true;
    caps.disableMappedDynamicChunks = false;
    caps.isMaliEmulator = caps.rendererString.find("Mali OpenGL ES Emulator") != std::string::npos;
}
