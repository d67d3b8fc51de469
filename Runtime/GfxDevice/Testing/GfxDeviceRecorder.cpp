#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Math/VertexChannels.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace {

// --- Argument text

std::string Text(int v) { return std::to_string(v); }
std::string Text(unsigned v) { return std::to_string(v); }
std::string Text(bool v) { return v ? "true" : "false"; }
std::string Text(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", double(v));
    return buffer;
}
std::string Text(const char* v) { return v ? v : "null"; }
std::string Text(const std::string& v) { return v; }
std::string Text(const void* v) {
    if (!v) return "null";
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%p", v);
    return buffer;
}
std::string Text(TextureID v) { return "tex" + std::to_string(v.m_ID); }
std::string Text(const RectInt& r) {
    return "[" + Text(r.x) + " " + Text(r.y) + " " + Text(r.width) + " " + Text(r.height) + "]";
}
std::string TextFloats(const float* f, int n) {
    if (!f) return "null";
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + Text(f[i]);
    return s + "]";
}

template <class... A>
std::string Args(const A&... args) {
    std::string s;
    ((s += (s.empty() ? "" : ", ") + Text(args)), ...);
    return s;
}

template <class T>
std::string Key(const T& value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

RenderSurfaceBase* NewSurface(TextureID texture, int width, int height, int samples, TextureDimension dim, bool color) {
    RenderSurfaceBase* surface = ORVAN_NEW(RenderSurfaceBase, kMemGfxDevice);
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = samples;
    surface->dimension = dim;
    surface->colorSurface = color;
    return surface;
}

// One state object per description, made on first use.
template <class Object, class Description>
Object* CachedStateObject(std::map<std::string, Object*>& cache, const Description& description) {
    Object*& cached = cache[Key(description)];
    if (!cached) cached = ORVAN_NEW(Object, kMemGfxDevice, Object{description});
    return cached;
}

// --- Stand-in programs

GpuProgram* CreateStandInGLES20(const std::string& source, CreateGpuProgramOutput&) {
    return ORVAN_NEW(StandInGpuProgram, kMemShader, source, 0);
}
GpuProgram* CreateStandInGLES30(const std::string& source, CreateGpuProgramOutput&) {
    return ORVAN_NEW(StandInGpuProgram, kMemShader, source, 0);
}
GpuProgram* CreateStandInMetal(const std::string& source, CreateGpuProgramOutput&) {
    return ORVAN_NEW(StandInGpuProgram, kMemShader, source, 3);
}
const GpuProgramCreator kStandIns[kGpuProgramKindCount] = {CreateStandInGLES20, CreateStandInGLES30,
                                                            CreateStandInMetal};

// --- Log capture

std::mutex s_LogMutex;
std::vector<LogCapture::Entry> s_LogEntries;
int s_LogCaptures = 0;
LogEntryCallback s_PreviousEntryCallback = nullptr;
LogOutputCallback s_PreviousOutputCallback = nullptr;

void CaptureEntry(const char* fullText, int, const char*, int, int mode, int, int) {
    std::string message = fullText ? fullText : "";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    std::lock_guard<std::mutex> lock(s_LogMutex);
    s_LogEntries.push_back({message, mode});
}

int SwallowOutput(int, const char*, va_list) { return 0; }

// A draw of the channels over the index and vertex ranges; the caller adds
// the indices and vertices it read.
GfxRecordedDraw StartDraw(const char* source, const ChannelAssigns& channels, int topology, uint32_t indexCount,
                          uint32_t vertexCount, uint32_t firstVertex, uint32_t vertexRangeEnd) {
    GfxRecordedDraw draw;
    draw.source = source;
    draw.channelMask = channels.GetSourceMap();
    draw.targetMask = channels.GetTargetMap();
    draw.topology = topology;
    draw.indexCount = indexCount;
    draw.vertexCount = vertexCount;
    draw.firstVertex = firstVertex;
    draw.vertexRangeEnd = vertexRangeEnd;
    return draw;
}

// The draw hook run, the draw counted in the frame's statistics and kept.
void SubmitDraw(GfxDeviceRecorder& device, GfxRecordedDraw&& draw, int primitives, int vertices) {
    device.BeforeDrawCall();
    device.GetFrameStatsCurrent().AddDrawCall(primitives, vertices);
    device.AddDraw(std::move(draw));
}

}  // namespace

