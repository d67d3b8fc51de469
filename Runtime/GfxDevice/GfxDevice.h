#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/VBO.h"
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Misc/ListElement.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Kernels/SkinMeshInfo.h"

class DynamicVBO;
class GpuProgram;
class GpuProgramParameters;
class CreateGpuProgramOutput;
class ShaderPropertySource;
class GPUSkinningInfo;
class ImageReference;
struct BoneInfluence4;
namespace Tintwork {
class SubProgram;
}

// The one door to the GPU. Every draw, state change, texture upload,
// render-target switch, frame begin and present of the engine goes through
// the process-wide object of this class (GetGfxDevice). The base holds what
// is the same on every device: the built-in shader values, the frame
// statistics, batching, CPU skinning and immediate shapes, the list of live
// buffers, the copy of the current material property block and the
// back-buffer surfaces. Operations declared pure are each device's; the
// others have the base behaviour, which a device may replace.
//
// Matrices are column-major 4x4 floats; colours are 4 floats; rectangles are
// pixels with the origin at the bottom left.
class GfxDevice {
public:
    GfxDevice();
    virtual ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // --- Lifetime, state and clearing
    // Forgets every cached state so that the next setters reach the API.
    virtual void InvalidateState() = 0;
    virtual void BeginPluginEvent();  // InvalidateState
    virtual void EndPluginEvent();    // InvalidateState
    virtual void SetMaxBufferedFrames(int frames);
    virtual void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) = 0;
    // Flips the y row of the built-in projection and "_ProjectionParams".x.
    virtual void SetInvertProjectionMatrix(bool enable);

    // --- Render-state objects (created once per description, cached)
    virtual DeviceBlendState* CreateBlendState(const GfxBlendState& state) = 0;
    virtual DeviceDepthState* CreateDepthState(const GfxDepthState& state) = 0;
    virtual DeviceStencilState* CreateStencilState(const GfxStencilState& state) = 0;
    virtual DeviceRasterState* CreateRasterState(const GfxRasterState& state) = 0;
    virtual void RecordSetBlendState(const DeviceBlendState* state, const ShaderFloatRef& alphaRef,
                                     const ShaderPropertySource* props);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetRevertBackfacing(bool enable) = 0;
    virtual void SetWireframe(bool enable) = 0;
    virtual bool GetWireframe() const = 0;

    // --- Transforms
    // SetWorldMatrix, then SetNormalizationAndBackface(type & 3, bit 2).
    virtual void SetWorldMatrixAndType(const float matrix[16], int transformType);
    virtual void SetWorldMatrix(const float matrix[16]) = 0;
    virtual void SetViewMatrix(const float matrix[16]) = 0;
    // Keeps the matrix as set and writes the API-adjusted one into the
    // built-in projection.
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    // view x world, recomputed when dirty.
    virtual void GetWorldViewMatrix(Matrix4x4f& out) = 0;
    virtual void GetWorldMatrix(Matrix4x4f& out) const = 0;
    virtual void GetViewMatrix(Matrix4x4f& out) const = 0;
    // The projection as set.
    virtual void GetDeviceProjectionMatrix(Matrix4x4f& out) const = 0;
    // The projection as adjusted for the API ("glstate_matrix_projection").
    virtual void GetProjectionMatrix(Matrix4x4f& out) const = 0;
    // The built-in scale vector := (0, 0, 0, scale).
    virtual void SetInverseScale(float scale);
    virtual void SetNormalizationAndBackface(int normalization, bool backface) = 0;

    // --- Fixed-function lighting, material and colour
    virtual void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) = 0;
    virtual void RecordSetMaterial(const ShaderVectorRef& ambient, const ShaderVectorRef& diffuse,
                                   const ShaderVectorRef& specular, const ShaderVectorRef& emissive,
                                   const ShaderFloatRef& shininess, const ShaderPropertySource* props);
    virtual void SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                             const float emissive[4], float shininess) = 0;
    virtual void RecordSetColor(const ShaderVectorRef& color, const ShaderPropertySource* props);
    virtual void SetColor(const float color[4]) = 0;

    // --- Viewport and scissor
    virtual void SetViewport(const RectInt& rect) = 0;
    virtual RectInt GetViewport() const = 0;
    virtual void SetScissorRect(const RectInt& rect) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual RectInt GetScissorRect() const = 0;

    // --- Texture combiners and texture binding
    // Invalid handle when there are too many stages or one is unsupported.
    virtual TextureCombinersHandle CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                          const ShaderPropertySource* props) = 0;
    virtual void DeleteTextureCombiners(TextureCombinersHandle& combiners) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle combiners, const ShaderPropertySource* props) = 0;
    virtual void SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture, TextureDimension dim,
                            float bias) = 0;
    virtual void SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter,
                                  TextureWrapMode wrap, int anisoLevel, bool hasMipMaps) = 0;
    virtual void SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                     const float matrix[16]) = 0;
    virtual void SetTextureName(TextureID texture, const char* name) = 0;

    // --- GPU programs
    // Copies the block's property records and values for the next draws.
    virtual void SetMaterialProperties(const MaterialPropertyBlock& block);
    // CreateGpuProgramFromSource.
    virtual GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output);
    virtual void SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                                      const ShaderPropertySource* props) = 0;
    virtual bool IsShaderActive(ShaderType stage) const = 0;
    virtual void DestroySubProgram(Tintwork::SubProgram* subProgram) = 0;
    // Destroys and frees the program (null allowed).
    virtual void DeleteGpuProgram(GpuProgram* program);
    virtual void SetConstantBufferInfo(int id, int size);

    // --- Fixed-function lights and fog
    virtual void DisableLights(int startLight) = 0;
    // Devices fill the built-in light vectors with SetupVertexLightParams.
    virtual void SetLight(int light, const GfxVertexLight& data) = 0;
    virtual void SetAmbient(const float ambient[4]) = 0;
    virtual void RecordEnableFog(int fogMode, const ShaderFloatRef& fogStart, const ShaderFloatRef& fogEnd,
                                 const ShaderFloatRef& fogDensity, const ShaderVectorRef& fogColor,
                                 const ShaderPropertySource* props);
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;

    // --- Buffers, skinning and batching
    // New buffers are registered in the device's list.
    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo) = 0;
    virtual DynamicVBO& GetDynamicVBO() = 0;
    virtual void BeginSkinning(int jobCount);
    // False when the destination's stream 0 cannot be mapped (nothing is
    // skinned then).
    virtual bool SkinMesh(const SkinMeshInfo& info, VBO* destination);
    virtual void EndSkinning();
    virtual void BeginStaticBatching(const ChannelAssigns& channels, GfxPrimitiveType topology);
    virtual void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indices,
                                 uint32_t firstIndexByte, uint32_t indexCount);
    virtual void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType);
    virtual void BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t maxVertices,
                                      uint32_t maxIndices, GfxPrimitiveType topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const VertexData& vertices, uint32_t firstVertex,
                                  uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                                  uint32_t indexCount);
    virtual void EndDynamicBatching(int transformType);
    virtual void DynamicBatchSprite(const Matrix4x4f* matrix, const SpriteVertex* vertices, uint32_t vertexCount,
                                    const uint16_t* indices, uint32_t indexCount, uint32_t color);
    virtual void AddBatchingStats(int batchedTris, int batchedVerts, int batchedCalls);
    virtual GPUSkinningInfo* CreateGPUSkinningInfo() = 0;
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info) = 0;
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) = 0;
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const BoneInfluence4* bones,
                                      bool dirty) = 0;
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) = 0;

    // --- Render surfaces
    virtual RenderSurfaceHandle CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                         TextureDimension dim, RenderTextureFormat format,
                                                         uint32_t createFlags) = 0;
    virtual RenderSurfaceHandle CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                         TextureDimension dim, DepthBufferFormat format,
                                                         uint32_t createFlags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceHandle& surface) = 0;
    virtual void SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                  int mipLevel, CubemapFace face) = 0;
    // SetRenderTargets without the flags.
    virtual void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                           int mipLevel, CubemapFace face, uint32_t flags);
    virtual void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) = 0;
    virtual void DiscardContents(RenderSurfaceHandle& surface) = 0;
    virtual void ResetActiveSurfaceContentState();
    virtual void ResetSurfaceContentState(RenderSurfaceHandle& surface);
    virtual void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle);
    virtual RenderSurfaceHandle GetActiveRenderColorSurface(int index) const = 0;
    virtual RenderSurfaceHandle GetActiveRenderDepthSurface() const = 0;
    virtual RenderSurfaceHandle GetBackBufferColorSurface();
    virtual RenderSurfaceHandle GetBackBufferDepthSurface();
    virtual void SetBackBufferColorSurface(RenderSurfaceBase* color);
    virtual void SetBackBufferDepthSurface(RenderSurfaceBase* depth);
    // Both sides at most GraphicsCaps::renderTargetSizeLimit.
    virtual bool IsRenderTargetSizeSupported(int width, int height) const;
    virtual void SetSurfaceFlags(RenderSurfaceHandle surface, uint32_t flags, uint32_t keepFlags) = 0;

    // --- Textures
    // 11, 12, ...: never reused.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID texture);
    virtual intptr_t GetNativeTexturePointer(TextureID texture);
    // Inserts or replaces the native texture of the ID in the shared map.
    virtual void RegisterNativeTexture(TextureID texture, intptr_t nativeTex);
    virtual void UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t* data, int dataSize,
                                 int width, int height, TextureFormat format, int mipCount, uint32_t uploadFlags,
                                 int skipMipLevels, TextureUsageMode usage, TextureColorSpace colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                        int y, int width, int height, TextureFormat format,
                                        TextureColorSpace colorSpace) = 0;
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                   TextureFormat format, int mipCount, uint32_t uploadFlags,
                                   TextureColorSpace colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                 int depth, TextureFormat format, int mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;
    // A 1 x 1 tile.
    virtual SparseTextureInfo CreateSparseTexture(TextureID texture, int width, int height, TextureFormat format,
                                                  int mipCount, TextureColorSpace colorSpace);
    virtual void UploadSparseTextureTile(TextureID texture, int tileX, int tileY, int mip, const uint8_t* data,
                                         int dataSize, int dataPitch);

    // --- Frames, device loss and thread ownership
    virtual bool IsReadyToBeginFrame() = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    // PresentFrame (null target: the default one).
    virtual void PresentFrameToTarget(void* target);
    virtual bool IsValidState() = 0;
    // True when the device works again.
    virtual bool HandleInvalidState();
    virtual void ReservedHookAfterInvalidState();
    virtual void FinishRendering() = 0;
    virtual uint32_t InsertCPUFence();
    virtual uint32_t GetNextCPUFence();
    virtual void WaitOnCPUFence(uint32_t fence);
    virtual void AcquireThreadOwnership();
    virtual void ReleaseThreadOwnership();

    // --- Immediate mode and read-back
    // Kind 0 a cube, 1 an approximate sphere, both of half-size `size`.
    virtual void ImmediateShape(int kind, float x, float y, float z, float size);
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(GfxPrimitiveType type) = 0;
    virtual void ImmediateEnd() = 0;
    virtual bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) = 0;
    virtual bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                               int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceHandle surface, int x, int y, int width, int height) = 0;

    // --- Draw hooks and fixed-function queries
    // Commits pending state before a draw.
    virtual void BeforeDrawCall() = 0;
    virtual void AfterDrawCall();
    virtual bool UnitNeedsTextureMatrix(int unit) const = 0;
    virtual bool UnitNeedsTexGen(int unit) const = 0;
    virtual bool AnyUnitNeedsTextureMatrix() const = 0;
    virtual bool AnyUnitNeedsTexGen() const = 0;
    virtual void ReservedHookWithArgument(uint64_t argument);

    // --- Frame statistics
    virtual void ResetFrameStats();
    virtual void BeginFrameStats();
    virtual void EndFrameStats();
    // Copies the current statistics into the saved record and returns it.
    virtual const GfxDeviceStats& GetFrameStats();
    virtual void RestoreFrameStats();
    virtual void SyncFrameStats();

    // --- Queries, plug-in events and native objects
    virtual int GetCurrentTargetWidth() const;
    virtual int GetCurrentTargetHeight() const;
    virtual void ReservedQueryHook1();
    virtual void ReservedQueryHook2();
    // After a device loss: every buffer lost, the dynamic buffer recreated,
    // ReloadGfxResources, InvalidateState.
    virtual void ResetDynamicResources() = 0;
    virtual RenderTextureFormat GetDefaultRenderTextureFormat() const;
    virtual RenderTextureFormat GetDefaultHDRRenderTextureFormat() const;
    virtual void* GetNativeGfxDevice();
    virtual intptr_t GetNativeTexturePointerForID(TextureID texture);
    // The native name registered for the ID; 0 when none.
    virtual intptr_t GetNativeTextureID(TextureID texture);
    // Each native plug-in's render-event callback, bracketed by
    // Begin/EndPluginEvent on the executing device.
    virtual void IssuePluginEvent(int eventID);

    // --- Compute, indirect drawing and displays (no effect on these devices)
    virtual ComputeBufferID CreateComputeBufferID();
    virtual void FreeComputeBufferID(ComputeBufferID id);
    virtual void SetComputeBufferData(ComputeBufferID id, const void* data, size_t size);
    virtual void GetComputeBufferData(ComputeBufferID id, void* destination, size_t size);
    virtual void CopyComputeBufferCount(ComputeBufferID source, ComputeBufferID destination, uint32_t offset);
    virtual void SetRandomWriteTargetTexture(int index, TextureID texture);
    virtual void SetRandomWriteTargetBuffer(int index, ComputeBufferID buffer);
    virtual void ClearRandomWriteTargets();
    virtual ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t codeSize);
    virtual void DestroyComputeProgram(ComputeProgramHandle& program);
    virtual void CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, ConstantBufferHandle* outBuffers);
    virtual void DestroyComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers);
    virtual void CreateComputeBuffer(ComputeBufferID id, size_t count, size_t stride, uint32_t flags);
    virtual void DestroyComputeBuffer(ComputeBufferID id);
    virtual void UpdateComputeConstantBuffers(unsigned count, ConstantBufferHandle* buffers, uint32_t dirtyMask,
                                              size_t dataSize, const uint8_t* data, const uint32_t* sizes,
                                              const uint32_t* offsets, const int* bindPoints);
    virtual void UpdateComputeResources(unsigned textureCount, const TextureID* textures, const int* textureBindPoints,
                                        unsigned bufferCount, const ComputeBufferID* buffers,
                                        const int* bufferBindPoints);
    virtual void DispatchComputeProgram(ComputeProgramHandle program, unsigned x, unsigned y, unsigned z);
    virtual void DrawNullGeometry(GfxPrimitiveType topology, int vertexCount, int instanceCount);
    virtual void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferID buffer, uint32_t argsOffset);
    virtual void SetStereoTarget(int eye);
    virtual int GetActiveDisplay() const;
    virtual void SetActiveDisplay(uint32_t display);

    // --- Non-virtual members used by the devices
    // Links at the head of the buffer list (a buffer already there is left).
    void RegisterVBO(VBO* vbo);
    void UnregisterVBO(VBO* vbo);
    void RecreateAllVBOs();
    void MarkAllVBOsLost();
    int GetRegisteredVBOCount() const;
    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix; }

    GfxDeviceRenderer GetRenderer() const { return m_Renderer; }
    // True when projections follow the OpenGL convention (depth -1..1, no y
    // flip for render textures).
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    bool IsRecording() const { return m_IsRecording; }
    int GetMaxBufferedFrames() const { return m_MaxBufferedFrames; }

    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    GfxDeviceStats& GetFrameStatsCurrent() { return m_Stats; }
    const DynamicArray<MaterialPropertyBlock::Property>& GetMaterialPropertyRecords() const { return m_MaterialProperties; }
    const DynamicArray<float>& GetMaterialPropertyValues() const { return m_MaterialPropertyValues; }

    // The static batch's index capacity.
    static constexpr uint32_t kMaxStaticBatchIndices = 49152;

