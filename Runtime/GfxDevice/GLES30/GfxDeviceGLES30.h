#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevice/GLES30/DeviceStateGLES30.h"
#include "Runtime/GfxDevice/GfxDevice.h"

struct GraphicsCaps;
struct FramebufferGLES30;
struct RenderSurfaceGLES30;
struct DummyRenderSurfaceGLES30;
class DynamicGLES3VBO;

// The graphics device over OpenGL ES 3.0 (renderer type 11). Render targets
// are cached framebuffer objects; all transient GPU data lives in the
// data-buffer pool; built-in matrices may live in uniform blocks; skinned
// meshes are skinned with transform feedback. Every state setter compares
// with its cache before it calls GL. Runs on the thread that owns its
// context.
class GfxDeviceGLES30 : public GfxThreadableDevice {
public:
    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;

    // --- Lifetime, state and clearing
    void InvalidateState() override;
    void BeginPluginEvent() override {}
    void EndPluginEvent() override { InvalidateState(); }
    void SetMaxBufferedFrames(int frames) override { m_MaxBufferedFrames = frames; }
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool) override {}

    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetRevertBackfacing(bool enable) override;
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }

    // --- Transforms
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& out) override;
    void GetWorldMatrix(Matrix4x4f& out) const override { out = m_State.worldMatrix; }
    void GetViewMatrix(Matrix4x4f& out) const override;
    void GetDeviceProjectionMatrix(Matrix4x4f& out) const override { out = m_State.projectionMatrix; }
    void GetProjectionMatrix(Matrix4x4f& out) const override { out = m_State.projectionMatrix; }
    void SetNormalizationAndBackface(int normalization, bool backface) override;

    // --- Fixed function
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;

    // --- Viewport and scissor
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_State.viewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_State.scissorEnabled == 1; }
    RectInt GetScissorRect() const override { return m_State.scissor; }

    // --- Combiners and textures
    TextureCombinersHandle CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                  const ShaderPropertySource* props) override;
    void DeleteTextureCombiners(TextureCombinersHandle& combiners) override;
    void SetTextureCombiners(TextureCombinersHandle combiners, const ShaderPropertySource* props) override;
    void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                    float bias) override;
    void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter, TextureWrapMode wrap,
                          int anisoLevel, bool hasMipMaps) override;
    void SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                             const float matrix[16]) override;
    void SetTextureName(TextureID, const char*) override {}

    // --- Programs
    bool IsShaderActive(ShaderType) const override { return m_State.program != nullptr; }
    void DestroySubProgram(Tintwork::SubProgram*) override {}
    void SetConstantBufferInfo(int id, int size) override { m_ConstantBuffers.SetCBInfo(id, size); }

    // --- Lights and fog
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;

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
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}

    // --- Textures
    intptr_t GetNativeTexturePointer(TextureID texture) override { return intptr_t(texture.m_ID); }
    void RegisterNativeTexture(TextureID texture, intptr_t nativeTex) override;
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

    // --- Frames
    bool IsReadyToBeginFrame() override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    // --- Immediate mode and read-back
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType type) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle surface, int x, int y, int width, int height) override;

    // --- Draw hooks
    void BeforeDrawCall() override;
    bool UnitNeedsTextureMatrix(int unit) const override;
    bool UnitNeedsTexGen(int unit) const override;
    bool AnyUnitNeedsTextureMatrix() const override;
    bool AnyUnitNeedsTexGen() const override;

    // --- Queries
    void ResetDynamicResources() override;
    RenderTextureFormat GetDefaultRenderTextureFormat() const override { return kRTFormatARGB32; }
    RenderTextureFormat GetDefaultHDRRenderTextureFormat() const override { return kRTFormatARGBHalf; }
    intptr_t GetNativeTexturePointerForID(TextureID texture) override;
    intptr_t GetNativeTextureID(TextureID texture) override;

    // --- Threadable
    void SetRunsOnWorkerThread(bool) override {}
    bool IsCombinerSupported(const TextureCombinerStage&) override { return true; }
    void SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData* textures,
                                       const Vector4f* colors) override;
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const paramsBuffer[kShaderTypeCount]) override;
    void PrepareProgramFogVariant(GpuProgram& program, int fogMode) override;
    void SetNativeTextureObject(TextureID, void*) override {}

    // --- Used by the buffers, surfaces, skinning and tests
    DeviceStateGLES30& GetState() { return m_State; }
    const DeviceStateGLES30& GetState() const { return m_State; }
    ConstantBuffersGLES& GetConstantBuffers() { return m_ConstantBuffers; }
    void SetCurrentPrimitiveType(int type) { m_State.primitiveType = type; }
    void SetPerVertexColor(bool present) { m_State.perVertexColor = present ? 1 : 0; }
    // Makes the texture unit active through the cache.
    void ActivateTextureUnit(int unit);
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
    void ApplyFrontFace();
    void SetColorMask(int mask);
    bool CurrentTargetHasColor() const;
    uint32_t FindOrMakeGLName(TextureID texture);
    void PrepareFixedFunction();
    void UploadBuiltinMatrices(const GpuProgramParameters& params);
    void CaptureInto(FramebufferGLES30* record, RenderSurfaceGLES30* source, int index, int x, int y, int width,
                     int height, uint8_t* rgba32);

    DeviceStateGLES30 m_State;
    ConstantBuffersGLES m_ConstantBuffers;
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
