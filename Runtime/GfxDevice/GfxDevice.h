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
#include "Runtime/GfxDevice/GfxDeviceFunctionList.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Kernels/SkinJob.h"

class DynamicVBO;
class KeptDynamicBatches;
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

    // The operations, one per row of GfxDeviceFunctionList.h (the comments
    // of each are there).
    ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_GFX_DECLARE_VIRTUAL)

    // --- Non-virtual members used by the devices
    // Links at the head of the buffer list (a buffer already there is left).
    void RegisterVBO(VBO* vbo);
    void UnregisterVBO(VBO* vbo);
    void RecreateAllVBOs();
    void MarkAllVBOsLost();
    int GetRegisteredVBOCount() const;
    // The dynamic batches kept in buffers of their own (made on first use),
    // and freeing them with their buffers (before the device goes).
    KeptDynamicBatches& GetKeptDynamicBatches();
    void ReleaseKeptDynamicBatches();
    // A renderer that may be the first of kept batches is going (see
    // KeptDynamicBatches::Forget); nothing when none were ever kept.
    void ForgetKeptDynamicBatchesOf(const void* owner);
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
    // A block applies to the one draw after it is set: the device empties
    // it once the draw's programs have taken it.
    void ClearMaterialProperties() {
        m_MaterialProperties.Resize(0);
        m_MaterialPropertyValues.Resize(0);
    }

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
    KeptDynamicBatches* m_KeptBatches = nullptr;
    int m_SkinningGroup = -1;
    DynamicArray<SkinJob> m_SkinJobs{kMemSkinning};      // queued; never moved while queued
    DynamicArray<SkinJob> m_SkinJobsDone{kMemSkinning};  // skinned at once (over the announced count)
};

// Base of the devices that could run on a worker thread (all real devices).
class GfxThreadableDevice : public GfxDevice {
public:
    // Threadable devices bind programs through SetShadersThreadable: this
    // logs and binds nothing.
    void SetShadersMainThread(GpuProgram* const programs[kShaderTypeCount],
                              const ShaderPropertySource* props) override;

    ORVAN_GFX_THREADABLE_FUNCTIONS(ORVAN_GFX_DECLARE_VIRTUAL)
};

// The function type of every operation, for the devices' declarations
// (ORVAN_GFX_OVERRIDE).
namespace GfxDeviceSignature {
ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_GFX_DECLARE_SIGNATURE)
ORVAN_GFX_THREADABLE_FUNCTIONS(ORVAN_GFX_DECLARE_SIGNATURE)
}  // namespace GfxDeviceSignature

// --- Process-wide device
GfxDevice& GetGfxDevice();
GfxDevice& GetRealGfxDevice();  // the same device
void SetGfxDevice(GfxDevice* device);
bool IsGfxDevicePresent();
// The device that executes commands: on the thread that owns a client's
// real device (its worker, or a thread holding ownership) that device; on
// any other thread, and without a client, the process-wide device.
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
