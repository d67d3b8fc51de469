#include "Runtime/GfxDevice/GfxDevice.h"

#include <atomic>
#include <cstring>

#include "Runtime/Core/Logging/DebugAssert.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/DynamicVBO.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/KeptDynamicBatches.h"
#include "Runtime/GfxDevice/PluginRecords/NativePluginRegistry.h"

namespace {

GfxDevice* s_GfxDevice = nullptr;
GfxDevice* s_UnderlyingGfxDevice = nullptr;
// Written by the main thread and the graphics worker alike.
std::atomic<Thread::ThreadID> s_GfxDeviceThread{};
std::atomic<bool> s_HasGfxDeviceThread{false};
std::atomic<int> s_GfxThreadingMode{0};

std::atomic<int32_t> s_TextureIDCounter{10};
std::atomic<int32_t> s_ComputeBufferIDCounter{0};

// Texture ID -> native texture, shared by every device.
std::map<int64_t, intptr_t>& NativeTextureMap() {
    static std::map<int64_t, intptr_t> map;
    return map;
}

GfxResourceReloadFunction s_ReloadFunctions[3] = {};  // bits 1, 2, 4

const char kRecordingNotSupported[] = "GfxDevice does not support recording";

void FlipSign(float& f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    bits ^= 0x80000000u;
    std::memcpy(&f, &bits, sizeof(bits));
}

}  // namespace

// --- Construction

GfxDevice::GfxDevice() { OnCreate(); }

void GfxDevice::OnCreate() {
    m_BuiltinParamValues.Reset();
    m_Stats.ResetDrawStats();
    m_SavedStats.ResetDrawStats();
    m_InsideFrame = false;
    m_IsRecording = false;
    m_DeviceFlag = false;
    m_ActiveColorSurfaceCount = 0;
    for (RenderSurfaceBase*& s : m_ActiveColorSurfaces) s = nullptr;
    m_MaterialProperties.Clear();
    m_MaterialPropertyValues.Clear();
    m_InvertProjectionMatrix = false;
    m_FrameCounter = 0;
    if (!m_VBOList.IsInList()) m_VBOList.InitAsListHead();
}

GfxDevice::~GfxDevice() {
    // Buffers still listed belong to their owners: only unlink them.
    while (m_VBOList.GetNext() != &m_VBOList) m_VBOList.GetNext()->RemoveFromList();
    m_VBOList.RemoveFromList();
    FreeWithLabel(m_StaticBatch.indices, kMemBatchedGeometry);
    m_StaticBatch.indices = nullptr;
    for (SkinJob& job : m_SkinJobs) FreeSkinPalette(job);
    for (SkinJob& job : m_SkinJobsDone) FreeSkinPalette(job);
    m_OrderedMap.clear();
    // Kept batches not released before (DestroyGfxDevice releases them)
    // leave their buffers to the device's own teardown.
    delete m_KeptBatches;
}

// --- Lifetime, state and clearing

void GfxDevice::BeginPluginEvent() { InvalidateState(); }
void GfxDevice::EndPluginEvent() { InvalidateState(); }
void GfxDevice::SetMaxBufferedFrames(int frames) { m_MaxBufferedFrames = frames; }

void GfxDevice::SetInvertProjectionMatrix(bool enable) {
    if (m_InvertProjectionMatrix == enable) return;
    m_InvertProjectionMatrix = enable;
    m_BuiltinParamValues.GetWritableVectorParam(kShaderVecProjectionParams).x = enable ? -1.f : 1.f;
    Matrix4x4f& projection = m_BuiltinParamValues.GetWritableMatrixParam(kShaderMatProj);
    FlipSign(projection[5]);
    FlipSign(projection[13]);
}

void GfxDevice::RecordSetBlendState(const DeviceBlendState*, const ShaderFloatRef&, const ShaderPropertySource*) {
    ErrorString(kRecordingNotSupported);
}
void GfxDevice::RecordSetMaterial(const ShaderVectorRef&, const ShaderVectorRef&, const ShaderVectorRef&,
                                  const ShaderVectorRef&, const ShaderFloatRef&, const ShaderPropertySource*) {
    ErrorString(kRecordingNotSupported);
}
void GfxDevice::RecordSetColor(const ShaderVectorRef&, const ShaderPropertySource*) {
    ErrorString(kRecordingNotSupported);
}
void GfxDevice::RecordEnableFog(int, const ShaderFloatRef&, const ShaderFloatRef&, const ShaderFloatRef&,
                                const ShaderVectorRef&, const ShaderPropertySource*) {
    ErrorString(kRecordingNotSupported);
}

// --- Transforms

void GfxDevice::SetWorldMatrixAndType(const float matrix[16], int transformType) {
    SetWorldMatrix(matrix);
    SetNormalizationAndBackface(transformType & 3, ((transformType >> 2) & 1) != 0);
}

