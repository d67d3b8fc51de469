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
    ~GfxDeviceGLES20() override;

    // --- Lifetime, state and clearing
    void InvalidateState() override;
    void BeginPluginEvent() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;

    // --- Viewport and scissor
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override;
    void SetScissorRect(const RectInt& rect) override;
    RectInt GetScissorRect() const override;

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
    void SetConstantBufferInfo(int, int) override {}

    // --- Buffers and skinning (no GPU skinning on ES 2)
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence4*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}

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
    // SetRenderTargets, answering whether the target set changed.
    bool ChangeRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int mipLevel,
                             int face);
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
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
    RenderTextureFormat GetDefaultRenderTextureFormat() const override;
    RenderTextureFormat GetDefaultHDRRenderTextureFormat() const override;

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