void InstallStandInGpuProgramCreators() {
    for (int kind = 0; kind < kGpuProgramKindCount; ++kind)
        if (!GetGpuProgramCreator(GpuProgramKind(kind))) SetGpuProgramCreator(GpuProgramKind(kind), kStandIns[kind]);
}

void RemoveStandInGpuProgramCreators() {
    for (int kind = 0; kind < kGpuProgramKindCount; ++kind)
        if (GetGpuProgramCreator(GpuProgramKind(kind)) == kStandIns[kind])
            SetGpuProgramCreator(GpuProgramKind(kind), nullptr);
}

// --- RecordingVBO

void RecordingVBO::UpdateVertexData(const VertexData& data) {
    m_Device.Record("VBO::UpdateVertexData", Args(data.m_VertexCount));
    BufferAllVertexData(data);
}

void RecordingVBO::UpdateIndexData(const IndexUploadData& data) {
    m_Device.Record("VBO::UpdateIndexData", Args(data.count));
    m_Indices.assign(data.indices, data.indices ? data.indices + data.count : data.indices);
}

void RecordingVBO::DrawVBO(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                           uint32_t firstVertex, uint32_t vertexCount) {
    m_Device.Record("VBO::DrawVBO", Args(firstIndexByte, indexCount, topology, firstVertex, vertexCount));
    GfxRecordedDraw draw =
        StartDraw("DrawVBO", channels, topology, indexCount, vertexCount, firstVertex, firstVertex + vertexCount);
    const size_t first = firstIndexByte / 2;
    for (size_t i = first; i < first + indexCount && i < m_Indices.size(); ++i) draw.indices.push_back(m_Indices[i]);
    SubmitDraw(m_Device, std::move(draw), GetPrimitiveCount(int(indexCount), topology), int(vertexCount));
}

void RecordingVBO::DrawCustomIndexed(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                     int topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd,
                                     uint32_t drawVertexCount) {
    m_Device.Record("VBO::DrawCustomIndexed",
                    Args(indexCount, topology, vertexRangeBegin, vertexRangeEnd, drawVertexCount));
    GfxRecordedDraw draw = StartDraw("DrawCustomIndexed", channels, topology, indexCount, drawVertexCount,
                                     vertexRangeBegin, vertexRangeEnd);
    if (indices) draw.indices.assign(indices, indices + indexCount);
    SubmitDraw(m_Device, std::move(draw), GetPrimitiveCount(int(indexCount), topology), int(drawVertexCount));
}

void RecordingVBO::MarkBuffersLost() {
    m_Device.Record("VBO::MarkBuffersLost");
    FreeCPUBuffer();
}

// --- RecordingDynamicVBO

bool RecordingDynamicVBO::GetChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int primitive,
                                   void** outVertices, void** outIndices) {
    m_Device.Record("DynamicVBO::GetChunk", Args(channelMask, maxVertices, maxIndices, primitive));
    if (m_FailNext) {
        m_FailNext = false;
        *outVertices = nullptr;
        *outIndices = nullptr;
        return false;
    }
    m_ChunkOut = true;
    m_LastChunkChannelMask = channelMask;
    m_LastChunkStride = GetVertexStrideForChannelMask(channelMask);
    m_Primitive = primitive;
    m_MaxVertices = maxVertices ? maxVertices : 8;
    m_MaxIndices = maxIndices;
    m_Vertices.assign(size_t(m_LastChunkStride) * m_MaxVertices, 0);
    m_Indices.assign(std::max<uint32_t>(maxIndices, 1), 0xFFFF);
    *outVertices = m_Vertices.data();
    *outIndices = (primitive == kDynamicPrimitiveTriangleStrip || primitive == kDynamicPrimitiveQuads || maxIndices == 0)
                      ? nullptr
                      : m_Indices.data();
    return true;
}

