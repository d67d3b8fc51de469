#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgram.h"

// A recording graphics device without a GPU, for tests. It records every
// operation with its arguments in order, answers getters from what was set,
// hands out recording buffers in CPU memory, returns stand-in programs and
// calls SetupVertexLightParams from SetLight. Renderer type 16 clears the
// OpenGL-convention flag, so projection conversions are testable.

class GfxDeviceRecorder;

// One draw that reached the device.
struct GfxRecordedDraw {
    std::string source;           // "DrawVBO", "DrawCustomIndexed", "DrawChunk", "Immediate"
    uint32_t channelMask = 0;     // the channels the draw's assignment uses
    uint32_t targetMask = 0;      // the inputs it binds
    int topology = 0;             // mesh topology, chunk primitive, or immediate type
    uint32_t indexCount = 0;
    uint32_t vertexCount = 0;
    uint32_t firstVertex = 0;     // first vertex of the range drawn
    uint32_t vertexRangeEnd = 0;  // one past the last
    std::vector<uint16_t> indices;
    std::vector<uint8_t> vertices;    // chunk vertices as written
    std::vector<Vector3f> positions;  // immediate-mode vertices
};

class RecordingVBO : public BufferedVBO {
public:
    explicit RecordingVBO(GfxDeviceRecorder& device) : m_Device(device) {}

    void UpdateVertexData(const VertexData& data) override;
    void UpdateIndexData(const IndexUploadData& data) override;
    void DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                 uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t drawVertexCount) override;
    bool IsVertexBufferLost() const override { return false; }
    void MarkBuffersLost() override;

    const std::vector<uint16_t>& GetIndices() const { return m_Indices; }

private:
    GfxDeviceRecorder& m_Device;
    std::vector<uint16_t> m_Indices;
};

class RecordingDynamicVBO : public DynamicVBO {
public:
    explicit RecordingDynamicVBO(GfxDeviceRecorder& device) : m_Device(device) {}

    bool GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int primitive, void** outVertices,
                  void** outIndices) override;
    void ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ChannelAssigns& channels) override;
    void Recreate() override;

    // Makes the next GetChunk fail (tests of unmappable chunks).
    void FailNextChunk() { m_FailNext = true; }
    int GetPrimitive() const { return m_Primitive; }
    uint32_t GetMaxVertices() const { return m_MaxVertices; }
    uint32_t GetMaxIndices() const { return m_MaxIndices; }

private:
    GfxDeviceRecorder& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    int m_Primitive = 0;
    uint32_t m_MaxVertices = 0;
    uint32_t m_MaxIndices = 0;
    bool m_FailNext = false;
};

// A supported program that keeps its source.
class StandInGpuProgram : public GpuProgram {
public:
    StandInGpuProgram(const std::string& source, int kind) : m_Source(source) { m_Kind = kind; }
    const std::string& GetSource() const { return m_Source; }

private:
    std::string m_Source;
};
// Registers stand-in creators for every program kind that has none.
void InstallStandInGpuProgramCreators();
// Removes the stand-in creators again.
void RemoveStandInGpuProgramCreators();

class GfxDeviceRecorder : public GfxThreadableDevice {
public:
    explicit GfxDeviceRecorder(GfxDeviceRenderer renderer = kGfxRendererOpenGLES20);
    ~GfxDeviceRecorder() override;

    // --- The record
    struct Call {
        std::string name;
        std::string args;  // comma-separated
        std::string Text() const { return name + "(" + args + ")"; }
    };
    const std::vector<Call>& GetCalls() const { return m_Calls; }
    // Calls whose name is in the list (all when empty), as "Name(args)".
    std::vector<std::string> Filter(const std::vector<std::string>& names) const;
    int CountCalls(const std::string& name) const;
    std::string Dump(const std::vector<std::string>& names = {}) const;
    void ClearCalls();
    const std::vector<GfxRecordedDraw>& GetDraws() const { return m_Draws; }
    void ClearDraws() { m_Draws.clear(); }
    RecordingDynamicVBO& GetRecordingDynamicVBO() { return m_DynamicVBO; }

    void Record(const std::string& name, const std::string& args = "");
    void AddDraw(GfxRecordedDraw draw) { m_Draws.push_back(std::move(draw)); }

