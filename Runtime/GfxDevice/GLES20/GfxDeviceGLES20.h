#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GLES/ConstantBuffersGLES.h"
#include "Runtime/GfxDevice/GLES20/DeviceStateGLES20.h"
#include "Runtime/GfxDevice/GfxDevice.h"

struct GraphicsCaps;
struct RenderSurfaceGLES20;

// The graphics device over OpenGL ES 2.0 (renderer type 8). Every state
// setter compares with its cache before it calls GL; render targets, the
// viewport and the scissor reach GL only when a draw or a clear needs them.
// Runs on the thread that owns its GL context.
class GfxDeviceGLES20 : public GfxThreadableDevice {
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    // --- Lifetime, state and clearing
    void InvalidateState() override;
    void BeginPluginEvent() override;
    void EndPluginEvent() override;
    void SetMaxBufferedFrames(int frames) override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool enable) override;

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
    void GetWorldMatrix(Matrix4x4f& out) const override;
    void GetViewMatrix(Matrix4x4f& out) const override;
    void GetDeviceProjectionMatrix(Matrix4x4f& out) const override;
    void GetProjectionMatrix(Matrix4x4f& out) const override;
    void SetNormalizationAndBackface(int normalization, bool backface) override;

    // --- Fixed function
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;

    // --- Viewport and scissor
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override;
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override;
    RectInt GetScissorRect() const override;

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
    bool IsShaderActive(ShaderType stage) const override;
    void DestroySubProgram(Tintwork::SubProgram* subProgram) override;
    void SetConstantBufferInfo(int id, int size) override;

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
    void SetSurfaceFlags(RenderSurfaceHandle, uint32_t, uint32_t) override {}

    // --- Textures
    intptr_t GetNativeTexturePointer(TextureID texture) override;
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
    RenderTextureFormat GetDefaultRenderTextureFormat() const override;
    RenderTextureFormat GetDefaultHDRRenderTextureFormat() const override;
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

    // --- Used by the buffers, surfaces and tests
    DeviceStateGLES20& GetState() { return m_State; }
    const DeviceStateGLES20& GetState() const { return m_State; }
    // Binds the pending render targets when they are not bound yet.
    void ApplyPendingRenderTargets();
    // The fixed-function program caches' sizes (tests).
    size_t GetFixedFunctionProgramCount() const;
    // Records the topology of the draw in progress for the fixed-function key.
    void SetCurrentPrimitiveType(int type) { m_State.primitiveType = type; }
    void SetPerVertexColor(bool present) { m_State.perVertexColor = present ? 1 : 0; }

private:
    void ApplyFrontFace();
    void SetColorMask(int mask);
    void EnsureGLName(TextureID texture, uint32_t& name);
    void ReuploadGuard(TextureID texture);
    void ResetUnitsBoundTo(uint32_t name);
    void PrepareFixedFunction(int& fogVariant);
    void UploadBuiltinMatrices(const GpuProgramParameters& params);
    void ClearFixedFunctionCaches(bool deleteGLObjects);

    DeviceStateGLES20 m_State;
    ConstantBuffersGLES m_ConstantBuffers;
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