void RecordingDynamicVBO::ReleaseChunk(uint32_t actualVertices, uint32_t actualIndices) {
    m_Device.Record("DynamicVBO::ReleaseChunk", Args(actualVertices, actualIndices));
    m_ChunkOut = false;
    m_LastChunkVertices = actualVertices;
    m_LastChunkIndices = actualIndices;
}

void RecordingDynamicVBO::DrawChunk(const ChannelAssigns& channels) {
    m_Device.Record("DynamicVBO::DrawChunk", Args(m_LastChunkVertices, m_LastChunkIndices, m_Primitive));
    GfxRecordedDraw draw = StartDraw("DrawChunk", channels, m_Primitive, m_LastChunkIndices, m_LastChunkVertices, 0,
                                     m_LastChunkVertices);
    draw.indices.assign(m_Indices.begin(), m_Indices.begin() + std::min<size_t>(m_LastChunkIndices, m_Indices.size()));
    draw.vertices.assign(m_Vertices.begin(),
                         m_Vertices.begin() +
                             std::min<size_t>(size_t(m_LastChunkVertices) * m_LastChunkStride, m_Vertices.size()));
    const int v = int(m_LastChunkVertices), i = int(m_LastChunkIndices);
    int primitives = 0;
    switch (m_Primitive) {
        case kDynamicPrimitiveTriangleStrip: primitives = v > 2 ? v - 2 : 0; break;
        case kDynamicPrimitiveQuads: primitives = v / 2; break;
        case kDynamicPrimitiveIndexedTriangleStrip: primitives = i > 2 ? i - 2 : 0; break;
        case kDynamicPrimitiveIndexedLines: primitives = i / 2; break;
        case kDynamicPrimitiveIndexedPoints: primitives = i; break;
        default: primitives = i / 3; break;
    }
    SubmitDraw(m_Device, std::move(draw), primitives, v);
}

void RecordingDynamicVBO::Recreate() { m_Device.Record("DynamicVBO::Recreate"); }

// --- GfxDeviceRecorder

GfxDeviceRecorder::GfxDeviceRecorder(GfxDeviceRenderer renderer) : m_DynamicVBO(*this) {
    SetRenderer(renderer);
    SetUsesOpenGLTextureCoords(renderer != kGfxRendererMetal);
    SetDeviceFlag(true);
    m_World.SetIdentity();
    m_DeviceProjection.SetIdentity();
    m_BackColor.colorSurface = true;
    m_BackColor.backBuffer = true;
    m_BackDepth.backBuffer = true;
    SetBackBufferColorSurface(&m_BackColor);
    SetBackBufferDepthSurface(&m_BackDepth);
    m_ActiveColors[0] = RenderSurfaceHandle(&m_BackColor);
    m_ActiveDepth = RenderSurfaceHandle(&m_BackDepth);
    InstallStandInGpuProgramCreators();
    OnCreate();
}

GfxDeviceRecorder::~GfxDeviceRecorder() {
    for (auto& [key, state] : m_BlendStates) ORVAN_DELETE(state, kMemGfxDevice);
    for (auto& [key, state] : m_DepthStates) ORVAN_DELETE(state, kMemGfxDevice);
    for (auto& [key, state] : m_StencilStates) ORVAN_DELETE(state, kMemGfxDevice);
    for (auto& [key, state] : m_RasterStates) ORVAN_DELETE(state, kMemGfxDevice);
    for (RenderSurfaceBase* surface : m_Surfaces) ORVAN_DELETE(surface, kMemGfxDevice);
    if (IsGfxDevicePresent() && &GetGfxDevice() == this) SetGfxDevice(nullptr);
}

void GfxDeviceRecorder::Record(const std::string& name, const std::string& args) { m_Calls.push_back({name, args}); }

std::vector<std::string> GfxDeviceRecorder::Filter(const std::vector<std::string>& names) const {
    std::vector<std::string> out;
    for (const Call& call : m_Calls)
        if (names.empty() || std::find(names.begin(), names.end(), call.name) != names.end())
            out.push_back(call.Text());
    return out;
}