    // --- GfxDevice
    void InvalidateState() override;
    void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) override;
    DeviceBlendState* CreateBlendState(const GfxBlendState& state) override;
    DeviceDepthState* CreateDepthState(const GfxDepthState& state) override;
    DeviceStencilState* CreateStencilState(const GfxStencilState& state) override;
    DeviceRasterState* CreateRasterState(const GfxRasterState& state) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetRevertBackfacing(bool enable) override;
    void SetWireframe(bool enable) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const float matrix[16]) override;
    void SetViewMatrix(const float matrix[16]) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& out) override;
    void GetWorldMatrix(Matrix4x4f& out) const override { out = m_World; }
    void GetViewMatrix(Matrix4x4f& out) const override { out = m_BuiltinParamValues.GetMatrixParam(kShaderMatView); }
    void GetDeviceProjectionMatrix(Matrix4x4f& out) const override { out = m_DeviceProjection; }
    void GetProjectionMatrix(Matrix4x4f& out) const override {
        out = m_BuiltinParamValues.GetMatrixParam(kShaderMatProj);
    }
    void SetNormalizationAndBackface(int normalization, bool backface) override;
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4], const float emissive[4],
                     float shininess) override;
    void SetColor(const float color[4]) override;
    void SetViewport(const RectInt& rect) override;
    RectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const RectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    RectInt GetScissorRect() const override { return m_Scissor; }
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
    void SetTextureName(TextureID texture, const char* name) override;
    bool IsShaderActive(ShaderType stage) const override;
    void DestroySubProgram(Tintwork::SubProgram* subProgram) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const GfxVertexLight& data) override;
    void SetAmbient(const float ambient[4]) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    const GfxFogParams& GetFog() const { return m_Fog; }
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override { return m_DynamicVBO; }
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const BoneInfluence4* bones,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;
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
    void DiscardContents(RenderSurfaceHandle& surface) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) const override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() const override { return m_ActiveDepth; }
    void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) override;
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
    bool IsReadyToBeginFrame() override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return m_ValidState; }
    void SetValidState(bool valid) { m_ValidState = valid; }
    void FinishRendering() override;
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
    void BeforeDrawCall() override;
    bool UnitNeedsTextureMatrix(int) const override { return false; }
    bool UnitNeedsTexGen(int) const override { return false; }
    bool AnyUnitNeedsTextureMatrix() const override { return false; }
    bool AnyUnitNeedsTexGen() const override { return false; }
    void ResetDynamicResources() override;

    // --- GfxThreadableDevice
    void SetRunsOnWorkerThread(bool onWorker) override;
    bool IsCombinerSupported(const TextureCombinerStage&) override { return true; }
    void SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData* textures,
                                       const Vector4f* colors) override;
    void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                              const GpuProgramParameters* const params[kShaderTypeCount],
                              const uint8_t* const paramsBuffer[kShaderTypeCount]) override;
    void PrepareProgramFogVariant(GpuProgram& program, int fogMode) override;
    void SetNativeTextureObject(TextureID texture, void* nativeObject) override;

    // The normalization mode and the odd-negative-scale flag last set.
    int GetNormalization() const { return m_Normalization; }
    bool GetBackface() const { return m_Backface; }

private:
    struct CombinerSet {
        int count = 0;
        const TextureCombinerStage* stages = nullptr;
    };

    std::vector<Call> m_Calls;
    std::vector<GfxRecordedDraw> m_Draws;
    RecordingDynamicVBO m_DynamicVBO;
    std::map<std::string, DeviceBlendState*> m_BlendStates;
    std::map<std::string, DeviceDepthState*> m_DepthStates;
    std::map<std::string, DeviceStencilState*> m_StencilStates;
    std::map<std::string, DeviceRasterState*> m_RasterStates;
    std::vector<RenderSurfaceBase*> m_Surfaces;
    RenderSurfaceBase m_BackColor;
    RenderSurfaceBase m_BackDepth;
    RenderSurfaceHandle m_ActiveColors[4];
    RenderSurfaceHandle m_ActiveDepth;
    Matrix4x4f m_World;
    Matrix4x4f m_DeviceProjection;
    RectInt m_Viewport;
    RectInt m_Scissor;
    GfxFogParams m_Fog;
    GpuProgram* m_BoundPrograms[kShaderTypeCount] = {};
    int m_Normalization = 0;
    bool m_Backface = false;
    bool m_ScissorEnabled = false;
    bool m_SRGBWrite = false;
    bool m_Wireframe = false;
    bool m_ValidState = true;
    GfxRecordedDraw m_Immediate;
    bool m_InImmediate = false;
};

// Collects the engine log while it lives and keeps it off standard output.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Entry {
        std::string message;
        int mode;
    };
    const std::vector<Entry>& GetEntries() const;
    int Count(const std::string& message) const;
    bool Contains(const std::string& part) const;
    void Clear();
};