void GfxDevice::SetInverseScale(float scale) {
    m_BuiltinParamValues.SetInstanceVectorParam(kShaderInstanceVecScale, Vector4f(0.f, 0.f, 0.f, scale));
}

// --- GPU programs

void GfxDevice::SetMaterialProperties(const MaterialPropertyBlock& block) {
    // Copied into the device's own arrays, whose storage stays from one draw
    // to the next.
    m_MaterialProperties.Resize(0);
    for (const MaterialPropertyBlock::Property& p : block.GetProperties()) m_MaterialProperties.push_back(p);
    m_MaterialPropertyValues.Resize(0);
    for (float v : block.GetValues()) m_MaterialPropertyValues.push_back(v);
}

GpuProgram* GfxDevice::CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) {
    return CreateGpuProgramFromSource(source, output);
}

void GfxDevice::DeleteGpuProgram(GpuProgram* program) { ORVAN_DELETE(program, kMemShader); }

void GfxDevice::SetConstantBufferInfo(int, int) {}

// --- Render surfaces

void GfxDevice::SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                          int mipLevel, CubemapFace face, uint32_t) {
    SetRenderTargets(count, colors, depth, mipLevel, face);
}
void GfxDevice::ResetActiveSurfaceContentState() {}
void GfxDevice::ResetSurfaceContentState(RenderSurfaceHandle&) {}
void GfxDevice::ResolveDepthIntoTexture(RenderSurfaceHandle, RenderSurfaceHandle) {}
RenderSurfaceHandle GfxDevice::GetBackBufferColorSurface() { return RenderSurfaceHandle(m_BackBufferColor); }
RenderSurfaceHandle GfxDevice::GetBackBufferDepthSurface() { return RenderSurfaceHandle(m_BackBufferDepth); }
void GfxDevice::SetBackBufferColorSurface(RenderSurfaceBase* color) { m_BackBufferColor = color; }
void GfxDevice::SetBackBufferDepthSurface(RenderSurfaceBase* depth) { m_BackBufferDepth = depth; }

bool GfxDevice::IsRenderTargetSizeSupported(int width, int height) const {
    const int limit = GetGraphicsCaps().renderTargetSizeLimit;
    return width <= limit && height <= limit;
}

// --- Textures

TextureID GfxDevice::CreateTextureID() { return TextureID(int64_t(s_TextureIDCounter.fetch_add(1) + 1)); }
void GfxDevice::FreeTextureID(TextureID) {}
intptr_t GfxDevice::GetNativeTexturePointer(TextureID texture) { return intptr_t(texture.m_ID); }
void GfxDevice::RegisterNativeTexture(TextureID texture, intptr_t nativeTex) {
    NativeTextureMap()[texture.m_ID] = nativeTex;
}
void GfxDevice::SetMetalPlaceholderTexture(TextureID) {}
SparseTextureInfo GfxDevice::CreateSparseTexture(TextureID, int, int, TextureFormat, int, TextureColorSpace) {
    return SparseTextureInfo();
}
void GfxDevice::UploadSparseTextureTile(TextureID, int, int, int, const uint8_t*, int, int) {}

// --- Frames

void GfxDevice::PresentFrameToTarget(void*) { PresentFrame(); }
bool GfxDevice::HandleInvalidState() { return true; }
void GfxDevice::ReservedHookAfterInvalidState() {}
uint32_t GfxDevice::InsertCPUFence() { return 0; }
uint32_t GfxDevice::GetNextCPUFence() { return 0; }
void GfxDevice::WaitOnCPUFence(uint32_t) {}
void GfxDevice::AcquireThreadOwnership() {}
void GfxDevice::ReleaseThreadOwnership() {}

// --- Draw hooks

void GfxDevice::AfterDrawCall() {}
void GfxDevice::ReservedHookWithArgument(uint64_t) {}

// --- Frame statistics

void GfxDevice::ResetFrameStats() { m_Stats.ResetDrawStats(); }
void GfxDevice::BeginFrameStats() { m_Stats.BeginTiming(); }
void GfxDevice::EndFrameStats() { m_Stats.EndTiming(); }

const GfxDeviceStats& GfxDevice::GetFrameStats() {
    GfxDeviceStats::CopyDrawStats(m_SavedStats, m_Stats);
    GfxDeviceStats::CopyClientStats(m_SavedStats, m_Stats);
    return m_SavedStats;
}

void GfxDevice::RestoreFrameStats() {
    GfxDeviceStats::CopyDrawStats(m_Stats, m_SavedStats);
    GfxDeviceStats::CopyClientStats(m_Stats, m_SavedStats);
}

void GfxDevice::SyncFrameStats() {}