int GfxDeviceRecorder::CountCalls(const std::string& name) const {
    return int(std::count_if(m_Calls.begin(), m_Calls.end(), [&](const Call& c) { return c.name == name; }));
}

std::string GfxDeviceRecorder::Dump(const std::vector<std::string>& names) const {
    std::string out;
    for (const std::string& line : Filter(names)) out += line + "\n";
    return out;
}

void GfxDeviceRecorder::ClearCalls() { m_Calls.clear(); }

void GfxDeviceRecorder::InvalidateState() { Record("InvalidateState"); }

void GfxDeviceRecorder::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    Record("Clear", Args(clearFlags, TextFloats(color, 4), depth, stencil));
}

DeviceBlendState* GfxDeviceRecorder::CreateBlendState(const GfxBlendState& state) {
    Record("CreateBlendState");
    return CachedStateObject(m_BlendStates, state);
}
DeviceDepthState* GfxDeviceRecorder::CreateDepthState(const GfxDepthState& state) {
    Record("CreateDepthState");
    return CachedStateObject(m_DepthStates, state);
}
DeviceStencilState* GfxDeviceRecorder::CreateStencilState(const GfxStencilState& state) {
    Record("CreateStencilState");
    return CachedStateObject(m_StencilStates, state);
}
DeviceRasterState* GfxDeviceRecorder::CreateRasterState(const GfxRasterState& state) {
    Record("CreateRasterState");
    return CachedStateObject(m_RasterStates, state);
}

void GfxDeviceRecorder::SetBlendState(const DeviceBlendState* state, float alphaRef) {
    Record("SetBlendState", Args(static_cast<const void*>(state), alphaRef));
}
void GfxDeviceRecorder::SetRasterState(const DeviceRasterState* state) {
    Record("SetRasterState", Args(static_cast<const void*>(state)));
}
void GfxDeviceRecorder::SetDepthState(const DeviceDepthState* state) {
    Record("SetDepthState", Args(static_cast<const void*>(state)));
}
void GfxDeviceRecorder::SetStencilState(const DeviceStencilState* state, int stencilRef) {
    Record("SetStencilState", Args(static_cast<const void*>(state), stencilRef));
}
void GfxDeviceRecorder::SetSRGBWrite(bool enable) {
    Record("SetSRGBWrite", Args(enable));
    m_SRGBWrite = enable;
}
void GfxDeviceRecorder::SetRevertBackfacing(bool enable) { Record("SetRevertBackfacing", Args(enable)); }
void GfxDeviceRecorder::SetWireframe(bool enable) {
    Record("SetWireframe", Args(enable));
    m_Wireframe = enable;
}

void GfxDeviceRecorder::SetWorldMatrix(const float matrix[16]) {
    Record("SetWorldMatrix", TextFloats(matrix, 16));
    m_World.SetFromArray(matrix);
}

void GfxDeviceRecorder::SetViewMatrix(const float matrix[16]) {
    Record("SetViewMatrix", TextFloats(matrix, 16));
    Matrix4x4f view(matrix);
    m_BuiltinParamValues.SetMatrixParam(kShaderMatView, view);
    Matrix4x4f viewProjection;
    MultiplyMatrices4x4(m_BuiltinParamValues.GetMatrixParam(kShaderMatProj), view, viewProjection);
    m_BuiltinParamValues.SetMatrixParam(kShaderMatViewProj, viewProjection);
    m_World.SetIdentity();
}

void GfxDeviceRecorder::SetProjectionMatrix(const Matrix4x4f& matrix) {
    Record("SetProjectionMatrix", TextFloats(matrix.GetPtr(), 16));
    m_DeviceProjection = matrix;
    Matrix4x4f adjusted = matrix;
    CalculateDeviceProjectionMatrix(adjusted, UsesOpenGLTextureCoords(), GetInvertProjectionMatrix());
    m_BuiltinParamValues.SetMatrixParam(kShaderMatProj, adjusted);
}

