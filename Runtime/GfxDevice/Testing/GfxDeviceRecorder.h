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
#include "Runtime/GfxDevice/GfxDeviceStateBase.h"

// A recording graphics device without a GPU, for tests: a device on the
// state base that records every operation of the list with its arguments in order,
// draws included, hands out recording buffers and returns stand-in programs.
// Renderer type 16 clears the OpenGL-convention flag, so projection
// conversions are testable.

class GfxDeviceRecorder;

// FNV-1a of the bytes, as 8 hex digits.
std::string BytesHash(const void* data, size_t size);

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
    std::vector<uint8_t> vertices;    // chunk vertices as written; a one-stream buffer's drawn range
    std::vector<Vector3f> positions;  // immediate-mode vertices
};

class RecordingVBO : public BufferedVBO {
public:
    explicit RecordingVBO(GfxDeviceRecorder& device) : m_Device(device) {}

    void UpdateVertexData(const VertexUploadData& data) override;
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

    // The recorder's draws are being cleared: a chunk drawn last comes back
    // from its draw record, the storage of the others is kept for reuse.
    void TakeBackDraws(std::vector<GfxRecordedDraw>& draws);

private:
    // The chunk's storage. A draw takes the written part over into its
    // record instead of copying it (DrawChunk); the next GetChunk then
    // writes into storage of its own again, and a second draw of the same
    // chunk copies from the first one's record.
    template <class T>
    struct ChunkStorage {
        std::vector<T> data;
        std::vector<std::vector<T>> spare;
        bool inDraw = false;
        // Room for `count` items, `fill` added past the current size.
        T* Take(size_t count, T fill);
        // The first `count` items for a draw record.
        std::vector<T> Hand(size_t count, const std::vector<T>* drawn);
        void TakeBack(std::vector<T>& drawn, bool last);
    };
    GfxDeviceRecorder& m_Device;
    ChunkStorage<uint8_t> m_Vertices;
    ChunkStorage<uint16_t> m_Indices;
    // The draw record that holds the chunk (an index into the recorder's draws).
    size_t m_DrawnAt = 0;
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

// One override per operation of the list: the call recorded as
// "Name(arguments)", then the hook Recorder<Name> where the recorder has one,
// else the state base's behaviour (or the interface's), else nothing.
#define ORVAN_GFX_RECORD_ROW(tag, client, impl, ret, name, params, args, cv, code, W, R)                       \
    ret name params cv override {                                                                              \
        Record(#name, ArgsText args);                                                                           \
        return ORVAN_GFX_HOOK_OR(*this, Recorder##name, args, ORVAN_GFX_STATE_OR_NOTHING(impl, ret, name, args)); \
    }

class GfxDeviceRecorder : public GfxDeviceStateBase {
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
    void ClearDraws();
    RecordingDynamicVBO& GetRecordingDynamicVBO() { return m_DynamicVBO; }

    void Record(std::string name, std::string args = {}) const;
    void AddDraw(GfxRecordedDraw draw) { m_Draws.push_back(std::move(draw)); }

    ORVAN_GFX_DEVICE_FUNCTIONS(ORVAN_GFX_RECORD_ROW)
    ORVAN_GFX_THREADABLE_FUNCTIONS(ORVAN_GFX_RECORD_ROW)

    // The normalization mode and the odd-negative-scale flag last set.
    int GetNormalization() const { return m_Normalization; }
    bool GetBackface() const { return m_Backface; }

    // Argument texts: numbers as numbers, enumerations as their value,
    // colours and matrices as "[a b ...]", runs of bytes as their length and
    // a hash of their contents, plain records as a hash of their bytes, and
    // pointers as "null" or "@N", N counting distinct pointers in the order
    // first seen (so records of two devices compare equal).
    template <class... A>
    std::string ArgsText(A&&... args) const {
        std::string s;
        ((s += (s.empty() ? "" : ", ") + Text(args)), ...);
        return s;
    }

private:
    // --- Hooks (see ORVAN_GFX_RECORD_ROW)
    void RecorderSetNormalizationAndBackface(int normalization, bool backface) {
        m_Normalization = normalization;
        m_Backface = backface;
    }
    VBO* RecorderCreateVBO();
    DynamicVBO& RecorderGetDynamicVBO() { return m_DynamicVBO; }
    void RecorderImmediateVertex(float x, float y, float z);
    void RecorderImmediateBegin(GfxPrimitiveType type);
    void RecorderImmediateEnd();

    template <class T>
    std::string Text(const T& value) const;
    std::string Text(bool v) const { return v ? "true" : "false"; }
    std::string Text(float v) const;
    std::string Text(const char* v) const { return v ? v : "null"; }
    std::string Text(const std::string& v) const { return v; }
    std::string Text(TextureID v) const { return "tex" + std::to_string(v.m_ID); }
    std::string Text(const RectInt& r) const;
    std::string Text(const GfxColorArg& v) const { return Floats(v.values, 4); }
    std::string Text(const GfxMatrixArg& v) const { return Floats(v.values, 16); }
    std::string Text(const Matrix4x4f& v) const { return Floats(v.GetPtr(), 16); }
    std::string Text(Matrix4x4f&) const { return "out"; }
    std::string Text(const GfxBulkArg& v) const;
    std::string Text(const GfxIndexRecordArg& v) const;
    std::string Text(const GfxFogParams& v) const { return ArgsText(v.fogMode, v.start, v.end, v.density); }
    std::string Text(RenderSurfaceHandle v) const { return Pointer(v.object); }
    std::string Text(TextureCombinersHandle v) const { return Pointer(v.object); }
    std::string Text(ComputeProgramHandle v) const { return Pointer(v.object); }
    // Objects by reference (some incomplete here): their identity.
    std::string Text(const ImageReference& v) const { return Pointer(&v); }
    std::string Text(const CreateGpuProgramOutput& v) const { return Pointer(&v); }
    std::string Text(const GpuProgram& v) const { return Pointer(&v); }
    std::string Text(const VBO& v) const { return Pointer(&v); }
    std::string Floats(const float* f, int n) const;
    std::string Pointer(const void* p) const;

    mutable std::vector<Call> m_Calls;
    mutable std::map<const void*, int> m_PointerIDs;
    std::vector<GfxRecordedDraw> m_Draws;
    RecordingDynamicVBO m_DynamicVBO;
    int m_Normalization = 0;
    bool m_Backface = false;
    GfxRecordedDraw m_Immediate;
    bool m_InImmediate = false;
};

template <class T>
std::string GfxDeviceRecorder::Text(const T& value) const {
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_pointer_v<T>)
        return Pointer(static_cast<const void*>(value));
    else if constexpr (std::is_trivially_copyable_v<T>)
        return "{" + BytesHash(&value, sizeof(value)) + "}";
    else
        return Pointer(&value);
}

// Collects the engine log while it lives and keeps it off standard output.
class DeviceLogCapture {
public:
    DeviceLogCapture();
    ~DeviceLogCapture();
    DeviceLogCapture(const DeviceLogCapture&) = delete;
    DeviceLogCapture& operator=(const DeviceLogCapture&) = delete;

    struct Entry {
        std::string message;
        int mode;
    };
    const std::vector<Entry>& GetEntries() const;
    int Count(const std::string& message) const;
    bool Contains(const std::string& part) const;
    void Clear();
};
