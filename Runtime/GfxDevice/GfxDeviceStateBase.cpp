#include "Runtime/GfxDevice/GfxDeviceStateBase.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace {

template <class T>
std::string Key(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

// One state object per description, made on first use.
template <class Object, class Description>
Object* CachedStateObject(std::map<std::string, Object*>& cache, const Description& description) {
    Object*& cached = cache[Key(description)];
    if (!cached) cached = ORVAN_NEW(Object, kMemGfxDevice, Object{description});
    return cached;
}

template <class Object>
void FreeStateObjects(std::map<std::string, Object*>& cache) {
    for (auto& [key, state] : cache) ORVAN_DELETE(state, kMemGfxDevice);
    cache.clear();
}

RenderSurfaceBase* NewSurface(TextureID texture, int width, int height, int samples, TextureDimension dim, bool color) {
    RenderSurfaceBase* surface = ORVAN_NEW(RenderSurfaceBase, kMemGfxDevice);
    SetUpRenderSurface(*surface, texture, width, height, samples, dim, color);
    return surface;
}

}  // namespace

// --- NullDynamicVBO

bool NullDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int, void** outVertices,
                              void** outIndices) {
    m_ChunkOut = true;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = GetVertexStrideForChannelMask(channelMask);
    m_Vertices.resize(size_t(m_LastChunkStride) * std::max<uint32_t>(maxVertices, 1));
    m_Indices.resize(std::max<uint32_t>(maxIndices, 1));
    *outVertices = m_Vertices.data();
    if (outIndices) *outIndices = m_Indices.data();
    return true;
}

void NullDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) {
    m_ChunkOut = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
}

// --- GfxDeviceStateBase

GfxDeviceStateBase::GfxDeviceStateBase(GfxDeviceRenderer renderer) {
    SetRenderer(renderer);
    SetUsesOpenGLTextureCoords(renderer != kGfxRendererMetal);
    SetDeviceFlag(true);
    m_BackColor.colorSurface = true;
    m_BackColor.backBuffer = true;
    m_BackDepth.backBuffer = true;
    m_BackBufferColor = &m_BackColor;
    m_BackBufferDepth = &m_BackDepth;
    m_ActiveColors[0] = RenderSurfaceHandle(&m_BackColor);
    m_ActiveDepth = RenderSurfaceHandle(&m_BackDepth);
    OnCreate();
}

GfxDeviceStateBase::~GfxDeviceStateBase() {
    ReleaseKeptDynamicBatches();
    FreeStateObjects(m_BlendStates);
    FreeStateObjects(m_DepthStates);
    FreeStateObjects(m_StencilStates);
    FreeStateObjects(m_RasterStates);
    for (RenderSurfaceBase* surface : m_Surfaces) ORVAN_DELETE(surface, kMemGfxDevice);
    if (IsGfxDevicePresent() && &GetGfxDevice() == this) SetGfxDevice(nullptr);
}

void GfxDeviceStateBase::SetProjectionMatrix(const Matrix4x4f& matrix) {
    m_Cache.SetProjectionMatrix(m_BuiltinParamValues, matrix, UsesOpenGLTextureCoords(), GetInvertProjectionMatrix());
}

DeviceBlendState* GfxDeviceStateBase::CreateBlendState(const GfxBlendState& state) {
    return CachedStateObject(m_BlendStates, state);
}
DeviceDepthState* GfxDeviceStateBase::CreateDepthState(const GfxDepthState& state) {
    return CachedStateObject(m_DepthStates, state);
}
DeviceStencilState* GfxDeviceStateBase::CreateStencilState(const GfxStencilState& state) {
    return CachedStateObject(m_StencilStates, state);
}
DeviceRasterState* GfxDeviceStateBase::CreateRasterState(const GfxRasterState& state) {
    return CachedStateObject(m_RasterStates, state);
}

TextureCombinersHandle GfxDeviceStateBase::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                                 const ShaderPropertySource*) {
    TextureCombinersHandle handle;
    handle.object = ORVAN_NEW(CombinerSet, kMemGfxDevice, CombinerSet{count, stages});
    return handle;
}

void GfxDeviceStateBase::DeleteTextureCombiners(TextureCombinersHandle& combiners) {
    ORVAN_DELETE(static_cast<CombinerSet*>(combiners.object), kMemGfxDevice);
    combiners.object = nullptr;
}

void GfxDeviceStateBase::SetAmbient(const float* ambient) {
    m_BuiltinParamValues.SetVectorParam(kShaderVecLightModelAmbient,
                                        Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
}

void GfxDeviceStateBase::DisableFog() {
    m_Cache.fog.fogMode = kFogDisabled;
    m_Cache.fog.density = 0.f;
}

VBO* GfxDeviceStateBase::CreateVBO() {
    VBO* vbo = ORVAN_NEW(NullVBO, kMemGfxDevice);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceStateBase::DeleteVBO(VBO* vbo) {
    if (!vbo) return;
    UnregisterVBO(vbo);
    ORVAN_DELETE(vbo, kMemGfxDevice);
}

RenderSurfaceHandle GfxDeviceStateBase::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                                int /*depth*/, TextureDimension dim,
                                                                RenderTextureFormat, uint32_t) {
    m_Surfaces.push_back(NewSurface(texture, width, height, samples, dim, true));
    return RenderSurfaceHandle(m_Surfaces.back());
}

RenderSurfaceHandle GfxDeviceStateBase::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                                TextureDimension dim, DepthBufferFormat, uint32_t) {
    m_Surfaces.push_back(NewSurface(texture, width, height, samples, dim, false));
    return RenderSurfaceHandle(m_Surfaces.back());
}

void GfxDeviceStateBase::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    auto it = std::find(m_Surfaces.begin(), m_Surfaces.end(), surface.object);
    if (it != m_Surfaces.end()) {
        ORVAN_DELETE(*it, kMemGfxDevice);
        m_Surfaces.erase(it);
    }
    surface.object = nullptr;
}

void GfxDeviceStateBase::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth, int,
                                         CubemapFace) {
    for (int i = 0; i < 4; ++i) m_ActiveColors[i] = i < count && colors ? colors[i] : RenderSurfaceHandle();
    m_ActiveDepth = depth;
    m_ActiveColorSurfaceCount = count;
    for (int i = 0; i < 4; ++i) m_ActiveColorSurfaces[i] = m_ActiveColors[i].object;
}

RenderSurfaceHandle GfxDeviceStateBase::GetActiveRenderColorSurface(int index) const {
    return index >= 0 && index < 4 ? m_ActiveColors[index] : RenderSurfaceHandle();
}

bool GfxDeviceStateBase::CaptureScreenshot(int, int, int width, int height, uint8_t* rgba32) {
    if (rgba32 && width > 0 && height > 0) std::memset(rgba32, 0, size_t(width) * size_t(height) * 4);
    return true;
}

void GfxDeviceStateBase::ResetDynamicResources() {
    MarkAllVBOsLost();
    GetDynamicVBO().Recreate();
    ReloadGfxResources(kReloadTextures | kReloadShaders | kReloadRenderTextures);
    InvalidateState();
}