void GfxDeviceRecorder::GetWorldViewMatrix(Matrix4x4f& out) {
    MultiplyMatrices4x4(m_BuiltinParamValues.GetMatrixParam(kShaderMatView), m_World, out);
}

void GfxDeviceRecorder::SetNormalizationAndBackface(int normalization, bool backface) {
    Record("SetNormalizationAndBackface", Args(normalization, backface));
    m_Normalization = normalization;
    m_Backface = backface;
}

void GfxDeviceRecorder::SetFFLighting(bool on, bool separateSpecular, int colorMaterial) {
    Record("SetFFLighting", Args(on, separateSpecular, colorMaterial));
}

void GfxDeviceRecorder::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                    const float emissive[4], float shininess) {
    Record("SetMaterial", Args(TextFloats(ambient, 4), TextFloats(diffuse, 4), TextFloats(specular, 4),
                               TextFloats(emissive, 4), shininess));
}

void GfxDeviceRecorder::SetColor(const float color[4]) { Record("SetColor", TextFloats(color, 4)); }

void GfxDeviceRecorder::SetViewport(const RectInt& rect) {
    Record("SetViewport", Args(rect));
    m_Viewport = rect;
}

void GfxDeviceRecorder::SetScissorRect(const RectInt& rect) {
    Record("SetScissorRect", Args(rect));
    m_Scissor = rect;
    m_ScissorEnabled = true;
}

void GfxDeviceRecorder::DisableScissor() {
    Record("DisableScissor");
    m_ScissorEnabled = false;
}

TextureCombinersHandle GfxDeviceRecorder::CreateTextureCombiners(int count, const TextureCombinerStage* stages,
                                                                 const ShaderPropertySource*) {
    Record("CreateTextureCombiners", Args(count));
    TextureCombinersHandle handle;
    handle.object = ORVAN_NEW(CombinerSet, kMemGfxDevice, CombinerSet{count, stages});
    return handle;
}

void GfxDeviceRecorder::DeleteTextureCombiners(TextureCombinersHandle& combiners) {
    Record("DeleteTextureCombiners");
    ORVAN_DELETE(static_cast<CombinerSet*>(combiners.object), kMemGfxDevice);
    combiners.object = nullptr;
}

void GfxDeviceRecorder::SetTextureCombiners(TextureCombinersHandle combiners, const ShaderPropertySource*) {
    Record("SetTextureCombiners", Args(static_cast<const void*>(combiners.object)));
}

void GfxDeviceRecorder::SetTexture(ShaderType stage, int unit, int samplerUnit, TextureID texture,
                                   TextureDimension dim, float bias) {
    Record("SetTexture", Args(int(stage), unit, samplerUnit, texture, int(dim), bias));
}

void GfxDeviceRecorder::SetTextureParams(TextureID texture, TextureDimension dim, TextureFilterMode filter,
                                         TextureWrapMode wrap, int anisoLevel, bool hasMipMaps) {
    Record("SetTextureParams", Args(texture, int(dim), int(filter), int(wrap), anisoLevel, hasMipMaps));
}

void GfxDeviceRecorder::SetTextureTransform(int unit, TextureDimension dim, int texGen, bool identity,
                                            const float matrix[16]) {
    Record("SetTextureTransform", Args(unit, int(dim), texGen, identity, TextFloats(matrix, 16)));
}

void GfxDeviceRecorder::SetTextureName(TextureID texture, const char* name) {
    Record("SetTextureName", Args(texture, name));
}

bool GfxDeviceRecorder::IsShaderActive(ShaderType stage) const {
    return stage > kShaderNone && stage < kShaderTypeCount && m_BoundPrograms[stage] != nullptr;
}

void GfxDeviceRecorder::DestroySubProgram(Tintwork::SubProgram* subProgram) {
    Record("DestroySubProgram", Args(static_cast<const void*>(subProgram)));
}

void GfxDeviceRecorder::DisableLights(int startLight) { Record("DisableLights", Args(startLight)); }

void GfxDeviceRecorder::SetLight(int light, const GfxVertexLight& data) {
    Record("SetLight", Args(light, data.type));
    if (light >= 0 && light < 8) SetupVertexLightParams(m_BuiltinParamValues, light, data);
}