protected:
    void SetRenderer(GfxDeviceRenderer renderer) { m_Renderer = renderer; }
    void SetUsesOpenGLTextureCoords(bool uses) { m_UsesOpenGLTextureCoords = uses; }
    void SetDeviceFlag(bool flag) { m_DeviceFlag = flag; }
    void SetInsideFrame(bool inside) { m_InsideFrame = inside; }
    // Resets the base's state; runs at the end of the base constructor, and
    // each device calls it again at the end of its own constructor.
    void OnCreate();

    BuiltinShaderParamValues m_BuiltinParamValues;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    bool m_DeviceFlag = false;
    RenderSurfaceBase* m_ActiveColorSurfaces[4] = {};
    int m_ActiveColorSurfaceCount = 0;
    DynamicArray<MaterialPropertyBlock::Property> m_MaterialProperties{kMemDynamicArray};
    DynamicArray<float> m_MaterialPropertyValues{kMemDynamicArray};
    bool m_InvertProjectionMatrix = false;
    GfxDeviceRenderer m_Renderer = kGfxRendererNone;
    bool m_UsesOpenGLTextureCoords = true;
    bool m_UsesHalfTexelOffset = false;
    int m_MaxBufferedFrames = 1;
    int m_FrameCounter = 0;
    RenderSurfaceBase* m_BackBufferColor = nullptr;
    RenderSurfaceBase* m_BackBufferDepth = nullptr;
    ListElement m_VBOList;
    std::map<int, int> m_OrderedMap;

