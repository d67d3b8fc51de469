#pragma once
#include <string>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// What the graphics device can do: one process-wide record, constructed with
// the defaults below and filled by the device when it is created. Everything
// else in the engine reads it.
struct GraphicsCaps {
    GraphicsCaps();

    // Descriptive texts.
    std::string rendererString;
    std::string vendorString;
    std::string driverVersionString;
    std::string fixedVersionString;
    std::string driverLibraryString;

    // Limits, in the order the constructor sets them.
    int shaderModelLevel;        // 20 until a device sets its own (30 here)
    int maxVertexAttribs;        // 16
    int fixedFunctionLightLimit; // 8
    int anisotropyLimit;         // 1
    int textureUnitLimit;        // 8
    int texCoordSetLimit;        // 1
    int combinerUnitLimit;       // 1
    int textureSizeLimit;        // 256
    int cubemapSizeLimit;        // 64
    int renderTargetSizeLimit;   // 128
    int colorTargetLimit;        // 1

    int maxVaryings = 0;
    int maxVertexTextureUnits = 0;
    int maxVertexUniformComponents = 0;
    int maxUniformBlockSize = 0;
    int maxSamples = 0;
    int samplesQueryEnum = 0;
    int halfFloatType = 0;
    int npotTextures = 0;        // 1 restricted, 2 full
    int npotRenderTextures = 0;
    float videoMemoryMB = 0.f;

    // Format tables: start true; each device turns off what it lacks.
    bool supportsTextureFormat[64];
    bool supportsRenderTextureFormat[kRTFormatCount];

    bool supportsAnisotropy = false;
    bool supportsMipBias = false;
    bool supportsMipMaxLevel = false;
    bool supportsMultisampling = false;
    bool supportsImplicitResolve = false;
    bool hasResolveMSAA = false;
    bool hasMultisampleRenderToTexture = false;
    bool supportsBlendMinMax = false;
    bool supportsRenderTextures = false;
    bool supportsCubemapRenderTextures = false;
    bool hasRenderTextureMipMaps = false;
    bool supportsStencil = false;
    bool supportsRenderTextureStencil = false;
    bool supportsTwoSidedStencil = false;
    bool supportsDepthTextures = false;
    bool supportsStencilInDepthTextures = false;
    bool supportsShadowSamplers = false;
    bool supportsSRGB = false;
    bool hasDepth24 = false;
    bool hasNonLinearDepth = false;
    bool supportsHalfFloatVertices = false;
    // The device's clear touches only the viewport.
    bool clearHonoursViewport = false;
    // Vertex colours in another byte order than r, g, b, a (never here).
    bool swizzledVertexColors = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool useMapBufferRange = false;
    bool hasDiscardFramebuffer = false;
    bool hasHalfFloatLinearFilter = false;
    bool hasNVDrawBuffers = false;
    bool hasAlphaTestQCOM = false;
    bool hasProgramBinary = false;
    bool hasHighpFragment = false;
    bool hasDebugMarkers = false;
    bool hasDebugKHR = false;
    bool useUniformBuffers = false;
    bool allowUniformBufferSkinning = false;
    bool hasGPUSkinning = false;
    bool disableMappedDynamicChunks = false;

    // GPU families.
    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool isIntel = false;
    bool isVivante = false;
    bool isMaliEmulator = false;

    // Driver policies.
    bool clearDiscardedContents = false;
    bool applyRenderTargetsImmediately = false;
    bool disableAlphaTestForTinyRef = false;
    bool buggyColorMaskZero = false;
    bool buggyPartialColorMaskWithMSAA = false;
    bool finishBeforeTextureReupload = false;
    bool useClientMemoryForDynamic = false;
    bool useClientMemoryForCustomIndices = false;
    bool useSingleMappedDynamicBuffer = false;
    bool alwaysUseBuffersForDynamic = false;
    bool useBufferDataForUpdates = false;

    // What pass checks of the shader system ask. Every device here draws
    // fixed-function passes through generated programs and has the blend
    // factors and operations of OpenGL ES 2 (min/max is supportsBlendMinMax);
    // none has logical blend operations; only a device that says so has 3D
    // textures.
    bool hasFixedFunction = true;
    bool hasGrabPass = true;
    bool hasBlendColorFactors = true;
    bool hasSeparateAlphaBlend = true;
    bool hasBlendSubtract = true;
    bool hasBlendLogicOps = false;
    bool has3DTextures = false;
    // Render textures of dimension 3 (with has3DTextures).
    bool hasVolumeRenderTargets = false;
    // Textures written piecemeal (font glyphs) are updated through their CPU
    // image and applied, not uploaded a rectangle at a time.
    bool updatesTexturesThroughImage = false;

    // Shadows: directional shadows collected into a screen-space texture
    // (then with cascades), bilinear filtering of comparison maps refused,
    // spot lights without comparison maps, no soft shadows. Desktop-class
    // choices; no device here sets them.
    bool screenSpaceShadows = false;
    bool noShadowMapFiltering = false;
    bool noComparisonDepthForSpotLights = false;
    bool noSoftShadows = false;

    // Derived once the device exists (ComputePrePassSupport).
    bool hasPrePassRenderLoop = false;
};

// hasPrePassRenderLoop := level >= 30, render textures, depth render textures
// and both packed depth-stencil flags, and at least 450 MB of physical memory
// or an amount that cannot be told (0). The first form asks the host.
void ComputePrePassSupport(GraphicsCaps& caps);
void ComputePrePassSupport(GraphicsCaps& caps, int physicalMemoryMB);
// Why the GPU cannot be used; empty when it can (always, on this system).
std::string CheckGPUSupported(const GraphicsCaps& caps);

GraphicsCaps& GetGraphicsCaps();
// Back to the constructor defaults (tests, device re-creation).
void ResetGraphicsCaps();