void GfxDeviceRecorder::SetAmbient(const float ambient[4]) {
    Record("SetAmbient", TextFloats(ambient, 4));
    m_BuiltinParamValues.SetVectorParam(kShaderVecLightModelAmbient,
                                        Vector4f(ambient[0], ambient[1], ambient[2], ambient[3]));
}

void GfxDeviceRecorder::EnableFog(const GfxFogParams& fog) {
    Record("EnableFog", Args(fog.fogMode, fog.start, fog.end, fog.density));
    m_Fog = fog;
}

void GfxDeviceRecorder::DisableFog() {
    Record("DisableFog");
    m_Fog.fogMode = kFogDisabled;
    m_Fog.density = 0.f;
}

VBO* GfxDeviceRecorder::CreateVBO() {
    Record("CreateVBO");
    RecordingVBO* vbo = ORVAN_NEW(RecordingVBO, kMemGfxDevice, *this);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceRecorder::DeleteVBO(VBO* vbo) {
    Record("DeleteVBO");
    if (!vbo) return;
    UnregisterVBO(vbo);
    ORVAN_DELETE(vbo, kMemGfxDevice);
}

GPUSkinningInfo* GfxDeviceRecorder::CreateGPUSkinningInfo() {
    Record("CreateGPUSkinningInfo");
    return nullptr;
}
void GfxDeviceRecorder::DeleteGPUSkinningInfo(GPUSkinningInfo*) { Record("DeleteGPUSkinningInfo"); }
void GfxDeviceRecorder::SkinOnGPU(GPUSkinningInfo*, bool lastThisFrame) { Record("SkinOnGPU", Args(lastThisFrame)); }
void GfxDeviceRecorder::UpdateSkinSourceData(GPUSkinningInfo*, const void*, const BoneInfluence4*, bool dirty) {
    Record("UpdateSkinSourceData", Args(dirty));
}
void GfxDeviceRecorder::UpdateSkinBonePoses(GPUSkinningInfo*, int boneCount, const Matrix4x4f*) {
    Record("UpdateSkinBonePoses", Args(boneCount));
}

RenderSurfaceHandle GfxDeviceRecorder::CreateRenderColorSurface(TextureID texture, int width, int height,
                                                                int samples, TextureDimension dim,
                                                                RenderTextureFormat format, uint32_t createFlags) {
    Record("CreateRenderColorSurface", Args(texture, width, height, samples, int(dim), format, createFlags));
    RenderSurfaceBase* surface = NewSurface(texture, width, height, samples, dim, true);
    m_Surfaces.push_back(surface);
    return RenderSurfaceHandle(surface);
}

RenderSurfaceHandle GfxDeviceRecorder::CreateRenderDepthSurface(TextureID texture, int width, int height,
                                                                int samples, TextureDimension dim,
                                                                DepthBufferFormat format, uint32_t createFlags) {
    Record("CreateRenderDepthSurface", Args(texture, width, height, samples, int(dim), int(format), createFlags));
    RenderSurfaceBase* surface = NewSurface(texture, width, height, samples, dim, false);
    m_Surfaces.push_back(surface);
    return RenderSurfaceHandle(surface);
}

void GfxDeviceRecorder::DestroyRenderSurface(RenderSurfaceHandle& surface) {
    Record("DestroyRenderSurface");
    auto it = std::find(m_Surfaces.begin(), m_Surfaces.end(), surface.object);
    if (it != m_Surfaces.end()) {
        ORVAN_DELETE(*it, kMemGfxDevice);
        m_Surfaces.erase(it);
    }
    surface.object = nullptr;
}

void GfxDeviceRecorder::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                         int mipLevel, CubemapFace face) {
    Record("SetRenderTargets", Args(count, mipLevel, int(face)));
    for (int i = 0; i < 4; ++i) m_ActiveColors[i] = i < count && colors ? colors[i] : RenderSurfaceHandle();
    m_ActiveDepth = depth;
    m_ActiveColorSurfaceCount = count;
    for (int i = 0; i < 4; ++i) m_ActiveColorSurfaces[i] = m_ActiveColors[i].object;
}