// --- Queries, plug-in events and native objects

int GfxDevice::GetCurrentTargetWidth() const { return 0; }
int GfxDevice::GetCurrentTargetHeight() const { return 0; }
void GfxDevice::ReservedQueryHook1() {}
void GfxDevice::ReservedQueryHook2() {}

namespace {
// What a render-texture format request resolves to when the device has no
// rule of its own: 32-bit colour, and the half-float format for HDR where it
// is supported.
RenderTextureFormat ResolveDefaultFormat(bool hdr) {
    if (hdr && GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf]) return kRTFormatARGBHalf;
    return kRTFormatARGB32;
}
}  // namespace

RenderTextureFormat GfxDevice::GetDefaultRenderTextureFormat() const { return ResolveDefaultFormat(false); }
RenderTextureFormat GfxDevice::GetDefaultHDRRenderTextureFormat() const { return ResolveDefaultFormat(true); }
void* GfxDevice::GetNativeGfxDevice() { return nullptr; }
intptr_t GfxDevice::GetNativeTexturePointerForID(TextureID) { return 0; }

intptr_t GfxDevice::GetNativeTextureID(TextureID texture) {
    const auto& map = NativeTextureMap();
    auto it = map.find(texture.m_ID);
    return it == map.end() ? 0 : it->second;
}

void GfxDevice::IssuePluginEvent(int eventID) {
    if (!IsGfxDevicePresent()) return;
    for (int i = 0; i < GetNativePluginCount(); ++i) {
        const NativePluginRecord& plugin = GetNativePlugin(i);
        if (!plugin.renderEvent) continue;
        GfxDevice& device = GetUnderlyingGfxDevice();
        device.BeginPluginEvent();
        plugin.renderEvent(eventID);
        device.EndPluginEvent();
    }
}

// --- Compute, indirect drawing and displays

ComputeBufferID GfxDevice::CreateComputeBufferID() { return s_ComputeBufferIDCounter.fetch_add(1) + 1; }
void GfxDevice::FreeComputeBufferID(ComputeBufferID) {}
void GfxDevice::SetComputeBufferData(ComputeBufferID, const void*, size_t) {}
void GfxDevice::GetComputeBufferData(ComputeBufferID, void*, size_t) {}
void GfxDevice::CopyComputeBufferCount(ComputeBufferID, ComputeBufferID, uint32_t) {}
void GfxDevice::SetRandomWriteTargetTexture(int, TextureID) {}
void GfxDevice::SetRandomWriteTargetBuffer(int, ComputeBufferID) {}
void GfxDevice::ClearRandomWriteTargets() {}
ComputeProgramHandle GfxDevice::CreateComputeProgram(const uint8_t*, size_t) { return ComputeProgramHandle(); }
void GfxDevice::DestroyComputeProgram(ComputeProgramHandle&) {}
void GfxDevice::CreateComputeConstantBuffers(unsigned, const uint32_t*, ConstantBufferHandle*) {}
void GfxDevice::DestroyComputeConstantBuffers(unsigned, ConstantBufferHandle*) {}
void GfxDevice::CreateComputeBuffer(ComputeBufferID, size_t, size_t, uint32_t) {}
void GfxDevice::DestroyComputeBuffer(ComputeBufferID) {}
void GfxDevice::UpdateComputeConstantBuffers(unsigned, ConstantBufferHandle*, uint32_t, size_t, const uint8_t*,
                                             const uint32_t*, const uint32_t*, const int*) {}
void GfxDevice::UpdateComputeResources(unsigned, const TextureID*, const int*, unsigned, const ComputeBufferID*,
                                       const int*) {}
void GfxDevice::DispatchComputeProgram(ComputeProgramHandle, unsigned, unsigned, unsigned) {}
void GfxDevice::DrawNullGeometry(GfxPrimitiveType, int, int) {}
void GfxDevice::DrawNullGeometryIndirect(GfxPrimitiveType, ComputeBufferID, uint32_t) {}
void GfxDevice::SetStereoTarget(int) {}
int GfxDevice::GetActiveDisplay() const { return 0; }
void GfxDevice::SetActiveDisplay(uint32_t) {}

// --- Buffer list

void GfxDevice::RegisterVBO(VBO* vbo) {
    if (!vbo || m_VBOList.GetNext() == vbo) return;
    vbo->InsertAfter(m_VBOList);
}

void GfxDevice::UnregisterVBO(VBO* vbo) {
    if (vbo) vbo->RemoveFromList();
}

void GfxDevice::RecreateAllVBOs() {
    for (ListElement* e = m_VBOList.GetNext(); e != &m_VBOList; e = e->GetNext()) static_cast<VBO*>(e)->Recreate();
    GetDynamicVBO().Recreate();
}

