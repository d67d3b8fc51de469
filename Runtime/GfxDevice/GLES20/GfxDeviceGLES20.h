#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GLES/GfxDeviceGLESBase.h"
#include "Runtime/GfxDevice/GLES20/DeviceStateGLES20.h"

struct GraphicsCaps;
struct RenderSurfaceGLES20;
class IGLESServices;

extern template class GfxDeviceGLESBase<DeviceStateGLES20>;

// The graphics device over OpenGL ES 2.0 (renderer type 8). Render targets,
// the viewport and the scissor reach GL only when a draw or a clear needs
// them. Runs on the thread that owns its GL context.
class GfxDeviceGLES20 : public GfxDeviceGLESBase<DeviceStateGLES20> {
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20();

    // --- Lifetime, state and clearing
    ORVAN_GFX_OVERRIDE(InvalidateState);
    ORVAN_GFX_OVERRIDE(BeginPluginEvent);
    ORVAN_GFX_OVERRIDE(Clear);
    ORVAN_GFX_OVERRIDE(SetBlendState);

    // --- Viewport and scissor
    ORVAN_GFX_OVERRIDE(SetViewport);
    ORVAN_GFX_OVERRIDE(GetViewport);
    ORVAN_GFX_OVERRIDE(SetScissorRect);
    ORVAN_GFX_OVERRIDE(GetScissorRect);

    // --- Textures
    ORVAN_GFX_OVERRIDE(SetTexture);
    ORVAN_GFX_OVERRIDE(SetTextureParams);
    ORVAN_GFX_OVERRIDE(UploadTexture2D);
    ORVAN_GFX_OVERRIDE(UploadTextureSubData2D);
    ORVAN_GFX_OVERRIDE(UploadTextureCube);
    ORVAN_GFX_OVERRIDE(UploadTexture3D);
    ORVAN_GFX_OVERRIDE(DeleteTexture);

    // --- Programs
    ORVAN_GFX_OVERRIDE(SetConstantBufferInfo);

    // --- Buffers and skinning (no GPU skinning on ES 2)
    ORVAN_GFX_OVERRIDE(CreateVBO);
    ORVAN_GFX_OVERRIDE(DeleteVBO);
    ORVAN_GFX_OVERRIDE(GetDynamicVBO);
    ORVAN_GFX_OVERRIDE(CreateGPUSkinningInfo);
    ORVAN_GFX_OVERRIDE(DeleteGPUSkinningInfo);
    ORVAN_GFX_OVERRIDE(SkinOnGPU);
    ORVAN_GFX_OVERRIDE(UpdateSkinSourceData);
    ORVAN_GFX_OVERRIDE(UpdateSkinBonePoses);

    // --- Render surfaces
    ORVAN_GFX_OVERRIDE(CreateRenderColorSurface);
    ORVAN_GFX_OVERRIDE(CreateRenderDepthSurface);
    ORVAN_GFX_OVERRIDE(DestroyRenderSurface);
    ORVAN_GFX_OVERRIDE(SetRenderTargets);
    // SetRenderTargets, answering whether the target set changed.
    bool ChangeRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                             int face);
    ORVAN_GFX_OVERRIDE(ResolveColorSurface);
    ORVAN_GFX_OVERRIDE(DiscardContents);
    ORVAN_GFX_OVERRIDE(GetActiveRenderColorSurface);
    ORVAN_GFX_OVERRIDE(GetActiveRenderDepthSurface);

    // --- Frames
    ORVAN_GFX_OVERRIDE(BeginFrame);
    ORVAN_GFX_OVERRIDE(EndFrame);

    // --- Immediate mode and read-back
    ORVAN_GFX_OVERRIDE(ImmediateVertex);
    ORVAN_GFX_OVERRIDE(ImmediateTexCoordAll);
    ORVAN_GFX_OVERRIDE(ImmediateEnd);
    ORVAN_GFX_OVERRIDE(CaptureScreenshot);
    ORVAN_GFX_OVERRIDE(ReadbackImage);
    ORVAN_GFX_OVERRIDE(GrabIntoRenderTexture);

    // --- Draw hooks and queries
    ORVAN_GFX_OVERRIDE(BeforeDrawCall);
    ORVAN_GFX_OVERRIDE(ResetDynamicResources);
    ORVAN_GFX_OVERRIDE(GetDefaultRenderTextureFormat);
    ORVAN_GFX_OVERRIDE(GetDefaultHDRRenderTextureFormat);

    // --- Used by the buffers, surfaces and tests
    // Binds the pending render targets when they are not bound yet.
    void ApplyPendingRenderTargets();
    // The fixed-function program caches' sizes (tests).
    size_t GetFixedFunctionProgramCount() const;

private:
    void EnsureGLName(TextureID texture, uint32_t& name);
    void ReuploadGuard(TextureID texture);
    // The texture's allocation forgotten, its name made and bound on unit 0
    // for an upload of byte-aligned rows; the services to register it with.
    IGLESServices& BeginUpload(TextureID texture, TextureDimension dim);
    void ClearFixedFunctionCaches(bool deleteGLObjects);

    bool m_TextureReuploadFinished = false;
};

// Device creation for renderer type 8: makes the OpenGL ES 2 context current
// through the application shell, fills the capabilities and builds the
// device. Null when no context can be had.
GfxDevice* CreateGfxDeviceGLES20();
// The capability rules of the OpenGL ES 2 device.
void FillCapabilitiesGLES20(GraphicsCaps& caps);
// The device that owns the OpenGL ES 2 state (null when none was built).
GfxDeviceGLES20* GetGfxDeviceGLES20();
