#include "Runtime/GfxDevice/Testing/GfxDeviceRecorder.h"

#include <algorithm>
#include <charconv>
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
// Appends v as printf's "%g" writes it (six significant digits).
void AppendFloat(std::string& s, float v) {
    char buffer[32];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof(buffer), double(v), std::chars_format::general, 6);
    s.append(buffer, written.ptr);
}
std::string Text(float v) {
    std::string s;
    AppendFloat(s, v);
    return s;
}
std::string Text(const RectInt& r) {
    return "[" + Text(r.x) + " " + Text(r.y) + " " + Text(r.width) + " " + Text(r.height) + "]";
}
std::string TextFloats(const float* f, int n) {
    if (!f) return "null";
    std::string s;
    s.reserve(size_t(n > 0 ? n : 0) * 10 + 2);
    s += '[';
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        AppendFloat(s, f[i]);
    }
    s += ']';
    return s;
}

template <class... A>
std::string Args(const A&... args) {
    std::string s;
    ((s += (s.empty() ? "" : ", ") + Text(args)), ...);
    return s;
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
std::vector<DeviceLogCapture::Entry> s_LogEntries;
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

void RecordingVBO::UpdateVertexData(const VertexUploadData& data) {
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
    // A buffer of one interleaved stream: the vertices of the range drawn.
    const StreamInfo& stream = m_Streams[0];
    const bool oneStream = !m_Streams[1].channelMask && !m_Streams[2].channelMask && !m_Streams[3].channelMask;
    if (oneStream && m_Buffer && stream.stride && firstVertex + vertexCount <= m_VertexCount) {
        const uint8_t* begin = GetStreamPointer(0) + size_t(firstVertex) * stream.stride;
        draw.vertices.assign(begin, begin + size_t(vertexCount) * stream.stride);
    }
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
    // Only what the caller writes is read back (DrawChunk keeps the used
    // part), so the chunk is not cleared between batches.
    uint8_t* vertices = m_Vertices.Take(size_t(m_LastChunkStride) * m_MaxVertices, 0);
    uint16_t* indices = m_Indices.Take(std::max<uint32_t>(maxIndices, 1), 0xFFFF);
    *outVertices = vertices;
    *outIndices = (primitive == kDynamicPrimitiveTriangleStrip || primitive == kDynamicPrimitiveQuads || maxIndices == 0)
                      ? nullptr
                      : indices;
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
    const GfxRecordedDraw* drawn = m_Vertices.inDraw ? &m_Device.GetDraws()[m_DrawnAt] : nullptr;
    draw.indices = m_Indices.Hand(m_LastChunkIndices, drawn ? &drawn->indices : nullptr);
    draw.vertices = m_Vertices.Hand(size_t(m_LastChunkVertices) * m_LastChunkStride, drawn ? &drawn->vertices : nullptr);
    if (!drawn) m_DrawnAt = m_Device.GetDraws().size();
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

void RecordingDynamicVBO::TakeBackDraws(std::vector<GfxRecordedDraw>& draws) {
    for (size_t i = 0; i < draws.size(); ++i) {
        if (draws[i].source != "DrawChunk") continue;
        const bool last = m_Vertices.inDraw && i == m_DrawnAt;
        m_Vertices.TakeBack(draws[i].vertices, last);
        m_Indices.TakeBack(draws[i].indices, last);
    }
}

template <class T>
T* RecordingDynamicVBO::ChunkStorage<T>::Take(size_t count, T fill) {
    if (inDraw) {
        // The last chunk lives on in its draw record.
        if (spare.empty()) {
            data = std::vector<T>();
        } else {
            data = std::move(spare.back());
            spare.pop_back();
        }
        inDraw = false;
    }
    data.resize(count, fill);
    return data.data();
}

template <class T>
std::vector<T> RecordingDynamicVBO::ChunkStorage<T>::Hand(size_t count, const std::vector<T>* drawn) {
    if (inDraw) {
        // The same chunk drawn again.
        if (!drawn) return {};
        return std::vector<T>(drawn->begin(), drawn->begin() + std::min(count, drawn->size()));
    }
    data.resize(std::min(count, data.size()));
    inDraw = true;
    return std::move(data);
}

template <class T>
void RecordingDynamicVBO::ChunkStorage<T>::TakeBack(std::vector<T>& drawn, bool last) {
    if (last) {
        data = std::move(drawn);
        inDraw = false;
    } else if (spare.size() < 2 && drawn.capacity() > 0) {
        spare.push_back(std::move(drawn));
    }
}

// --- GfxDeviceRecorder

std::string BytesHash(const void* data, size_t size) {
    uint32_t hash = 2166136261u;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; bytes && i < size; ++i) hash = (hash ^ bytes[i]) * 16777619u;
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "%08x", hash);
    return buffer;
}