void GfxDeviceRecorder::ResolveColorSurface(RenderSurfaceHandle, RenderSurfaceHandle) {
    Record("ResolveColorSurface");
}
void GfxDeviceRecorder::DiscardContents(RenderSurfaceHandle&) { Record("DiscardContents"); }

RenderSurfaceHandle GfxDeviceRecorder::GetActiveRenderColorSurface(int index) const {
    return index >= 0 && index < 4 ? m_ActiveColors[index] : RenderSurfaceHandle();
}

void GfxDeviceRecorder::SetSurfaceFlags(RenderSurfaceHandle, uint32_t flags, uint32_t keepFlags) {
    Record("SetSurfaceFlags", Args(flags, keepFlags));
}

void GfxDeviceRecorder::UploadTexture2D(TextureID texture, TextureDimension dim, const uint8_t*, int dataSize,
                                        int width, int height, TextureFormat format, int mipCount,
                                        uint32_t uploadFlags, int skipMipLevels, TextureUsageMode,
                                        TextureColorSpace) {
    Record("UploadTexture2D",
           Args(texture, int(dim), dataSize, width, height, format, mipCount, uploadFlags, skipMipLevels));
}
void GfxDeviceRecorder::UploadTextureSubData2D(TextureID texture, const uint8_t*, int dataSize, int mipLevel, int x,
                                               int y, int width, int height, TextureFormat format,
                                               TextureColorSpace) {
    Record("UploadTextureSubData2D", Args(texture, dataSize, mipLevel, x, y, width, height, format));
}
void GfxDeviceRecorder::UploadTextureCube(TextureID texture, const uint8_t*, int dataSize, int faceDataSize,
                                          int size, TextureFormat format, int mipCount, uint32_t uploadFlags,
                                          TextureColorSpace) {
    Record("UploadTextureCube", Args(texture, dataSize, faceDataSize, size, format, mipCount, uploadFlags));
}
void GfxDeviceRecorder::UploadTexture3D(TextureID texture, const uint8_t*, int dataSize, int width, int height,
                                        int depth, TextureFormat format, int mipCount, uint32_t uploadFlags) {
    Record("UploadTexture3D", Args(texture, dataSize, width, height, depth, format, mipCount, uploadFlags));
}
void GfxDeviceRecorder::DeleteTexture(TextureID texture) { Record("DeleteTexture", Args(texture)); }

void GfxDeviceRecorder::BeginFrame() {
    Record("BeginFrame");
    SetInsideFrame(true);
}
void GfxDeviceRecorder::EndFrame() {
    Record("EndFrame");
    SetInsideFrame(false);
}
void GfxDeviceRecorder::PresentFrame() { Record("PresentFrame"); }
void GfxDeviceRecorder::FinishRendering() { Record("FinishRendering"); }

void GfxDeviceRecorder::ImmediateVertex(float x, float y, float z) {
    Record("ImmediateVertex", Args(x, y, z));
    m_Immediate.positions.push_back(Vector3f(x, y, z));
}
void GfxDeviceRecorder::ImmediateNormal(float x, float y, float z) { Record("ImmediateNormal", Args(x, y, z)); }
void GfxDeviceRecorder::ImmediateColor(float r, float g, float b, float a) { Record("ImmediateColor", Args(r, g, b, a)); }
void GfxDeviceRecorder::ImmediateTexCoordAll(float x, float y, float z) {
    Record("ImmediateTexCoordAll", Args(x, y, z));
}
void GfxDeviceRecorder::ImmediateTexCoord(int unit, float x, float y, float z) {
    Record("ImmediateTexCoord", Args(unit, x, y, z));
}

void GfxDeviceRecorder::ImmediateBegin(GfxPrimitiveType type) {
    Record("ImmediateBegin", Args(int(type)));
    m_Immediate = GfxRecordedDraw();
    m_Immediate.source = "Immediate";
    m_Immediate.topology = type;
    m_InImmediate = true;
}