private:
    struct StaticBatch {
        uint16_t* indices = nullptr;  // kMaxStaticBatchIndices, kept once made
        ChannelAssigns channels;
        int topology = kPrimitiveTriangles;
        uint32_t indexCount = 0;
        uint32_t vertexTotal = 0;
        uint32_t meshCount = 0;
        uint32_t lowestFirstVertex = 0;
        uint32_t highestEndVertex = 0;
        uint64_t startTime = 0;
        bool active = false;
        bool overflow = false;
    };
    struct DynamicBatch {
        ChannelAssigns channels;
        uint32_t channelMask = 0;
        int topology = kPrimitiveTriangles;
        uint32_t maxVertices = 0;
        uint32_t maxIndices = 0;
        uint32_t stride = 0;
        uint8_t* vertexWrite = nullptr;
        uint16_t* indexWrite = nullptr;
        uint32_t vertexCount = 0;
        uint32_t indexCount = 0;
        uint32_t meshCount = 0;
        uint64_t startTime = 0;
        bool chunkMapped = false;
        bool overflow = false;
    };
    bool DynamicBatchHasRoom(uint32_t vertices, uint32_t indices);

    StaticBatch m_StaticBatch;
    DynamicBatch m_DynamicBatch;
    int m_SkinningGroup = -1;
    DynamicArray<SkinMeshInfo> m_SkinJobs{kMemSkinning};      // queued; never moved while queued
    DynamicArray<SkinMeshInfo> m_SkinJobsDone{kMemSkinning};  // skinned at once (over the announced count)
};