GfxDeviceRecorder::GfxDeviceRecorder(GfxDeviceRenderer renderer) : GfxDeviceStateBase(renderer), m_DynamicVBO(*this) {
    InstallStandInGpuProgramCreators();
}

GfxDeviceRecorder::~GfxDeviceRecorder() = default;

void GfxDeviceRecorder::Record(std::string name, std::string args) const {
    m_Calls.push_back({std::move(name), std::move(args)});
}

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

void GfxDeviceRecorder::ClearDraws() {
    m_DynamicVBO.TakeBackDraws(m_Draws);
    m_Draws.clear();
}

std::string GfxDeviceRecorder::Text(float v) const { return ::Text(v); }
std::string GfxDeviceRecorder::Text(const RectInt& r) const { return ::Text(r); }
std::string GfxDeviceRecorder::Floats(const float* f, int n) const { return TextFloats(f, n); }

std::string GfxDeviceRecorder::Text(const GfxBulkArg& v) const {
    if (!v.data) return "null";
    return "bytes " + std::to_string(v.size) + " #" + BytesHash(v.data, v.size);
}

std::string GfxDeviceRecorder::Text(const GfxIndexRecordArg& v) const {
    if (!v.indices) return "null";
    return "indices " + std::to_string(v.count) + " #" + BytesHash(v.indices, size_t(v.count) * 2);
}

std::string GfxDeviceRecorder::Pointer(const void* p) const {
    if (!p) return "null";
    auto [it, added] = m_PointerIDs.emplace(p, int(m_PointerIDs.size()) + 1);
    return "@" + std::to_string(it->second);
}

VBO* GfxDeviceRecorder::RecorderCreateVBO() {
    RecordingVBO* vbo = ORVAN_NEW(RecordingVBO, kMemGfxDevice, *this);
    RegisterVBO(vbo);
    return vbo;
}

void GfxDeviceRecorder::RecorderImmediateVertex(float x, float y, float z) {
    m_Immediate.positions.push_back(Vector3f(x, y, z));
}

void GfxDeviceRecorder::RecorderImmediateBegin(GfxPrimitiveType type) {
    m_Immediate = GfxRecordedDraw();
    m_Immediate.source = "Immediate";
    m_Immediate.topology = type;
    m_InImmediate = true;
}

void GfxDeviceRecorder::RecorderImmediateEnd() {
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

// --- DeviceLogCapture

DeviceLogCapture::DeviceLogCapture() {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    if (s_LogCaptures++ == 0) {
        s_LogEntries.clear();
        s_PreviousEntryCallback = GetLogEntryCallback();
        s_PreviousOutputCallback = GetLogOutputCallback();
        SetLogEntryCallback(&CaptureEntry);
        SetLogOutputCallback(&SwallowOutput);
    }
}

DeviceLogCapture::~DeviceLogCapture() {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    if (--s_LogCaptures == 0) {
        SetLogEntryCallback(s_PreviousEntryCallback);
        SetLogOutputCallback(s_PreviousOutputCallback);
    }
}

const std::vector<DeviceLogCapture::Entry>& DeviceLogCapture::GetEntries() const { return s_LogEntries; }

int DeviceLogCapture::Count(const std::string& message) const {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    return int(std::count_if(s_LogEntries.begin(), s_LogEntries.end(),
                             [&](const Entry& e) { return e.message == message; }));
}

bool DeviceLogCapture::Contains(const std::string& part) const {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    for (const Entry& e : s_LogEntries)
        if (e.message.find(part) != std::string::npos) return true;
    return false;
}

void DeviceLogCapture::Clear() {
    std::lock_guard<std::mutex> lock(s_LogMutex);
    s_LogEntries.clear();
}
