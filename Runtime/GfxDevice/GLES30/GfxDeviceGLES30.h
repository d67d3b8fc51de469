#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GLES/GfxDeviceGLESBase.h"
#include "Runtime/GfxDevice/GLES30/DeviceStateGLES30.h"

struct GraphicsCaps;
struct FramebufferGLES30;
struct RenderSurfaceGLES30;
struct DummyRenderSurfaceGLES30;
class DynamicGLES3VBO;

extern template class GfxDeviceGLESBase<DeviceStateGLES30>;

// The graphics device over OpenGL ES 3.0 (renderer type 11). Render targets
// are cached framebuffer objects; all transient GPU data lives in the
// data-buffer pool; built-in matrices may live in uniform blocks; skinned
// meshes are skinned with transform feedback. Runs on the thread that owns
// its context.
class GfxDeviceGLES30 : public GfxDeviceGLESBase<DeviceStateGLES30> {
public:
    GfxDeviceGLES30();
    ~GfxDeviceGLES30();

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

    // --- Buffers and skinning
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
    ORVAN_GFX_OVERRIDE(ResolveColorSurface);
    ORVAN_GFX_OVERRIDE(ResolveDepthIntoTexture);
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

    // --- Used by the buffers, surfaces, skinning and tests
    ConstantBuffersGLES& GetConstantBuffers() { return m_ConstantBuffers; }
    FramebufferGLES30* GetCurrentFramebuffer() const { return m_CurrentFramebuffer; }
    void SetCurrentFramebuffer(FramebufferGLES30* record) { m_CurrentFramebuffer = record; }
    FramebufferGLES30* GetDefaultFramebuffer() const { return m_DefaultFramebuffer; }
    void SetDefaultFramebuffer(FramebufferGLES30* record) { m_DefaultFramebuffer = record; }
    DummyRenderSurfaceGLES30* GetBackBufferColorDummy() const { return m_BackBufferColorDummy; }
    DummyRenderSurfaceGLES30* GetBackBufferDepthDummy() const { return m_BackBufferDepthDummy; }
    // Binds the default framebuffer (or the main one when there is no
    // default record) and makes it current.
    void BindDefaultFramebuffer();
    size_t GetFixedFunctionProgramCount() const;
    // Binds a texture on unit 0 and leaves unit 0 active, for the GL calls
    // that then write to or set up "the texture bound on the active unit".
    // SetTexture alone skips a texture the unit already holds without
    // activating the unit, so after a draw that bound unit 1 last the write
    // would reach unit 1's texture instead.
    void BindTextureForUpdate(TextureID texture, TextureDimension dim);

private:
    bool CurrentTargetHasColor() const;
    void CaptureInto(FramebufferGLES30* record, RenderSurfaceGLES30* source, int index, int x, int y, int width,
                     int height, uint8_t* rgba32);

    // Each unit's last texture lookup: the ID, the GL name the texture map
    // gave for it and the map's version then.
    struct TextureLookup {
        int64_t id = 0;
        uint64_t mapVersion = ~uint64_t(0);
        uint32_t name = 0;
    };
    TextureLookup m_TextureLookups[DeviceStateGLES30::kTextureUnitCount];

    DynamicGLES3VBO* m_DynamicVBO = nullptr;
    FramebufferGLES30* m_CurrentFramebuffer = nullptr;
    FramebufferGLES30* m_DefaultFramebuffer = nullptr;
    DummyRenderSurfaceGLES30* m_BackBufferColorDummy = nullptr;
    DummyRenderSurfaceGLES30* m_BackBufferDepthDummy = nullptr;
};

// Device creation for renderer type 11: makes the OpenGL ES 3 context
// current through the application shell, fills the capabilities and builds
// the device. Null when no context can be had.
GfxDevice* CreateGfxDeviceGLES30();
// The capability rules of the OpenGL ES 3 device (InitGLES30Capabilities
// first).
void InitGraphicsCapsGLES30(GraphicsCaps& caps);
// The device that owns the OpenGL ES 3 state (null when none was built).
GfxDeviceGLES30* GetGfxDeviceGLES30();
// Frees the generated fixed-function shaders and programs of level 300;
// without GL deletes after a context loss.
void DeleteFixedFunctionProgramCacheGLES30(bool deleteGLObjects);
