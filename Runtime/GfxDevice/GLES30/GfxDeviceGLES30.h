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
    ~GfxDeviceGLES30() override;

    // --- Lifetime, state and clearing
    void InvalidateState() override;
    void BeginPluginEvent() override {}
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;

    // --- Viewport and scissor
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_State.viewport; }
    void SetScissorRect(const RectInt& rect) override;
    RectInt GetScissorRect() const override { return m_State.scissor; }

    // --- Textures
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMaps) override;
    void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize, int width,
                         int height, TextureFormat format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                         TextureUsageMode usage, TextureColorSpace colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, TextureFormat format, TextureColorSpace colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                           TextureFormat format, int mipCount, uint32_t uploadFlags,
                           TextureColorSpace colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         TextureFormat format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;

    // --- Programs
    void SetConstantBufferInfo(int id, int size) override { m_ConstantBuffers.SetCBInfo(id, size); }

    // --- Buffers and skinning
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const BoneInfluence4* bones,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;

    // --- Render surfaces
    RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                 TextureDimension dim, RenderTextureFormat format,
                                                 uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                 TextureDimension dim, DepthBufferFormat format,
                                                 uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceHandle& surface) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                          CubemapFace face) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) override;
    void DiscardContents(RenderSurfaceHandle& surface) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override;

    // --- Frames
    void BeginFrame() override;
    void EndFrame() override;

    // --- Immediate mode and read-back
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle surface, int x, int y, int width, int height) override;

    // --- Draw hooks and queries
    void BeforeDrawCall() override;
    void ResetDynamicResources() override;
    RenderTextureFormat GetDefaultRenderTextureFormat() const override { return kRTFormatARGB32; }
    RenderTextureFormat GetDefaultHDRRenderTextureFormat() const override { return kRTFormatARGBHalf; }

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

private:
    bool CurrentTargetHasColor() const;
    void CaptureInto(FramebufferGLES30* record, RenderSurfaceGLES30* source, int index, int x, int y, int width,
                     int height, uint8_t* rgba32);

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