void GfxDeviceRecorder::ImmediateEnd() {
    Record("ImmediateEnd");
    if (!m_InImmediate) return;
    m_InImmediate = false;
    m_Immediate.vertexCount = uint32_t(m_Immediate.positions.size());
    m_Immediate.vertexRangeEnd = m_Immediate.vertexCount;
    BeforeDrawCall();
    m_Stats.AddDrawCall(GetPrimitiveCount(int(m_Immediate.vertexCount), m_Immediate.topology),
                        int(m_Immediate.vertexCount));
    AddDraw(std::move(m_Immediate));
    m_Immediate = GfxRecordedDraw();
}

bool GfxDeviceRecorder::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32) {
    Record("CaptureScreenshot", Args(left, bottom, width, height));
    if (rgba32 && width > 0 && height > 0) std::memset(rgba32, 0, size_t(width) * size_t(height) * 4);
    return true;
}

bool GfxDeviceRecorder::ReadbackImage(ImageReference&, int left, int bottom, int width, int height, int destX,
                                      int destY) {
    Record("ReadbackImage", Args(left, bottom, width, height, destX, destY));
    return false;
}

void GfxDeviceRecorder::GrabIntoRenderTexture(RenderSurfaceHandle, int x, int y, int width, int height) {
    Record("GrabIntoRenderTexture", Args(x, y, width, height));
}

void GfxDeviceRecorder::BeforeDrawCall() { Record("BeforeDrawCall"); }

void GfxDeviceRecorder::ResetDynamicResources() {
    Record("ResetDynamicResources");
    MarkAllVBOsLost();
    m_DynamicVBO.Recreate();
    ReloadGfxResources(kReloadTextures | kReloadShaders | kReloadRenderTextures);
    InvalidateState();
}

void GfxDeviceRecorder::SetRunsOnWorkerThread(bool onWorker) { Record("SetRunsOnWorkerThread", Args(onWorker)); }

void GfxDeviceRecorder::SetTextureCombinersThreadable(TextureCombinersHandle combiners, const TexEnvData*,
                                                      const Vector4f*) {
    Record("SetTextureCombinersThreadable", Args(static_cast<const void*>(combiners.object)));
}

void GfxDeviceRecorder::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                             const GpuProgramParameters* const[kShaderTypeCount],
                                             const uint8_t* const[kShaderTypeCount]) {
    std::string args;
    for (int stage = 0; stage < kShaderTypeCount; ++stage) {
        m_BoundPrograms[stage] = programs ? programs[stage] : nullptr;
        args += (stage ? ", " : "") + Text(static_cast<const void*>(m_BoundPrograms[stage]));
    }
    Record("SetShadersThreadable", args);
}

void GfxDeviceRecorder::PrepareProgramFogVariant(GpuProgram& program, int fogMode) {
    Record("PrepareProgramFogVariant", Args(static_cast<const void*>(&program), fogMode));
}

void GfxDeviceRecorder::SetNativeTextureObject(TextureID texture, void* nativeObject) {
    Record("SetNativeTextureObject", Args(texture, static_cast<const void*>(nativeObject)));
}

// --- LogCapture

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    if (s_LogCaptures++ == 0) {
        s_LogEntries.clear();
        s_PreviousEntryCallback = GetLogEntryCallback();
        s_PreviousOutputCallback = GetLogOutputCallback();
        SetLogEntryCallback(&CaptureEntry);
        SetLogOutputCallback(&SwallowOutput);
    }
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    if (--s_LogCaptures == 0) {
        SetLogEntryCallback(s_PreviousEntryCallback);
        SetLogOutputCallback(s_PreviousOutputCallback);
    }
}

const std::vector<LogCapture::Entry>& LogCapture::GetEntries() const { return s_LogEntries; }

int LogCapture::Count(const std::string& message) const {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    return int(std::count_if(s_LogEntries.begin(), s_LogEntries.end(),
                             [&](const Entry& e) { return e.message == message; }));
}

bool LogCapture::Contains(const std::string& part) const {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    for (const Entry& e : s_LogEntries)
        if (e.message.find(part) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    s_LogEntries.clear();
}