// Base of the devices that could run on a worker thread (all real devices).
class GfxThreadableDevice : public GfxDevice {
public:
    // Threadable devices bind programs through SetShadersThreadable: this
    // logs and binds nothing.
    void SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                              const ShaderPropertySource* props) final;

    virtual void SetRunsOnWorkerThread(bool onWorker) = 0;
    virtual bool IsCombinerSupported(const TextureCombinerStage& stage) = 0;
    // Binds a combiner set whose textures and colours are already resolved.
    virtual void SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData* textures,
                                               const Vector4f* colors) = 0;
    // Binds the programs of a draw with a copy of their parameter values.
    virtual void SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                      const GpuProgramParameters* const params[kShaderTypeCount],
                                      const uint8_t* const paramsBuffer[kShaderTypeCount]) = 0;
    // Makes sure the program's variant for the fog mode exists.
    virtual void PrepareProgramFogVariant(GpuProgram& program, int fogMode) = 0;
    virtual void SetNativeTextureObject(TextureID texture, void* nativeObject) = 0;
};

// --- Process-wide device
GfxDevice& GetGfxDevice();
GfxDevice& GetRealGfxDevice();  // the same device
void SetGfxDevice(GfxDevice* device);
bool IsGfxDevicePresent();
// The device that executes commands: the worker's when one runs, else the
// process-wide device.
GfxDevice& GetUnderlyingGfxDevice();
GfxDevice& GetUnderlyingGfxDeviceRef();  // the same device
void SetUnderlyingGfxDevice(GfxDevice* device);
void SetGfxDeviceThread();
bool IsGfxDeviceThread();
// Destroys the underlying device when there is one.
void DestroyUnderlyingGfxDevice();
// Destroys a device and frees it under the graphics-device label (null
// allowed).
void DestroyGfxDevice(GfxDevice* device);

// 0 none (always here), 1 threaded client with a worker, 2 client without.
void SetGfxThreadingMode(int mode);
int GetGfxThreadingMode();

// Converts an OpenGL-convention projection for a device that does not use
// it: the y row negated when inverting, depth -1..1 mapped to 0..1.
void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesOpenGLConvention, bool invertProjection);

// Binds a resolved texture binding on the executing device (fragment
// stage); units 0-7 also get its texture transform.
void ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data);

// After a device reset: bit 4 re-uploads every texture, bit 2 rebuilds every
// shader's programs and re-applies the materials, bit 1 returns to the back
// buffer and recreates every render texture. The modules that own those
// resources install the step of their bit at start-up.
enum : int { kReloadRenderTextures = 1, kReloadShaders = 2, kReloadTextures = 4 };
using GfxResourceReloadFunction = void (*)();
void SetGfxResourceReloadFunction(int bit, GfxResourceReloadFunction function);
void ReloadGfxResources(int flags);

// The static batch's index capacity.
uint32_t GetMaxStaticBatchIndices();