void GfxDevice::MarkAllVBOsLost() {
    for (ListElement* e = m_VBOList.GetNext(); e != &m_VBOList; e = e->GetNext())
        static_cast<VBO*>(e)->MarkBuffersLost();
}

int GfxDevice::GetRegisteredVBOCount() const {
    int count = 0;
    for (const ListElement* e = m_VBOList.GetNext(); e != &m_VBOList; e = e->GetNext()) ++count;
    return count;
}

// --- GfxThreadableDevice

void GfxThreadableDevice::SetShadersMainThread(GpuProgram* const[kShaderTypeCount], const ShaderPropertySource*) {
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

// --- Process-wide device

GfxDevice& GetGfxDevice() { return *s_GfxDevice; }
GfxDevice& GetRealGfxDevice() { return *s_GfxDevice; }
void SetGfxDevice(GfxDevice* device) {
    ORVAN_ASSERT_MAIN_THREAD();
    s_GfxDevice = device;
}
bool IsGfxDevicePresent() { return s_GfxDevice != nullptr; }

// A device under a client belongs to the thread that owns it (the worker, or
// a thread that took ownership): that thread drives it directly. Any other
// thread reaches it through the client, so that its calls land in order
// with the commands already sent instead of racing the worker's replay.
GfxDevice& GetUnderlyingGfxDevice() {
    if (s_UnderlyingGfxDevice && (!s_GfxDevice || IsGfxDeviceThread())) return *s_UnderlyingGfxDevice;
    return *s_GfxDevice;
}
GfxDevice& GetUnderlyingGfxDeviceRef() { return GetUnderlyingGfxDevice(); }

void SetUnderlyingGfxDevice(GfxDevice* device) {
    s_UnderlyingGfxDevice = device;
    SetGfxDeviceThread();
}

void SetGfxDeviceThread() {
    s_GfxDeviceThread.store(Thread::GetCurrentThreadID(), std::memory_order_release);
    s_HasGfxDeviceThread.store(true, std::memory_order_release);
}

bool IsGfxDeviceThread() {
    return s_HasGfxDeviceThread.load(std::memory_order_acquire) &&
           Thread::EqualsCurrentThreadID(s_GfxDeviceThread.load(std::memory_order_acquire));
}

void DestroyUnderlyingGfxDevice() {
    if (!s_UnderlyingGfxDevice) return;
    DestroyGfxDevice(s_UnderlyingGfxDevice);
    s_UnderlyingGfxDevice = nullptr;
}

void DestroyGfxDevice(GfxDevice* device) {
    if (device) device->ReleaseKeptDynamicBatches();
    ORVAN_DELETE(device, kMemGfxDevice);
}

void SetGfxThreadingMode(int mode) { s_GfxThreadingMode = mode; }
int GetGfxThreadingMode() { return s_GfxThreadingMode; }

void CalculateDeviceProjectionMatrix(Matrix4x4f& m, bool usesOpenGLConvention, bool invertProjection) {
    if (usesOpenGLConvention) return;
    if (invertProjection) {
        m[1] = -m[1];
        m[5] = -m[5];
        m[9] = -m[9];
        m[13] = -m[13];
    }
    for (int column = 0; column < 4; ++column)
        m[4 * column + 2] = m[4 * column + 2] * 0.5f + m[4 * column + 3] * 0.5f;
}

void ApplyTexEnvData(int unit, int samplerUnit, const TexEnvData& data) {
    GfxDevice& device = GetUnderlyingGfxDevice();
    device.SetTexture(kShaderFragment, unit, samplerUnit, data.textureID, TextureDimension(data.GetDimension()),
                      data.mipBias);
    if (unit < 8)
        device.SetTextureTransform(unit, TextureDimension(data.GetDimension()), data.GetTexGen(),
                                   data.IsIdentityMatrix(), data.matrix.GetPtr());
}

void SetGfxResourceReloadFunction(int bit, GfxResourceReloadFunction function) {
    switch (bit) {
        case kReloadRenderTextures: s_ReloadFunctions[0] = function; break;
        case kReloadShaders: s_ReloadFunctions[1] = function; break;
        case kReloadTextures: s_ReloadFunctions[2] = function; break;
        default: break;
    }
}

void ReloadGfxResources(int flags) {
    // Textures first: shaders and render textures rebuilt after them may
    // refer to them.
    if ((flags & kReloadTextures) && s_ReloadFunctions[2]) s_ReloadFunctions[2]();
    if ((flags & kReloadShaders) && s_ReloadFunctions[1]) s_ReloadFunctions[1]();
    if ((flags & kReloadRenderTextures) && s_ReloadFunctions[0]) s_ReloadFunctions[0]();
}

uint32_t GetMaxStaticBatchIndices() { return GfxDevice::kMaxStaticBatchIndices; }
